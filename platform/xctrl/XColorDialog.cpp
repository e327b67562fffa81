/*
 * Runs the system colour dialog fully opened, starting at the stored colour and owned by the
 * parent, or else by the active window. Custom colours live in one array shared by the whole
 * process, so they carry over between dialogs. A cancel leaves the stored colour unchanged.
 */
#include "xctrl/XColorDialog.h"

#include <commdlg.h>

CXColorDialog::CXColorDialog(COLORREF initial, CWnd* parent) : color_(initial), parent_(parent) {}

std::array<COLORREF, 16>& CXColorDialog::CustomColors() {
  static std::array<COLORREF, 16> colors = [] {
    std::array<COLORREF, 16> white{};
    white.fill(RGB(255, 255, 255));
    return white;
  }();
  return colors;
}

INT_PTR CXColorDialog::DoModal() {
  CHOOSECOLORW choose{};
  choose.lStructSize = sizeof(choose);
  choose.hwndOwner = parent_ ? parent_->m_hWnd : GetActiveWindow();
  choose.rgbResult = color_;
  choose.lpCustColors = CustomColors().data();
  choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
  if (!ChooseColorW(&choose)) return IDCANCEL;
  color_ = choose.rgbResult;
  return IDOK;
}
