/*
 * Registers the discharge wrapper as the reader of discharge records, builds the overlay over both
 * end points, and binds changes to a bolt rebuild or a glow reload. GetMouseHandler asks the
 * overlay's start handler, then its end handler, and keeps the pick in the overlay. Clone goes
 * through the engine part, so a copy gets all four binders.
 */
#include "QN_DischarchFXMediaCtrl.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"
#include "objects/Particle.h"
#include "pages/DischargePages.h"

static IOF_OverrideVirtualReader<QN_DischarchFXMediaCtrl, QN_DischargeFXConstructor> g_QN_DischarchFXMediaCtrlReader(
    L"QN_DischargeFXConstructor");

namespace {
using DischargeBinder = QN_FunLightCtrl2<QN_DischarchFXMediaCtrl>;
}

QN_DischarchFXMediaCtrl::QN_DischarchFXMediaCtrl()
    : overlay_(std::make_unique<StringEdidCtrl>(startPoint, endPoint)) {
  DischargeBinder::Create(binders_, &QN_DischarchFXMediaCtrl::RebuildBolt, count);
}

QN_DischarchFXMediaCtrl::QN_DischarchFXMediaCtrl(const QN_DischargeFXConstructor& engine)
    : QN_DischargeFXConstructor(engine), overlay_(std::make_unique<StringEdidCtrl>(startPoint, endPoint)) {
  DischargeBinder::Create(binders_, &QN_DischarchFXMediaCtrl::RebuildBolt, count);
  DischargeBinder::Create(binders_, &QN_DischarchFXMediaCtrl::RebuildBolt, startPoint);
  DischargeBinder::Create(binders_, &QN_DischarchFXMediaCtrl::RebuildBolt, endPoint);
  // Only the fizz switch reloads the effect; the count and end points rebuild the bolt.
  DischargeBinder::Create(binders_, &QN_DischarchFXMediaCtrl::ReloadGlowEffect, fizz);
}

// The overlay holds references to startPoint and endPoint, so it is reset while those members
// still exist.
QN_DischarchFXMediaCtrl::~QN_DischarchFXMediaCtrl() { overlay_.reset(); }

QN_MouseHandler* QN_DischarchFXMediaCtrl::GetMouseHandler(POINT point) {
  StringEdidCtrl& overlay = *overlay_;
  QN_MouseHandler* found = overlay.startHandler.HitTest(point);
  if (!found) found = overlay.endHandler.HitTest(point);
  // A miss stores null, which clears the previous pick.
  overlay.current = found;
  return found;
}

std::unique_ptr<QN_BaseSpriteProp> QN_DischarchFXMediaCtrl::Clone() const {
  return CloneWrapper<QN_DischarchFXMediaCtrl>(static_cast<const QN_DischargeFXConstructor&>(*this));
}

void QN_DischarchFXMediaCtrl::RebuildBolt() {
  // Only the spawn's work on the bolt is wanted; the particle it fills is discarded.
  Particle unused;
  QN_DischargeFXConstructor::SpawnParticle(unused);
}

void QN_DischarchFXMediaCtrl::ReloadGlowEffect() {
  // The effect is chosen before resources are acquired again, so the acquisition loads the newly
  // chosen one.
  UseLibraryEffect(fizz.Value() != 0 ? kFizzEffectId : kPlainEffectId);
  QN_FXParticleSystemCtrl::AcquireResources();
}

void QN_DischarchFXMediaCtrl::BuildPages(PropertyPagePanel& panel) { CreateDischargePages(panel, *this, fizzControls); }

EDITOR_READER_ANCHOR(QN_DischarchFXMediaCtrl)
