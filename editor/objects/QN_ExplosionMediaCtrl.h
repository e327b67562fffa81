// Editor wrapper of the explosion: its placement rectangle follows the
// explosion every frame, a press inside it drags the explosion, and the seed
// edit of its page is enabled only while the seed switch replays the seeded
// sequence.
#pragma once

#include <memory>

#include "EditorWrapper.h"
#include "PageBuilders.h"
#include "PreviewControls.h"
#include "WindowStateCtrls.h"
#include "objects/QN_ExplosionConstructor.h"

class QN_ExplosionMediaCtrl final : public QN_ExplosionConstructor {
 public:
  QN_ExplosionMediaCtrl() = default;
  explicit QN_ExplosionMediaCtrl(const QN_ExplosionConstructor& engine) : QN_ExplosionConstructor(engine) {}
  ~QN_ExplosionMediaCtrl() override { overlay_.reset(); }

  // Outside the rectangle the active handler stays as it is; inside, the
  // overlay's move handler takes the mouse.
  QN_MouseHandler* GetMouseHandler(POINT point) override;
  QN_ABObj* GetEditTarget(QN_ABObj* /*runtime*/) override { return overlay_.get(); }
  // x, y: output pixels of the preview.
  bool HitTest(float x, float y) const override { return pixelRegion.ContainsScreenPoint(x, y); }
  // The engine's step, then the rectangle around a third of the size.
  void UpdateParticle(Particle& particle) override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(*this, list, L"explosion"); }
  // The main, colour and timing pages.
  void BuildPages(PropertyPagePanel& panel);

  RectangleDragCtrl& Overlay() const { return *overlay_; }

  EnableDisableCtrl seedControls;

 private:
  std::unique_ptr<RectangleDragCtrl> overlay_ = std::make_unique<RectangleDragCtrl>(pixelRegion, position);
};
