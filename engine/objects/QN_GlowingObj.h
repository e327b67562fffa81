// The runtime object of the glow objects: the owner's particles as quads,
// bloomed into the scene through the owner's effect (see QN_GlowEffectCtrl).
// It takes the image drawn so far as its input and redraws the whole picture.
//
// The glow target is 512 x 512 whatever the output size; it lives in the
// default pool, so it is released before a device reset and made again after. An object
// whose effect did not load, or a frame without the scene texture, draws
// nothing: redrawing the picture without the scene would blank it.
#pragma once

#include <memory>

#include "ParticleGeomArray.h"
#include "QN_ABObj.h"
#include "QN_GlowEffectCtrl.h"
#include "render/RenderTargetPair.h"

class QN_GlowingObj : public ParticleGeomArray, public QN_ABObj {
 public:
  static constexpr std::uint32_t kGlowTargetSide = 512;

  // Takes the clone: its clock starts, its count makes the particles, it
  // acquires its effect and pictures, and the glow target is made.
  explicit QN_GlowingObj(std::unique_ptr<QN_GlowEffectCtrl> owner);

  void Render(QN_ABRender* renderer) override;
  void DrawEditHandles(QN_ABRender*, bool) override {}
  void Update(double t) override;
  void SyncLayout() override {}
  bool NeedsSceneTexture() override { return true; }
  void OnLostDevice() override;
  void OnResetDevice() override;

  QN_GlowEffectCtrl& Glow() const { return *glow_; }
  const RenderTargetPair& GlowTarget() const { return glowTarget_; }

 private:
  // The particles' glow pictures into the cleared glow target, by maximum.
  void GatherGlow(QN_ABRender& renderer, ID3DXEffect& effect);
  // The scene redrawn over the whole picture with the glow target over it.
  void CombineWithScene(QN_ABRender& renderer, ID3DXEffect& effect);
  // The particles' own pictures on top.
  void DrawParticles(QN_ABRender& renderer, ID3DXEffect& effect);

  QN_GlowEffectCtrl* glow_;  // the owner, typed; the base owns it
  RenderTargetPair glowTarget_;
};
