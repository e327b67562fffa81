/*
 * Registers the explosion wrapper as the reader of explosion records. After each engine update, it
 * fits the placement rectangle to the particle and colours it. A press inside the rectangle hands
 * the mouse to the overlay's move handler.
 */
#include "QN_ExplosionMediaCtrl.h"

#include "EditorReaders.h"
#include "PlacedRectangle.h"
#include "core/ReaderRegistry.h"
#include "objects/ParticleOps.h"
#include "pages/ExplosionPages.h"

static IOF_OverrideVirtualReader<QN_ExplosionMediaCtrl, QN_ExplosionConstructor> g_QN_ExplosionMediaCtrlReader(
    L"QN_ExplosionConstructor");

QN_MouseHandler* QN_ExplosionMediaCtrl::GetMouseHandler(POINT point) {
  // A miss returns the handler already active, so a drag under way is kept.
  if (!HitTest(static_cast<float>(point.x), static_cast<float>(point.y))) return ActiveMouseHandler();
  SetActiveHandler(&overlay_->moveHandler);
  return ActiveMouseHandler();
}

void QN_ExplosionMediaCtrl::UpdateParticle(Particle& particle) {
  QN_ExplosionConstructor::UpdateParticle(particle);
  // The division comes before the cast, so for a whole-number size of 10 the half extent is 3, not
  // 3.33.
  const float third = static_cast<float>(size.Value() / 3);
  FitRectangleToParticle(pixelRegion, particle, third, third);
  ComputeParticleColor(*this, particle);
}

std::unique_ptr<QN_BaseSpriteProp> QN_ExplosionMediaCtrl::Clone() const {
  return CloneWrapper<QN_ExplosionMediaCtrl>(static_cast<const QN_ExplosionConstructor&>(*this));
}

void QN_ExplosionMediaCtrl::BuildPages(PropertyPagePanel& panel) { CreateExplosionPages(panel, *this, seedControls); }

EDITOR_READER_ANCHOR(QN_ExplosionMediaCtrl)
