#include "xctrl/XButtonXP.h"

#include "mfc/App.h"

namespace {

constexpr int kMargin = 4;  // between the edge, the icon and the text

COLORREF Mix(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
             (GetBValue(a) + GetBValue(b)) / 2);
}

SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return SIZE{0, 0};
  BITMAP bitmap{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
  SIZE size{bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return size;
}

}  // namespace

CXButtonXP::~CXButtonXP() { ReleaseOwnIcon(); }

bool CXButtonXP::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CButton::Create(caption, (style & ~BS_TYPEMASK) | BS_OWNERDRAW, rect, parent, id);
}

void CXButtonXP::PreSubclassWindow() {
  LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
  SetWindowLongPtrW(m_hWnd, GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW);
}

void CXButtonXP::ReleaseOwnIcon() {
  if (ownIcon_ && icon_) DestroyIcon(icon_);
  ownIcon_ = false;
  icon_ = nullptr;
}

CXButtonXP& CXButtonXP::SetIcon(UINT iconId, IconAlignment alignment) {
  HICON icon = iconId ? static_cast<HICON>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                                      0, 0, LR_DEFAULTCOLOR))
                      : nullptr;
  SetIcon(icon, alignment);
  ownIcon_ = icon != nullptr;
  return *this;
}

CXButtonXP& CXButtonXP::SetIcon(HICON icon, IconAlignment alignment) {
  ReleaseOwnIcon();
  icon_ = icon;
  iconSize_ = IconSize(icon);
  alignment_ = alignment;
  Redraw();
  return *this;
}

CXButtonXP& CXButtonXP::SetToolbarButton(bool flat) {
  flat_ = flat;
  Redraw();
  return *this;
}

CXButtonXP& CXButtonXP::SetCheck(bool pressed) {
  pressed_ = pressed;
  Redraw();
  return *this;
}

bool CXButtonXP::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CButton::OnChildNotify(message, wParam, lParam, result);
  DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
  *result = TRUE;
  return true;
}

LRESULT CXButtonXP::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDBLCLK:
      // An owner-drawn button would report a quick second click as a double
      // click; a push button takes it as one more click.
      return DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
    case WM_MOUSEMOVE:
      if (!hot_) {
        hot_ = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        TrackMouseEvent(&track);
        Redraw();
      }
      break;
    case WM_MOUSELEAVE:
      hot_ = false;
      Redraw();
      break;
    default:
      break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

void CXButtonXP::DrawFace(HDC dc, const RECT& rect, bool down) const {
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  if (pressed_) face = Mix(face, GetSysColor(COLOR_BTNHIGHLIGHT));
  HBRUSH brush = CreateSolidBrush(face);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  RECT edge = rect;
  if (!flat_)
    DrawEdge(dc, &edge, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  else if (down)
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
  else if (hot_)
    DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
}

void CXButtonXP::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool down = (item.itemState & ODS_SELECTED) != 0 || pressed_;
  DrawFace(dc, item.rcItem, down);

  RECT content = item.rcItem;
  InflateRect(&content, -kMargin, -kMargin);
  if (down) OffsetRect(&content, 1, 1);
  if (icon_) {
    int x = alignment_ == iconLeft ? content.left : content.right - iconSize_.cx;
    int y = (content.top + content.bottom - iconSize_.cy) / 2;
    DrawState(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon_), 0, x, y, iconSize_.cx, iconSize_.cy,
              DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
    if (alignment_ == iconLeft)
      content.left += iconSize_.cx + kMargin;
    else
      content.right -= iconSize_.cx + kMargin;
  }

  std::wstring text = GetWindowText();
  if (!text.empty()) {
    HGDIOBJ oldFont = SelectObject(dc, GetFont() ? static_cast<HGDIOBJ>(GetFont()) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &content, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
  }
  if ((item.itemState & ODS_FOCUS) && !flat_) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}
