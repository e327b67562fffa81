/*
 * An owner-drawn push button that can show a 16-pixel icon beside its text, act as a flat toolbar
 * button with a hover edge, and hold a latched pressed state read and set through BM_GETCHECK and
 * BM_SETCHECK. PreSubclassWindow makes the button owner-drawn and records whether it was the
 * default. WindowProc keeps that record current as the dialog moves the default, tracks hover and
 * repaints. The parent's WM_DRAWITEM comes back through OnChildNotify into DrawItem, which picks
 * one look and paints face, frame, icon, text and focus. The setters chain and only invalidate, so
 * they work before the window exists.
 */
#include "xctrl/XButtonXP.h"

#include <commctrl.h>

#include <algorithm>

#include "mfc/App.h"

namespace {

// Pixels between the icon and the text.
constexpr int kGap = 4;

enum class Look { Normal, Hot, Down, Checked, Disabled };

// Averages each channel. For example, 192 mixed with 255 gives (192+255)/2 = 223.
COLORREF Mix(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
             (GetBValue(a) + GetBValue(b)) / 2);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  const COLORREF old = SetBkColor(dc, color);
  // An opaque ExtTextOutW with no text fills the rectangle in the background colour without
  // needing a brush.
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(dc, old);
}

// The checked face is lighter than the normal one, so that a pressed tab
// stands out from its neighbours.
COLORREF FaceColor(Look look) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return look == Look::Checked ? Mix(face, GetSysColor(COLOR_BTNHIGHLIGHT)) : face;
}

void DrawFrame(HDC dc, RECT& rect, Look look, bool flat, bool isDefault) {
  // Checked and Down draw the same sunken frame.
  const bool sunk = look == Look::Down || look == Look::Checked;
  if (flat) {
    // Only sunken and hot flat buttons get an edge; normal and disabled ones stay flat. The
    // 1-pixel inset applies in every case, so content is placed the same in every look.
    if (sunk) DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    else if (look == Look::Hot) DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
    InflateRect(&rect, -1, -1);
    return;
  }
  // The default button gets a 1-pixel outline outside its edge. BF_ADJUST then shrinks rect to the
  // area inside the edge.
  if (isDefault) {
    FrameRect(dc, &rect, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&rect, -1, -1);
  }
  DrawEdge(dc, &rect, sunk ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
}

SIZE TextExtent(HDC dc, const std::wstring& text) {
  // Empty text measures zero, which also removes the icon-to-text gap.
  if (text.empty()) return {0, 0};
  RECT measure{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure, DT_SINGLELINE | DT_CALCRECT);
  return {measure.right - measure.left, measure.bottom - measure.top};
}

void DrawIcon16(HDC dc, HICON icon, int x, int y, bool disabled) {
  const int size = CXButtonXP::kIconSize;
  // A disabled icon is drawn greyed through DrawStateW.
  if (disabled)
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, size, size, DST_ICON | DSS_DISABLED);
  else
    DrawIconEx(dc, x, y, icon, size, size, 0, nullptr, DI_NORMAL);
}

}  // namespace

CXButtonXP::~CXButtonXP() { ReleaseOwnedIcon(); }

void CXButtonXP::ReleaseOwnedIcon() {
  // Only icons this button loaded itself are destroyed; a handle passed in by the caller is never
  // destroyed here.
  if (ownsIcon_ && icon_) DestroyIcon(icon_);
  ownsIcon_ = false;
  icon_ = nullptr;
}

CXButtonXP& CXButtonXP::SetIcon(UINT iconId, IconSide side) {
  auto* loaded = static_cast<HICON>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                               kIconSize, kIconSize, LR_DEFAULTCOLOR));
  SetIcon(loaded, side);
  // Set after the HICON overload, which clears ownership while releasing the old icon. A failed
  // load leaves no icon and nothing owned.
  ownsIcon_ = loaded != nullptr;
  return *this;
}

CXButtonXP& CXButtonXP::SetIcon(HICON icon, IconSide side) {
  // Passing the current icon again keeps it and its ownership. A different icon first releases an
  // owned old one.
  if (icon != icon_) ReleaseOwnedIcon();
  icon_ = icon;
  side_ = side;
  Redraw();
  return *this;
}

CXButtonXP& CXButtonXP::SetIconSide(IconSide side) {
  side_ = side;
  Redraw();
  return *this;
}

CXButtonXP& CXButtonXP::SetToolbarStyle(bool flat) {
  flat_ = flat;
  Redraw();
  return *this;
}

CXButtonXP& CXButtonXP::SetPressed(bool pressed) {
  pressed_ = pressed;
  Redraw();
  return *this;
}

CXButtonXP& CXButtonXP::SetTooltipText(const std::wstring& text) {
  tipText_ = text;
  // Before the window exists, the text is only stored; PreSubclassWindow applies it later.
  if (!m_hWnd) return *this;
  if (!tip_.m_hWnd) {
    // The first call with a window creates the tooltip and registers the text. Later calls change
    // the existing tool's text, identified by the button's handle.
    if (tip_.Create(this)) tip_.AddTool(this, tipText_);
    return *this;
  }
  TTTOOLINFOW info{};
  info.cbSize = sizeof(info);
  info.uFlags = TTF_IDISHWND;
  info.hwnd = ::GetParent(m_hWnd);
  info.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
  info.lpszText = const_cast<LPWSTR>(tipText_.c_str());
  tip_.SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  return *this;
}

void CXButtonXP::Redraw() {
  // No background erase is requested, because DrawItem fills the whole face.
  if (m_hWnd) Invalidate(false);
}

void CXButtonXP::PreSubclassWindow() {
  const DWORD style = GetStyle();
  // Read before the type bits are replaced by BS_OWNERDRAW, which would drop the default flag.
  default_ = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>((style & ~DWORD{BS_TYPEMASK}) | BS_OWNERDRAW));
  if (!tipText_.empty()) SetTooltipText(tipText_);
}

bool CXButtonXP::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Only WM_DRAWITEM is handled here; a result of TRUE tells the parent the item was drawn.
  if (message != WM_DRAWITEM) return CButton::OnChildNotify(message, wParam, lParam, result);
  DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
  *result = TRUE;
  return true;
}

void CXButtonXP::TrackHover() {
  // Hover is armed once per entry. TrackMouseEvent posts a single WM_MOUSELEAVE, which clears
  // hover_ so the next move arms it again. Only flat buttons repaint, since only they look
  // different when hot.
  if (hover_) return;
  hover_ = true;
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
  TrackMouseEvent(&track);
  if (flat_) Redraw();
}

LRESULT CXButtonXP::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_SETSTYLE:
      // The dialog manager moves the default-button style between buttons;
      // keep drawing ourselves and remember whether we are the default.
      default_ = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      DefWindowProc(message, (wParam & ~WPARAM{BS_TYPEMASK}) | BS_OWNERDRAW, lParam);
      Redraw();
      return 0;
    case WM_GETDLGCODE:
      // Tells the dialog manager whether this button is the default, which it uses for Enter and
      // focus moves.
      return DLGC_BUTTON | (default_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETCHECK:
      // Any value other than BST_CHECKED, BST_INDETERMINATE included, unchecks.
      SetPressed(wParam == BST_CHECKED);
      return 0;
    case BM_GETCHECK:
      return pressed_ ? BST_CHECKED : BST_UNCHECKED;
    case WM_MOUSEMOVE:
      TrackHover();
      break;
    case WM_MOUSELEAVE:
      hover_ = false;
      if (flat_) Redraw();
      break;
    case WM_ENABLE:
      Redraw();
      break;
    default:
      break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

void CXButtonXP::DrawItem(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  Look look = Look::Normal;
  // Precedence runs disabled, then mouse-down, then latched, then hover. A latched button being
  // clicked shows Down; a disabled latched button gets the disabled face but keeps its sunken
  // frame.
  if (disabled) look = Look::Disabled;
  else if (item.itemState & ODS_SELECTED) look = Look::Down;
  else if (pressed_) look = Look::Checked;
  else if (hover_) look = Look::Hot;

  RECT rect = item.rcItem;
  FillSolid(dc, rect, FaceColor(look));
  // A disabled checked button keeps its sunken frame.
  DrawFrame(dc, rect, disabled && pressed_ ? Look::Checked : look, flat_, default_);

  const std::wstring text = GetWindowText();
  // The control's font is selected so measuring and drawing both use it; it is restored after the
  // text is drawn.
  const HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
  const SIZE extent = TextExtent(dc, text);
  const int iconWidth = icon_ ? kIconSize : 0;
  const int gap = icon_ && extent.cx > 0 ? kGap : 0;
  const int shift = (look == Look::Down || look == Look::Checked) ? 1 : 0;
  const int content = iconWidth + gap + extent.cx;
  // Centres icon, gap and text inside the frame. For example, width 80 with icon 16, gap 4 and
  // text 40 gives content 60 and x = left + 10, plus 1 when sunk. Content wider than the button
  // starts at the left edge.
  const int x = rect.left + std::max(0, static_cast<int>(rect.right - rect.left) - content) / 2 + shift;
  const int middle = (rect.top + rect.bottom) / 2 + shift;

  int textX = x;
  if (icon_) {
    // An icon on the right goes after the text and the gap.
    const int iconX = side_ == IconSide::Left ? x : x + extent.cx + gap;
    DrawIcon16(dc, icon_, iconX, middle - kIconSize / 2, disabled);
    if (side_ == IconSide::Left) textX = x + iconWidth + gap;
  }
  if (!text.empty()) {
    // The rectangle is exactly the measured extent, centred on middle; DT_NOCLIP lets the text
    // spill past it.
    RECT textRect{textX, middle - extent.cy / 2, textX + extent.cx, middle - extent.cy / 2 + extent.cy};
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_NOCLIP);
  }
  SelectObject(dc, oldFont);

  // The focus rectangle is drawn only on non-flat buttons and only when the system shows focus
  // cues, 2 pixels inside the frame.
  if ((item.itemState & ODS_FOCUS) && !flat_ && !(item.itemState & ODS_NOFOCUSRECT)) {
    RECT focus = rect;
    InflateRect(&focus, -2, -2);
    DrawFocusRect(dc, &focus);
  }
}
