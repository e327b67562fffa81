/*
 * Answers layout questions about another process's windows with Win32 queries only. It collects a
 * dialog's visible descendants and reports, for one control, each ancestor client area it reaches
 * outside of and each visible earlier sibling (of it or of an ancestor) that overlaps it. It also
 * tells real buttons from group boxes and takes a snapshot of a page's check state and edit texts.
 * `Describe` and `RectText` format windows for failure messages.
 */
#include "ShownControls.h"

#include <commctrl.h>

#include "EditorProcessSupport.h"

namespace {

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// The client rectangle is mapped to screen coordinates so it can be compared with `GetWindowRect`
// results.
RECT ScreenClient(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Edges are inclusive, so a rectangle equal to `outer` counts as inside.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Right and bottom edges are exclusive, so rectangles that only touch along an edge share no pixel
// and do not overlap.
bool Overlap(const RECT& one, const RECT& other) {
  RECT both{};
  return IntersectRect(&both, &one, &other) != FALSE;
}

std::wstring RectText(const RECT& rect) {
  // Gives the position, then the size; for example, {10,20,110,70} gives "[10,20 100x50]".
  return L"[" + std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L" " +
         std::to_wstring(rect.right - rect.left) + L"x" + std::to_wstring(rect.bottom - rect.top) + L"]";
}

// Windows that come and go with the mouse are no part of the layout.
bool IsTransient(HWND window) { return ClassOf(window) == L"tooltips_class32"; }

// An up-down control shares its edge with the edit it is attached to.
bool AttachedTo(HWND control, HWND other) {
  // This only excuses an up-down control overlapping its own buddy. An edit checked on its own is
  // still reported as covered by its spin.
  return ClassOf(control) == UPDOWN_CLASSW && reinterpret_cast<HWND>(SendMessageW(control, UDM_GETBUDDY, 0, 0)) == other;
}

}  // namespace

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring Describe(HWND window) {
  std::wstring text = ClassOf(window) + L" " + std::to_wstring(GetDlgCtrlID(window));
  const std::wstring caption = WindowText(window);
  if (!caption.empty()) text += L" \"" + caption + L"\"";
  return text + L" " + RectText(ScreenRect(window));
}

// `EnumChildWindows` walks all descendants, not just direct children. `IsWindowVisible` is false
// under any hidden ancestor, so controls of hidden pages are left out.
std::vector<HWND> VisibleControls(HWND dialog) {
  std::vector<HWND> found;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM data) {
        if (IsWindowVisible(child)) reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// A window lies over another when it comes before it, or before one of the
// windows that hold it, in the z-order of their siblings.
std::vector<std::wstring> WhereCutOrCovered(HWND control) {
  std::vector<std::wstring> found;
  const RECT rect = ScreenRect(control);
  // Only the primary screen's size is used as the limit.
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (!Inside(rect, screen)) found.push_back(L"cut off by the screen");
  // Climbs from the control to the desktop. At each level it checks the holder's client area, then
  // every sibling before `held`, since `GW_HWNDPREV` walks toward the top of the z-order.
  for (HWND held = control; held && held != GetDesktopWindow(); held = GetAncestor(held, GA_PARENT)) {
    const HWND holder = GetAncestor(held, GA_PARENT);
    if (holder && holder != GetDesktopWindow() && !Inside(rect, ScreenClient(holder)))
      found.push_back(L"cut off by " + Describe(holder));
    for (HWND above = GetWindow(held, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV))
      if (IsWindowVisible(above) && !IsTransient(above) && Overlap(rect, ScreenRect(above)) &&
          !AttachedTo(control, above))
        found.push_back(L"covered by " + Describe(above));
  }
  return found;
}

bool IsClickable(HWND control) {
  if (ClassOf(control) != L"Button") return false;
  // `BS_TYPEMASK` keeps only the button-kind bits of the style, so flags such as alignment do not
  // change the answer.
  switch (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_GROUPBOX:
    case BS_USERBUTTON:
      return false;
    default:
      return true;
  }
}

std::vector<std::wstring> ShownState(HWND page, HWND control) {
  // The first entry is always the `BM_GETCHECK` result, whatever the control's class.
  std::vector<std::wstring> state{L"check " + std::to_wstring(SendMessageW(control, BM_GETCHECK, 0, 0))};
  for (HWND edit : VisibleControls(page))
    if (ClassOf(edit) == L"Edit") state.push_back(std::to_wstring(GetDlgCtrlID(edit)) + L" " + WindowText(edit));
  return state;
}
