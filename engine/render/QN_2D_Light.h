// The plain picture light, base of every 2D light: it draws the slide's
// picture (fitted by the screen layout, moved by its drifting camera), is the
// renderer through which the slide's objects draw, and owns the device objects
// that the background needs: the picture quad, the render-target pair through
// which a slide renders into textures, and the editor's handle images.
//
// Device loss: ResetDeviceObjects and LostDeviceObjects are final, so that what
// the base owns (the pair, the scene texture, the document's resources) is
// always released and made again; a light with device objects of its own adds
// them in ResetLightDeviceObjects and LostLightDeviceObjects.
#pragma once

#include <windows.h>

#include <cstdint>
#include <list>
#include <memory>
#include <utility>

#include "PictureQuad.h"
#include "QNM_Camera.h"
#include "QN_ABRender.h"
#include "RenderTargetPair.h"
#include "core/ParamBinders.h"
#include "core/QN_ImageFileLink.h"
#include "core/ResourceKey.h"

class QN_MouseHandler;

class QN_2D_Light : public QN_ABRender {
 public:
  static constexpr int kVersion = 3;
  static constexpr const wchar_t* kTag = L"QN_2D_Light";
  // The program's own images of the edit handles: four corners, then the
  // handle of every corner outside corner mode.
  static constexpr int kHandleImageIds[5] = {54, 55, 56, 57, 61};
  static constexpr D3DCOLOR kClearBackground = 0x00FFFFFFu;

  // The stock picture of the resource library.
  static ResourceKey DefaultPictureKey();

  QN_2D_Light();
  QN_2D_Light(const QN_2D_Light&) = delete;
  QN_2D_Light& operator=(const QN_2D_Light&) = delete;

  ~QN_2D_Light() override;
  void Write(QN_IOF_Virtual& stream) const override;
  void PushViewSize(const RenderTargetPair& target, int mode) override;
  void PopViewSize() override;
  void DrawEditHandles(QN_SimpleMesh<DX_V::PC>& quad, bool cornerMode, bool steady) override;
  void DrawIndexedWithEffect(QN_IndexedMesh<DX_V::PT>& mesh, ID3DXEffect* effect) override;
  void DrawMeshWithEffect(QN_SimpleMesh<DX_V::PT>& mesh, ID3DXEffect* effect) override;
  void DrawTransformedIndexedWithEffect(QN_IndexedMesh<DX_V::PCT>& mesh, ID3DXEffect* effect) override;
  void DrawMeshInstances(InstancedMesh& mesh) override;
  void DrawSpriteArray(const SpriteArrayView& sprites) override;
  void DrawDoubleSided(InstancedMesh& mesh) override;
  void DrawIconQuad(TexturedQuad<DX_V::PT>& quad, const D3DXMATRIX* parent, bool pulse) override;
  ComRef<IDirect3DTexture9>& GetSceneTexture() override { return sceneTexture_; }
  PictureQuad& GetPictureQuad() override { return pictureQuad_; }
  std::uint32_t GetPictureWidth() override { return pictureQuad_.Width(); }
  std::uint32_t GetPictureHeight() override { return pictureQuad_.Height(); }
  virtual void CreateDeviceObjects();
  virtual void ResetDeviceObjects() final;
  virtual void LostDeviceObjects() final;
  // The letterbox borders (drawn only in fit mode).
  virtual void DrawOverlay();
  // clear: only clears the target to white with alpha 0.
  virtual void DrawBackground(bool clear);
  virtual void FrameMove(double t);
  // Every clock that the light accumulates (its camera's and its own) as
  // `seconds` of play at their own pace leave them; the next frame move goes
  // on from there. A scene can so start as after months of play.
  virtual void SetPlayedTime(double seconds);
  virtual void Resize(std::uint32_t w, std::uint32_t h);
  virtual void SetPicturePosition(int mode);
  // Editor hooks. ShowPropertyPage toggles the light's property window (made
  // on first use with its lower-left corner at (x, y) on the screen) and
  // returns it; the plain light has none.
  virtual HWND ShowPropertyPage(int value, int x, int y);
  virtual QN_MouseHandler* GetMouseHandler(POINT point);
  virtual bool HasPropertyPage();
  virtual bool ObjectsTakeMouseFirst();
  virtual bool IsCameraDrifting();
  // A screen-space colour quad blended over the target (the slide show's fade).
  virtual void DrawColorQuad(QN_SimpleMesh<DX_V::RHWPC>& mesh);
  virtual void DrawTexturedQuad(TexturedQuad<DX_V::RHWPCT>& mesh);
  // Drawing goes into the render-target pair until EndRenderToTexture.
  virtual void BeginRenderToTexture();
  // Back to the target of Begin; the pair's current texture holds the image.
  virtual RenderTargetPair& EndRenderToTexture(bool clear);
  // True for lights whose own overlay pass reads the image drawn so far.
  virtual bool NeedsSceneTexture();
  virtual void ReloadPicture();
  // The picture of a file record: its embedded bytes when it has any, else the
  // file or library resource it names; a record named "" or "[blank]" without
  // bytes keeps the current picture. Then the light is refitted.
  virtual void SetPicture(const ResourceFileLink& record);

  // The light's device objects beyond the base's, around a device reset.
  virtual void ResetLightDeviceObjects() {}
  virtual void LostLightDeviceObjects() {}

  // Mode 1 for the camera with its drift state cleared; whether it was 1.
  bool StartCameraDrift();
  // The picture key and the output size of another light, then reload.
  void CopySettingsFrom(QN_2D_Light& other);

  // Reads the fields of a record of this version (1..3) into the light.
  static void ReadFields(QN_IOF_Virtual& stream, QN_2D_Light& light, int version);

  std::uint32_t OutputWidth() const { return outputWidth_; }
  std::uint32_t OutputHeight() const { return outputHeight_; }
  int SavedPositionMode() const { return savedPositionMode_; }
  RenderTargetPair& TargetPair() { return targetPair_; }
  IDirect3DTexture9* HandleImage(int index) const { return handleImages_[index].Get(); }

  QN_ImageFileLink picture{DefaultPictureKey()};
  QNM_Camera camera;

 protected:
  // States of drawing the picture quad as it is: textured, opaque, no depth.
  static void SetPictureStates();

 private:
  void DrawHandlePoints(QN_SimpleMesh<DX_V::PC>& quad, bool cornerMode, bool steady);
  void FitOutput(int mode, bool keepSize);

  PictureQuad pictureQuad_;
  ComRef<IDirect3DTexture9> sceneTexture_;
  ComRef<IDirect3DTexture9> handleImages_[5];
  int savedPositionMode_ = 1;
  int savedViewSizeMode_ = 1;
  RenderTargetPair targetPair_;
  OwnedObjectList<QN_2D_Light> binders_{this};
  std::uint32_t outputWidth_ = 0;
  std::uint32_t outputHeight_ = 0;
  std::list<std::pair<std::uint32_t, std::uint32_t>> sizeStack_;
};

// A plain light with its device objects made, showing the record's picture:
// the file or library resource it names, its embedded bytes, or else the stock
// picture.
std::unique_ptr<QN_2D_Light> CreateDefault2DLight(const ResourceFileLink& record);
// The same for a record named by a picture file's path (the stock picture for
// an empty path).
std::unique_ptr<QN_2D_Light> CreateDefault2DLight(const qn_string& path);

// A nested "QN_2D_Light" record (its own tag and version) into an existing
// light; any other tag, or a version this program does not know, fails the read.
void Read2DLightFields(QN_IOF_Virtual& stream, QN_2D_Light& light);
