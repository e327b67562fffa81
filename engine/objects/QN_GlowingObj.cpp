/*
 * Draws glow particles in three passes through the owner's effect. First it gathers the glow
 * pictures into a 512 × 512 target by maximum. Then it redraws the scene with that target tinted
 * over it. Last it draws the particles' own pictures on top. Update advances the owner's clock and
 * particles before the vertices are rebuilt. The glow target is dropped on device loss and made
 * again on reset, along with the owner's device resources.
 */
#include "QN_GlowingObj.h"

#include <utility>

#include "core/D3DDevice.h"
#include "render/QN_ABRender.h"
#include "render/ScreenLayout.h"

// The geometry takes the clone's address first; the QN_ABObj base then owns it.
QN_GlowingObj::QN_GlowingObj(std::unique_ptr<QN_GlowEffectCtrl> owner)
    : ParticleGeomArray(owner.get()), QN_ABObj(std::move(owner)), glow_(static_cast<QN_GlowEffectCtrl*>(Owner())) {
  // The clock is reset before the count binding makes the particles, and resources are acquired
  // before the target is made.
  glow_->ResetClock();
  BindParticleGeomArrayParam(glow_->count, *this);
  glow_->AcquireResources();
  glowTarget_.Create(kGlowTargetSide, kGlowTargetSide);
}

void QN_GlowingObj::OnLostDevice() {
  glowTarget_.Invalidate();
  glow_->LostDeviceResources();
}

void QN_GlowingObj::OnResetDevice() {
  glowTarget_.Create(kGlowTargetSide, kGlowTargetSide);
  glow_->ResetDeviceResources();
}

// The discharge lays its bolt out before the particles follow it.
void QN_GlowingObj::Update(double t) {
  glow_->UpdateEffect(nullptr);
  // The clock advances before the particles update, so they use this frame's time.
  glow_->AdvanceClock(t);
  ForEachParticle(&QN_BaseSpriteProp::UpdateParticle);
  UpdateVertices();
}

void QN_GlowingObj::Render(QN_ABRender* renderer) {
  ID3DXEffect* effect = glow_->effect.Get();
  // Without a renderer, an effect or a scene texture, nothing is drawn at all.
  if (!renderer || !effect || !renderer->GetSceneTexture()) return;
  GatherGlow(*renderer, *effect);
  CombineWithScene(*renderer, *effect);
  DrawParticles(*renderer, *effect);
}

void QN_GlowingObj::GatherGlow(QN_ABRender& renderer, ID3DXEffect& effect) {
  effect.SetTexture("Texture1", glow_->glowTexture.Get());
  // If the technique or the target fails, the pass returns before pushing the view size, so no pop
  // is needed.
  if (!glow_->SelectTechnique("Blend_Max") || !glowTarget_.Begin()) return;
  renderer.PushViewSize(glowTarget_, kRenderTargetStretch);
  // Clearing to zero lets max blending start from black each frame.
  if (g_D3DDevice) g_D3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000u, 1.0f, 0);
  renderer.DrawTransformedIndexedWithEffect(*this, &effect);
  glowTarget_.End();
  renderer.PopViewSize();
}

void QN_GlowingObj::CombineWithScene(QN_ABRender& renderer, ID3DXEffect& effect) {
  if (!glow_->SelectTechnique(glow_->CombineTechnique())) return;
  const D3DXVECTOR4 blend = glow_->BlendColour();
  effect.SetVector("BlendColor", &blend);
  effect.SetTexture("Texture1", renderer.GetSceneTexture().Get());
  // The combine pass reads the glow gathered in this frame.
  effect.SetTexture("Texture2", glowTarget_.Current());
  renderer.DrawMeshWithEffect(renderer.GetPictureQuad(), &effect);
}

void QN_GlowingObj::DrawParticles(QN_ABRender& renderer, ID3DXEffect& effect) {
  if (!glow_->SelectTechnique("Common")) return;
  effect.SetTexture("Texture1", glow_->imageTexture.Get());
  renderer.DrawTransformedIndexedWithEffect(*this, &effect);
}
