// Editor wrapper of the static text: a press on a corner of its rectangle
// resizes the text box, a press inside moves it; the font and the box size
// rebuild the text's font and target at once.
#pragma once

#include <memory>

#include "EditorWrapper.h"
#include "PageBuilders.h"
#include "PreviewControls.h"
#include "core/ParamBinders.h"
#include "objects/QN_StaticTextConstructor.h"

class QN_StaticTextMediaCtrl final : public QN_StaticTextConstructor {
 public:
  QN_StaticTextMediaCtrl();
  explicit QN_StaticTextMediaCtrl(const QN_StaticTextConstructor& engine);
  // The overlay first, then the binders.
  ~QN_StaticTextMediaCtrl() override;

  // A corner within reach starts resizing; otherwise, as the explosion, a
  // press inside the rectangle moves the text.
  QN_MouseHandler* GetMouseHandler(POINT point) override;
  QN_ABObj* GetEditTarget(QN_ABObj* /*runtime*/) override { return overlay_.get(); }
  bool HitTest(float x, float y) const override { return pixelRegion.ContainsScreenPoint(x, y); }
  // The engine's step, the text format, the colour; then while resizing the
  // box takes the rectangle's size and centre, else the rectangle follows the
  // box.
  void UpdateParticle(Particle& particle) override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(*this, list); }
  // The text, colour and timing pages.
  void BuildPages(PropertyPagePanel& panel);

  ResizeRectCtrl& Overlay() const { return *overlay_; }

 private:
  void BindRebuilds();
  void SizeBoxFromRectangle();

  std::unique_ptr<OwnedObjectList<QN_StaticTextMediaCtrl>> binders_ =
      std::make_unique<OwnedObjectList<QN_StaticTextMediaCtrl>>(this);
  std::unique_ptr<ResizeRectCtrl> overlay_ = std::make_unique<ResizeRectCtrl>(pixelRegion, position);
};
