// Scene classes and picture sources that exist only in the tests of slides:
// a scene object that records what the slide asks of it and draws known
// colours, pictures served from textures made in the test, and builders of
// slides and shows.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/QN_String.h"
#include "core/ResourceKey.h"
#include "core/SharedRef.h"
#include "objects/QN_ABObj.h"
#include "render/ComRef.h"
#include "render/PictureSource.h"
#include "render/QN_SlideContainer.h"
#include "render/QN_SlideShow_Light.h"

// --- what the objects were asked ------------------------------------------------

struct SceneCall {
  qn_string object;
  std::string operation;  // "Render", "Update", "SetActive", "ResetAnimation"
  // Render: the scene texture and the render target while it drew.
  IDirect3DTexture9* scene = nullptr;
  IDirect3DSurface9* target = nullptr;
  bool on = false;  // SetActive
  float t = 0;      // Update
};

std::vector<SceneCall>& SceneLog();
// The calls of one operation, in order.
std::vector<SceneCall> CallsOf(const std::string& operation);

// --- the test scene class ---------------------------------------------------------

// Record "TestSceneCtrl", version 1: int value, uint colour, bool needs-scene,
// bool copy-scene, four floats (the patch), then "QN_ABObj_Constructor".
class TestSceneCtrl : public QN_ABObj_Constructor {
 public:
  static constexpr const wchar_t* kTag = L"TestSceneCtrl";
  static inline int live = 0;

  TestSceneCtrl() { ++live; }
  TestSceneCtrl(const TestSceneCtrl& other) : QN_ABObj_Constructor(other), value(other.value),
      colour(other.colour), needsScene(other.needsScene), copyScene(other.copyScene),
      left(other.left), top(other.top), right(other.right), bottom(other.bottom) { ++live; }
  ~TestSceneCtrl() override { --live; }

  void Write(QN_IOF_Virtual& stream) const override;
  QN_ABObj* CreateRuntimeObject() override;
  void ResetAnimation() override;
  static void ReadFields(QN_IOF_Virtual& stream, TestSceneCtrl& object, int version);

  int value = 0;
  // Drawn as a patch of the target, in fractions of its size; alpha 0 draws none.
  D3DCOLOR colour = 0;
  bool needsScene = false;
  // Copies the scene texture over the whole target before the patch.
  bool copyScene = false;
  float left = 0, top = 0, right = 0, bottom = 0;
};

class TestSceneObj : public QN_ABObj {
 public:
  explicit TestSceneObj(std::unique_ptr<TestSceneCtrl> owner);
  void Render(QN_ABRender* renderer) override;
  void DrawEditHandles(QN_ABRender*, bool) override {}
  void Update(double t) override;
  void SyncLayout() override {}
  void SetActive(bool active) override;
  bool NeedsSceneTexture() override { return ctrl_->needsScene; }

 private:
  TestSceneCtrl* ctrl_;
};

std::unique_ptr<TestSceneCtrl> MakeSceneCtrl(const qn_string& name, D3DCOLOR colour = 0, bool needsScene = false,
                                             bool copyScene = false);
// The patch of the target that an object colours.
void SetPatch(TestSceneCtrl& ctrl, float left, float top, float right, float bottom);

// --- pictures -------------------------------------------------------------------------

// Serves pictures by key name while it lives, and counts the device notices.
class TestPictures final : public PictureSource {
 public:
  TestPictures() { SetPictureSource(this); }
  ~TestPictures() override { SetPictureSource(nullptr); }
  TestPictures(const TestPictures&) = delete;
  TestPictures& operator=(const TestPictures&) = delete;

  void Add(const qn_string& name, ComRef<IDirect3DTexture9> texture, std::uint32_t w, std::uint32_t h);
  // A one-colour picture of w x h.
  void AddSolid(const qn_string& name, D3DCOLOR colour, std::uint32_t w, std::uint32_t h);

  TextureInfo PictureTexture(const ResourceKey& key) override;
  void OnDeviceLost() override { ++lost; }
  void OnDeviceReset() override { ++reset; }

  int lost = 0;
  int reset = 0;

 private:
  std::map<qn_string, TextureInfo> pictures_;
};

// --- slides ------------------------------------------------------------------------------

// A slide with a plain light showing the named picture and the given records,
// not yet rebuilt.
SharedRef<QN_SlideContainer> MakeSlide(const qn_string& picture, unsigned fadeIn, unsigned show, unsigned fadeOut);
void AddObject(QN_SlideContainer& slide, std::unique_ptr<TestSceneCtrl> object);
void AddSound(QN_SlideContainer& slide, std::unique_ptr<TestSceneCtrl> sound);

// The render target now (for comparing with what the objects recorded).
ComRef<IDirect3DSurface9> CurrentRenderTarget();
ComRef<IDirect3DSurface9> LevelOf(IDirect3DTexture9* texture);
