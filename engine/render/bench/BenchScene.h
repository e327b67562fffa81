// The scene of the render-step benchmark: one slide that shows a generated
// picture with its drifting camera on, under full-screen ripple effects that
// each read the image drawn so far, so that every frame runs the render-target
// pair once per effect and ends the chain on the back buffer. It lives from
// the device's creation to its destruction.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "core/QN_DocResManager.h"
#include "objects/QN_FX_Constructor.h"
#include "render/PictureSource.h"
#include "render/QN_SlideShow_Light.h"

// A full-screen effect over the whole image drawn so far, with the effect
// clock uploaded as "Time".
class RippleEffect : public QN_FX_Constructor {
 public:
  static constexpr int kResourceId = 9101;

  RippleEffect();
  void Render(QN_ABRender* renderer) override;
  std::unique_ptr<QN_FX_Constructor> Clone() const override;
};

// Serves one picture made on the device, a colour ramp with a grid, under
// every key; device notices go on to the current document.
class GeneratedPicture final : public PictureSource {
 public:
  GeneratedPicture(UINT width, UINT height);
  ~GeneratedPicture() override;
  GeneratedPicture(const GeneratedPicture&) = delete;
  GeneratedPicture& operator=(const GeneratedPicture&) = delete;

  TextureInfo PictureTexture(const ResourceKey& key) override;
  void OnDeviceLost() override;
  void OnDeviceReset() override;

 private:
  TextureInfo picture_;
};

class BenchScene {
 public:
  // compiledEffect: the ripple effect's compiled bytes, which the document
  // holds as if the project carried them.
  BenchScene(int effectCount, std::span<const std::byte> compiledEffect);

  void FrameMove(double t) { show_.FrameMove(t); }
  void Render() { show_.Render(); }
  void OnDeviceLost() { show_.OnLostDevice(); }
  void OnDeviceReset() { show_.OnResetDevice(); }
  // How many of the slide's effects have a compiled effect to draw with.
  int ReadyEffects() const;

 private:
  QN_DocResManager manager_;
  CurrentDocResManagerScope scope_{manager_};
  GeneratedPicture picture_;
  QN_SlideShow_Light show_;
};
