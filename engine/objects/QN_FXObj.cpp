/*
 * Connects an effect control to particle geometry and drawing. Construction resets the control's
 * clock, binds its count to the geometry and acquires its resources. Update advances the clock,
 * runs UpdateParticle on each particle and rebuilds the vertices. Render lets the control upload
 * its effect values, then draws the geometry with that effect.
 */
#include "QN_FXObj.h"

#include <utility>

#include "render/QN_ABRender.h"

// The geometry takes the clone's address first; the QN_ABObj base then owns it.
QN_FXObj::QN_FXObj(std::unique_ptr<QN_StatBaseFXCtrl> owner)
    : ParticleGeomArray(owner.get()), QN_ABObj(std::move(owner)), stat_(static_cast<QN_StatBaseFXCtrl*>(Owner())) {
  stat_->ResetClock();
  BindParticleGeomArrayParam(stat_->count, *this);
  stat_->AcquireResources();
}

void QN_FXObj::Update(double t) {
  stat_->AdvanceClock(t);
  ForEachParticle(&QN_BaseSpriteProp::UpdateParticle);
  UpdateVertices();
}

void QN_FXObj::Render(QN_ABRender* renderer) {
  // Nothing is drawn without a renderer or an effect.
  if (!renderer || !stat_->effect) return;
  stat_->UpdateEffect(renderer);
  renderer->DrawTransformedIndexedWithEffect(*this, stat_->effect.Get());
}
