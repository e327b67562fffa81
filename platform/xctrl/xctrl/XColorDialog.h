// CXColorDialog: the kit's colour choice, the system's colour dialog opened
// in full (with its custom-colour part) at a starting colour. The sixteen
// custom colours the user makes are kept for the rest of the run, shared by
// every opening.
#pragma once

#include <windows.h>

#include <array>

#include "mfc/Wnd.h"

class CXColorDialog {
 public:
  explicit CXColorDialog(COLORREF initial = RGB(0, 0, 0), CWnd* parent = nullptr);

  // IDOK when the user chose a colour, IDCANCEL otherwise.
  INT_PTR DoModal();
  COLORREF GetColor() const { return color_; }

  static std::array<COLORREF, 16>& CustomColors();

 private:
  COLORREF color_;
  CWnd* parent_;
};
