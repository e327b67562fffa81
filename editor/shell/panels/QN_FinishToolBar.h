// The two publishing buttons at the bottom right of the right bar: set the
// project as the desktop background, and preview it there. Their commands go
// on to the frame.
#pragma once

#include <memory>

#include "MediaDialog.h"

class QN_FinishToolBar : public MediaDialog {
 public:
  static constexpr UINT kTemplate = 159;
  static constexpr int kSetWallpaper = 32771;
  static constexpr int kPreviewWallpaper = 32776;
  static constexpr int kBarMargin = 2;

  QN_FinishToolBar() : MediaDialog(kTemplate) {}

  virtual void Enable(bool enable);
  // The bar's bottom-right corner.
  void PlaceInCorner();

  void OnSize(UINT type, int cx, int cy) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  bool OnInitDialog() override;
};

std::unique_ptr<QN_FinishToolBar> CreateFinishToolBar(CWnd* parent);
