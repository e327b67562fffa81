// CXColorStatic: a static text with its own text colour, background colour,
// font variant (bold, underlined) and inner margins. It paints itself
// (WM_PAINT and WM_PRINTCLIENT) and follows the static's alignment styles:
// SS_LEFT, SS_CENTER, SS_RIGHT wrap words; SS_CENTERIMAGE centres one line
// vertically. Without a background colour it fills with the brush that the
// parent gives for WM_CTLCOLORSTATIC, as a plain static does.
#pragma once

#include <windows.h>

#include "mfc/Controls.h"

class CXColorStatic : public CStatic {
 public:
  // CLR_DEFAULT: the system's colour for the text (button text, or grey text
  // while disabled) or, for the background, the parent's brush.
  static constexpr COLORREF kDefaultColor = CLR_DEFAULT;

  CXColorStatic() = default;
  ~CXColorStatic() override;
  CXColorStatic(const CXColorStatic&) = delete;
  CXColorStatic& operator=(const CXColorStatic&) = delete;

  CXColorStatic& SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return text_; }
  CXColorStatic& SetBackgroundColor(COLORREF color);
  COLORREF GetBackgroundColor() const { return background_; }

  // Variants of the control's own font (WM_SETFONT, the dialog font).
  CXColorStatic& SetBold(bool bold);
  bool IsBold() const { return bold_; }
  CXColorStatic& SetUnderline(bool underline);
  bool IsUnderline() const { return underline_; }

  // Space between the border and the text, in pixels.
  CXColorStatic& SetMargins(int x, int y);

 protected:
  void PreSubclassWindow() override { RebuildFont(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void Draw(HDC dc);

 private:
  void RebuildFont();
  HBRUSH BackgroundBrush(HDC dc);
  void Redraw();

  COLORREF text_ = kDefaultColor;
  COLORREF background_ = kDefaultColor;
  HBRUSH backgroundBrush_ = nullptr;
  bool bold_ = false;
  bool underline_ = false;
  HFONT font_ = nullptr;  // the variant, owned; null while the plain font serves
  int marginX_ = 0;
  int marginY_ = 0;
};
