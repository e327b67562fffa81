// A static text that is a web link: blue and underlined, with the hand
// cursor over it; a click opens its address in the default browser. The
// static needs SS_NOTIFY to tell its clicks.
#pragma once

#include <string>

#include "xctrl/XColorStatic.h"

class QN_Txt_Link : public CXColorStatic {
 public:
  // Blue as a Windows colour value (red in the low byte).
  static constexpr COLORREF kLinkColor = 0xFF0000;

  void SetAddress(std::wstring address) { address_ = std::move(address); }
  const std::wstring& Address() const { return address_; }

  bool OnSetCursor(HWND window, UINT hitTest, UINT message) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  void PreSubclassWindow() override;

 private:
  std::wstring address_;
};
