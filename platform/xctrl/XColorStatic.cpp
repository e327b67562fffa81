/*
 * A static control that paints itself with its own text colour, background brush, margins and
 * optional bold or underlined font, while still following the static styles for alignment,
 * wrapping, vertical centring and prefixes. Setters store the value and invalidate. Font setters
 * rebuild a derived font from the control's current font, and WM_SETFONT rebuilds it again so it
 * follows a new base. WindowProc sends WM_PAINT and WM_PRINTCLIENT to Draw and suppresses
 * background erasing. The background brush and derived font are owned here and deleted in the
 * destructor.
 */
#include "xctrl/XColorStatic.h"

namespace {

// Maps static alignment styles to DrawText flags. Any other type, such as SS_SIMPLE, draws
// left-aligned and wrapped.
UINT TextFormat(DWORD style) {
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: return DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT: return DT_RIGHT | DT_WORDBREAK;
    case SS_LEFTNOWORDWRAP: return DT_LEFT | DT_SINGLELINE;
    default: return DT_LEFT | DT_WORDBREAK;
  }
}

}  // namespace

CXColorStatic::~CXColorStatic() {
  if (backgroundBrush_) DeleteObject(backgroundBrush_);
  if (font_) DeleteObject(font_);
}

CXColorStatic& CXColorStatic::SetTextColor(COLORREF color) {
  text_ = color;
  Redraw();
  return *this;
}

CXColorStatic& CXColorStatic::SetBackgroundColor(COLORREF color) {
  if (backgroundBrush_) DeleteObject(backgroundBrush_);
  // kDefaultColor means no brush of its own, so BackgroundBrush asks the parent. Only one brush is
  // owned at a time, so the old one is deleted first.
  backgroundBrush_ = color == kDefaultColor ? nullptr : CreateSolidBrush(color);
  background_ = color;
  Redraw();
  return *this;
}

CXColorStatic& CXColorStatic::SetBold(bool bold) {
  bold_ = bold;
  RebuildFont();
  return *this;
}

CXColorStatic& CXColorStatic::SetUnderline(bool underline) {
  underline_ = underline;
  RebuildFont();
  return *this;
}

CXColorStatic& CXColorStatic::SetMargins(int x, int y) {
  marginX_ = x;
  marginY_ = y;
  Redraw();
  return *this;
}

void CXColorStatic::Redraw() {
  if (m_hWnd) Invalidate(true);
}

void CXColorStatic::RebuildFont() {
  if (font_) DeleteObject(font_);
  font_ = nullptr;
  // No derived font is made without a window or when neither bold nor underline is set; Draw then
  // uses the control's own font.
  if (m_hWnd && (bold_ || underline_)) {
    auto base = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // With no font set, DEFAULT_GUI_FONT serves as the base.
    if (!base) base = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW face{};
    GetObjectW(base, sizeof(face), &face);
    if (bold_) face.lfWeight = FW_BOLD;
    if (underline_) face.lfUnderline = TRUE;
    font_ = CreateFontIndirectW(&face);
  }
  Redraw();
}

HBRUSH CXColorStatic::BackgroundBrush(HDC dc) {
  if (backgroundBrush_) return backgroundBrush_;
  // The parent's own choice, as for a plain static (the framework offers the
  // message to this control first; it declines).
  HWND parent = ::GetParent(m_hWnd);
  // Asking the parent for WM_CTLCOLORSTATIC lets the control match a plain static. A null answer
  // falls back to the button-face brush.
  auto brush = parent ? reinterpret_cast<HBRUSH>(::SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                                 reinterpret_cast<LPARAM>(m_hWnd)))
                      : nullptr;
  return brush ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

void CXColorStatic::Draw(HDC dc) {
  RECT client{};
  GetClientRect(&client);
  // RestoreDC at the end undoes the font, mode and colour changed below.
  const int saved = SaveDC(dc);
  FillRect(dc, &client, BackgroundBrush(dc));

  auto font = font_ ? font_ : reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  if (font) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const bool enabled = IsWindowEnabled();
  ::SetTextColor(dc, !enabled ? GetSysColor(COLOR_GRAYTEXT)
                     : text_ == kDefaultColor ? GetSysColor(COLOR_BTNTEXT) : text_);

  const DWORD style = GetStyle();
  UINT format = TextFormat(style);
  // DT_VCENTER works only together with DT_SINGLELINE. For example, SS_CENTER with SS_CENTERIMAGE
  // becomes DT_CENTER, DT_SINGLELINE and DT_VCENTER.
  if (style & SS_CENTERIMAGE) format = (format & ~UINT{DT_WORDBREAK}) | DT_SINGLELINE | DT_VCENTER;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  RECT text = client;
  // Margins shrink the text area on both sides: margins of 4 and 2 on a 100 by 20 client leave 92
  // by 16.
  InflateRect(&text, -marginX_, -marginY_);
  const std::wstring caption = GetWindowText();
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, format);
  RestoreDC(dc, saved);
}

LRESULT CXColorStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(m_hWnd, &paint);
      Draw(dc);
      EndPaint(m_hWnd, &paint);
      return 0;
    }
    // For WM_PRINTCLIENT, wParam is the device context to draw into.
    case WM_PRINTCLIENT:
      Draw(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return TRUE;  // Draw fills the whole client area
    case WM_SETFONT: {
      // The base class stores the new font first, so RebuildFont reads it through WM_GETFONT.
      const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
      RebuildFont();
      return result;
    }
    case WM_SETTEXT:
    case WM_ENABLE: {
      const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
      // Text and enabled state change what Draw paints, so the control repaints after the base
      // class has handled the message.
      Redraw();
      return result;
    }
    default:
      return CStatic::WindowProc(message, wParam, lParam);
  }
}
