// Editor wrapper of the electric discharge: an overlay over the bolt's two end
// points whose handles drag them, binders that rebuild the bolt when its
// segment count or an end point changes and reload the glow effect when the
// fizz switch changes, and the switch's enable control for its page.
#pragma once

#include <memory>

#include "EditorWrapper.h"
#include "PageBuilders.h"
#include "PreviewControls.h"
#include "WindowStateCtrls.h"
#include "core/ParamBinders.h"
#include "objects/QN_DischargeFXConstructor.h"

class QN_DischarchFXMediaCtrl final : public QN_DischargeFXConstructor {
 public:
  // Binds only the segment count.
  QN_DischarchFXMediaCtrl();
  // Binds the segment count, both end points and the fizz switch.
  explicit QN_DischarchFXMediaCtrl(const QN_DischargeFXConstructor& engine);
  // The overlay first, then the binders.
  ~QN_DischarchFXMediaCtrl() override;

  // The first end within reach, else the second, else none; remembered in the
  // overlay.
  QN_MouseHandler* GetMouseHandler(POINT point) override;
  QN_ABObj* GetEditTarget(QN_ABObj* /*runtime*/) override { return overlay_.get(); }
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(*this, list, L"discharge"); }
  // The bolt page and the colour page.
  void BuildPages(PropertyPagePanel& panel);

  StringEdidCtrl& Overlay() const { return *overlay_; }

  EnableDisableCtrl fizzControls;

 private:
  // Both bolts laid out anew from the end points and the count.
  void RebuildBolt();
  // The glow effect with or without crackle, as the switch says.
  void ReloadGlowEffect();

  std::unique_ptr<StringEdidCtrl> overlay_;
  OwnedObjectList<QN_DischarchFXMediaCtrl> binders_{this};
};
