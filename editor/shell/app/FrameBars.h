// The bars of the editor's main frame: the toolbar with 24 x 24 images, the
// dialog bars that host the side panels, and the bottom bar with its three
// buttons.
#pragma once

#include "MediaDialog.h"
#include "mfc/ControlBar.h"
#include "mfc/Controls.h"
#include "xctrl/XButtonXP.h"

class CToolBarHi : public CToolBar {
 public:
  // Buttons of toolbarId, images from bitmapId as 24 x 24 images (mask: the
  // bitmap's top-left pixel), buttons 31 x 30.
  bool LoadImages(UINT toolbarId, UINT bitmapId);

 private:
  CImageList images_;
};

// A dialog bar whose child panels realign themselves when it is resized.
class SiteDialogBar : public CDialogBar {
 public:
  void OnSize(UINT type, int cx, int cy) override;
};

// A dialog bar whose topmost child follows the bar's resizes.
class DialogToolBar : public CDialogBar {
 public:
  void OnSize(UINT type, int cx, int cy) override;
};

class BottomButtonsBar : public DialogToolBar {
 public:
  static constexpr UINT kEffectButton = 1102;
  static constexpr UINT kCameraButton = 1103;
  static constexpr UINT kSoundButton = 1104;

  // Binds the three buttons and gives them their icons; the frame enables them.
  void BindButtons();
  void EnableButton(UINT id, bool enable);
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CXButtonXP effect_;
  CXButtonXP camera_;
  CXButtonXP sound_;
};
