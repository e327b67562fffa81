/*
 * Editor side of the static text: the constructors tie the font, width and height parameters to
 * the engine's rebuild calls, and the mouse and the per-frame update share the overlay's resizing
 * flag. GetMouseHandler raises that flag when a corner handle is hit and lowers it otherwise.
 * UpdateParticle then either sizes the box from the dragged rectangle or fits the rectangle around
 * the particle at half the box's width and height.
 */
#include "QN_StaticTextMediaCtrl.h"

#include "EditorReaders.h"
#include "PlacedRectangle.h"
#include "core/ReaderRegistry.h"
#include "objects/ParticleOps.h"
#include "pages/StaticTextPages.h"

static IOF_OverrideVirtualReader<QN_StaticTextMediaCtrl, QN_StaticTextConstructor> g_QN_StaticTextMediaCtrlReader(
    L"QN_StaticTextConstructor");

QN_StaticTextMediaCtrl::QN_StaticTextMediaCtrl() { BindRebuilds(); }

QN_StaticTextMediaCtrl::QN_StaticTextMediaCtrl(const QN_StaticTextConstructor& engine)
    : QN_StaticTextConstructor(engine) {
  BindRebuilds();
}

// The overlay was built from pixelRegion and position; it is released first, then the binders,
// both before the base object's own teardown.
QN_StaticTextMediaCtrl::~QN_StaticTextMediaCtrl() {
  overlay_.reset();
  binders_.reset();
}

// Width and height both lead to ResizeTextTarget, so a change to either one rebuilds the target.
void QN_StaticTextMediaCtrl::BindRebuilds() {
  using Binder = QN_FunLightCtrl2<QN_StaticTextMediaCtrl>;
  Binder::Create(*binders_, &QN_StaticTextConstructor::CreateTextFont, font);
  Binder::Create(*binders_, &QN_StaticTextConstructor::ResizeTextTarget, height);
  Binder::Create(*binders_, &QN_StaticTextConstructor::ResizeTextTarget, width);
}

QN_MouseHandler* QN_StaticTextMediaCtrl::GetMouseHandler(POINT point) {
  ResizeRectCtrl& overlay = *overlay_;
  if (QN_MouseHandler* corner = overlay.resizeHandler.HitTest(point)) {
    overlay.resizing = true;
    return corner;
  }
  overlay.resizing = false;
  // A press outside the rectangle returns whatever handler is already active, which may be null.
  if (!HitTest(static_cast<float>(point.x), static_cast<float>(point.y))) return ActiveMouseHandler();
  SetActiveHandler(&overlay.moveHandler);
  return ActiveMouseHandler();
}

void QN_StaticTextMediaCtrl::UpdateParticle(Particle& particle) {
  QN_StaticTextConstructor::UpdateParticle(particle);
  UpdateTextFormat();
  ComputeParticleColor(*this, particle);
  // While a corner is dragged the rectangle drives the box; otherwise the box drives the
  // rectangle, so only one of them is written in a step.
  if (overlay_->resizing) {
    SizeBoxFromRectangle();
    return;
  }
  FitRectangleToParticle(pixelRegion, particle, static_cast<float>(width.Value()) / 2,
                         static_cast<float>(height.Value()) / 2);
}

// An edge dragged past its opposite stops there: the box never turns inside out.
void QN_StaticTextMediaCtrl::SizeBoxFromRectangle() {
  MediaRectangle& rect = pixelRegion;
  // Example: left 100 and right 80 set right to 100, giving width 0 and centre x 100.
  if (rect.right.Value() < rect.left.Value()) rect.right.SetValue(rect.left.Value(), nullptr);
  if (rect.bottom.Value() < rect.top.Value()) rect.bottom.SetValue(rect.top.Value(), nullptr);
  const int boxWidth = rect.right.Value() - rect.left.Value();
  const int boxHeight = rect.bottom.Value() - rect.top.Value();
  width.SetValue(static_cast<unsigned int>(boxWidth), nullptr);
  height.SetValue(static_cast<unsigned int>(boxHeight), nullptr);
  const float centreX = static_cast<float>(rect.left.Value()) + 0.5f * static_cast<float>(boxWidth);
  const float centreY = static_cast<float>(rect.top.Value()) + 0.5f * static_cast<float>(boxHeight);
  // Only x and y follow the rectangle; the depth of the position is kept.
  position.SetValue(D3DXVECTOR3(centreX, centreY, position.Value().z), nullptr);
}

std::unique_ptr<QN_BaseSpriteProp> QN_StaticTextMediaCtrl::Clone() const {
  // The cast passes the object as its engine base, so the clone is built from the engine's state.
  return CloneWrapper<QN_StaticTextMediaCtrl>(static_cast<const QN_StaticTextConstructor&>(*this));
}

void QN_StaticTextMediaCtrl::BuildPages(PropertyPagePanel& panel) { CreateStaticTextPages(panel, *this); }

EDITOR_READER_ANCHOR(QN_StaticTextMediaCtrl)
