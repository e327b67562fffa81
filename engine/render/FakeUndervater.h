// The underwater light: the whole slide, picture and objects, is seen through
// moving water. The light always needs the image drawn so far, so a slide with
// it renders everything into the light's render-target pair; the overlay pass
// ends that chain and draws the finished image onto the target the chain began
// on through an embedded underwater effect, which waves it.
//
// Record "FakeUndervater", version 2: the "QN_UnderwaterFX" record, then the
// "QN_2D_Light" record. Version 1 has the effect's speed UI value (uint,
// stored halved) in place of the effect record.
#pragma once

#include <memory>

#include "QN_2D_Light.h"
#include "objects/QN_UnderwaterFX.h"

class FakeUndervater : public QN_2D_Light {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"FakeUndervater";

  // Drawn with the light as its renderer, over the whole picture (no mask).
  QN_UnderwaterFX effect;

  void Write(QN_IOF_Virtual& stream) const override;
  // The base objects, then the effect (without a mask).
  void CreateDeviceObjects() override;
  // Only the picture; the light never only clears.
  void DrawBackground(bool clear) override;
  // Ends the render-to-texture chain, draws the finished image through the
  // effect, then the borders.
  void DrawOverlay() override;
  void FrameMove(double t) override;
  void SetPlayedTime(double seconds) override;
  bool NeedsSceneTexture() override { return true; }

  static void ReadFields(QN_IOF_Virtual& stream, FakeUndervater& light, int version);

 private:
  void DrawSceneUnwaved(IDirect3DTexture9* scene);
};

// A new underwater light with its device objects made; the name is not read.
std::unique_ptr<FakeUndervater> CreateFakeUndervater(const qn_string& name);
