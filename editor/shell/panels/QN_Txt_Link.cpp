/*
 * Makes a subclassed static act as a link: colour and underline when subclassed, the hand cursor
 * over it, and its address opened on a click notification.
 */
#include "QN_Txt_Link.h"

#include "ui/WebAddress.h"

void QN_Txt_Link::PreSubclassWindow() {
  CXColorStatic::PreSubclassWindow();
  SetTextColor(kLinkColor);
  SetUnderline(true);
}

bool QN_Txt_Link::OnSetCursor(HWND /*window*/, UINT /*hitTest*/, UINT /*message*/) {
  ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
  return true;
}

bool QN_Txt_Link::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_COMMAND || HIWORD(wParam) != STN_CLICKED)
    return CXColorStatic::OnChildNotify(message, wParam, lParam, result);
  OpenWebAddress(address_);
  *result = 0;
  return true;
}
