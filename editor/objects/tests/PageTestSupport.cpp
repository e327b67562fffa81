/*
 * Supports property-page tests by hosting pages in real windows and working their controls the way
 * a user would. PageParent opens a visible top-level frame with the common controls registered.
 * TestPagePanel is created inside it from a dialog template and keeps each added page together
 * with its tab button and icon. ChangeEveryControl walks a page's direct children and hands each
 * enabled one to a chain of typed probes; the first probe whose type matches acts on the control,
 * records what the bound parameter and the undo stack did, and then puts the old value back. The
 * undo stack is cleared before and after every probe, so each ControlChange counts only its own
 * steps.
 */
#include "PageTestSupport.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>

#include "ButtonMediaControls.h"
#include "ChoiceMediaControls.h"
#include "DragMediaControls.h"
#include "TextMediaControls.h"
#include "core/UndoStack.h"

PageParent::PageParent() {
  // ICC_WIN95_CLASSES covers the trackbar and the other common controls, so the pages' sliders can
  // be created from their templates.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  CreateEx(0, AfxFrameWndClass(), L"object pages", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 720, nullptr,
           nullptr);
}

TestPagePanel::TestPagePanel(PageParent& parent) {
  Create(kTestPanelTemplate, &parent);
  ShowWindow(SW_SHOW);
}

ObjPropSheet* TestPagePanel::AddPage(int tabButton, std::unique_ptr<ObjPropSheet> page, int icon) {
  // The page must already have its window, because only its HWND is registered with tabs. The four
  // members stay index-aligned: the i-th tab button, icon and page belong together, and the panel
  // keeps ownership of the returned page.
  tabs.RegisterPage(tabButton, page->m_hWnd);
  tabButtons.push_back(tabButton);
  icons.push_back(icon);
  pages.push_back(std::move(page));
  return pages.back().get();
}

std::vector<std::wstring> TestPagePanel::Titles() const {
  std::vector<std::wstring> titles;
  // Titles come back in the order the pages were added, one per page, each read from that page's
  // kPageTitleId control.
  for (const auto& page : pages) titles.push_back(page->GetDlgItemText(kPageTitleId));
  return titles;
}

void TypeInto(CWnd& page, int id, const std::wstring& text) {
  // A single-line edit sends EN_CHANGE to its parent when its text is set this way, so the page
  // reacts as it would to typing.
  SetWindowTextW(::GetDlgItem(page.m_hWnd, id), text.c_str());
}

std::wstring TextOf(CWnd& page, int id) { return page.GetDlgItemText(id); }

namespace {

std::vector<HWND> ChildrenOf(CWnd& page) {
  std::vector<HWND> children;
  // Only direct children are visited, in z-order; controls nested inside other children are never
  // seen.
  for (HWND child = GetWindow(page.m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  // A class name longer than 63 characters is cut short, and the zeroed buffer leaves an empty
  // name if the call fails.
  GetClassNameW(window, name, 64);
  return name;
}

template <class T>
bool KeepsHistory(MediaParamTB<T>& param) {
  // Only parameters that are also MediaParamT are expected to record an undo step; every other
  // MediaParamTB is expected to record none.
  return dynamic_cast<MediaParamT<T>*>(&param) != nullptr;
}

// Works control as a user would with act, then undoes it.
template <class Control>
bool Probe(CWnd* window, std::vector<ControlChange>& changes,
           const std::function<void(Control&, const typename Control::ParamType::ValueType&)>& act) {
  auto* control = dynamic_cast<Control*>(window);
  // Returning false for a window of another type, or for one with no bound parameter, lets
  // ProbeControl try the next type in its chain.
  if (!control || !control->Param()) return false;
  auto& param = *control->Param();
  const auto before = param.Value();
  // Because the stack is emptied first, its size after act is exactly the number of steps this one
  // change recorded.
  ClearUndoStack();
  act(*control, before);
  ControlChange change;
  change.id = GetDlgCtrlID(control->m_hWnd);
  change.changed = !(param.Value() == before);
  change.steps = TheUndoStack().Size();
  change.expectedSteps = KeepsHistory(param) ? 1 : 0;
  // Parameters without a history are set back directly, so restored checks both ways of returning
  // to the old value.
  if (change.expectedSteps) UndoLastStep();
  else param.SetValue(before, nullptr);
  change.restored = param.Value() == before;
  // Cleared again so this control's step, whether or not it was undone, never adds to the next
  // control's count.
  ClearUndoStack();
  changes.push_back(change);
  return true;
}

unsigned int NextInRange(const UINTEditMediaControl& edit, unsigned int value) {
  // Picks a neighbour that stays in the typed range: with range (0, 10), 10 gives 9 and 3 gives 4.
  // Without a range the pair is (0, 0), high > low fails, and the value always steps up.
  const auto [low, high] = edit.TypedRange().value_or(std::pair<int, int>{0, 0});
  if (high > low && static_cast<int>(value) >= high) return value - 1;
  return value + 1;
}

// A control's notification to its page, as the control sends it.
void NotifyPage(HWND control, WORD code) {
  // The control id goes in the low word of wParam, the code in the high word, and the control's
  // handle in lParam, as a real control sends them. This is needed because setting a selection by
  // message sends no notification.
  SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
               reinterpret_cast<LPARAM>(control));
}

void PressAt(HWND control, POINT point) {
  const LPARAM at = MAKELPARAM(point.x, point.y);
  // Down then up at the same client point, with no move between, reads as a single click at that
  // point.
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(control, WM_LBUTTONUP, 0, at);
}

bool ProbeControl(CWnd* window, std::vector<ControlChange>& changes) {
  using Text = std::wstring;
  // Each Probe returns false for a window of another type, so the || chain stops at the first type
  // that accepts the control; a control that matches several types is worked only as the first of
  // them.
  return Probe<UINTEditMediaControl>(window, changes,
                                     [](auto& edit, unsigned int value) {
                                       SetWindowTextW(edit.m_hWnd,
                                                      std::to_wstring(NextInRange(edit, value)).c_str());
                                     }) ||
         Probe<intEditMediaControl>(window, changes,
                                    [](auto& edit, int value) {
                                      SetWindowTextW(edit.m_hWnd, std::to_wstring(value + 1).c_str());
                                    }) ||
         Probe<VXEditMediaControl>(window, changes,
                                   [](auto& edit, const D3DXVECTOR3& value) {
                                     // Only the x component is typed, truncated to an int before
                                     // adding one: x = 2.7 is typed as "3".
                                     SetWindowTextW(edit.m_hWnd, std::to_wstring(static_cast<int>(value.x) + 1).c_str());
                                   }) ||
         Probe<VYEditMediaControl>(window, changes,
                                   [](auto& edit, const D3DXVECTOR3& value) {
                                     SetWindowTextW(edit.m_hWnd, std::to_wstring(static_cast<int>(value.y) + 1).c_str());
                                   }) ||
         Probe<EditMediaControl>(window, changes,
                                 [](auto& edit, const Text& value) { SetWindowTextW(edit.m_hWnd, (value + L"x").c_str()); }) ||
         Probe<SliderMediaControl>(window, changes,
                                   [](auto& slider, unsigned int) {
                                     const LRESULT position = SendMessageW(slider.m_hWnd, TBM_GETPOS, 0, 0);
                                     const LRESULT last = SendMessageW(slider.m_hWnd, TBM_GETRANGEMAX, 0, 0);
                                     // Moves one step toward the end that still has room: right
                                     // unless the thumb is already at the maximum, otherwise left.
                                     const WPARAM key = position < last ? VK_RIGHT : VK_LEFT;
                                     SendMessageW(slider.m_hWnd, WM_KEYDOWN, key, 0);
                                     SendMessageW(slider.m_hWnd, WM_KEYUP, key, 0);
                                   }) ||
         Probe<ComboBoxMediaCtrl>(window, changes,
                                  [](auto& combo, int value) {
                                    const auto count = static_cast<int>(SendMessageW(combo.m_hWnd, CB_GETCOUNT, 0, 0));
                                    // Selects the next item and wraps after the last one: value 2
                                    // in a list of 3 gives index 0. The count check keeps the
                                    // modulo from dividing by zero on an empty list.
                                    SendMessageW(combo.m_hWnd, CB_SETCURSEL, count ? (value + 1) % count : 0, 0);
                                    NotifyPage(combo.m_hWnd, CBN_SELCHANGE);
                                  }) ||
         Probe<CheckBoxMediaCtrl>(window, changes,
                                  [](auto& box, int) { SendMessageW(box.m_hWnd, BM_CLICK, 0, 0); }) ||
         Probe<SwitchButtonMediaCtrl>(window, changes,
                                      [](auto& button, int) { SendMessageW(button.m_hWnd, BM_CLICK, 0, 0); }) ||
         Probe<ArrowMediaCtrl>(window, changes, [](auto& arrow, unsigned int value) {
           RECT client{};
           GetClientRect(arrow.m_hWnd, &client);
           const int x = client.right / 2, y = client.bottom / 2;
           // Straight up gives 90 degrees, straight down 270.
           PressAt(arrow.m_hWnd, {x, value == 90 ? y + 8 : y - 8});
         });
}

bool IsUserControl(HWND window) {
  const std::wstring kind = ClassOf(window);
  // A static control counts only when it is owner-drawn; plain labels and pictures are left out.
  if (kind == L"Static") return (GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW;
  return kind == L"Edit" || kind == TRACKBAR_CLASSW || kind == L"ComboBox" || kind == L"Button" ||
         kind == L"ListBox";
}

}  // namespace

std::vector<ControlChange> ChangeEveryControl(CWnd& page) {
  std::vector<ControlChange> changes;
  for (HWND child : ChildrenOf(page))
    if (IsWindowEnabled(child)) ProbeControl(CWnd::FromHandlePermanent(child), changes);
  return changes;
}

std::vector<int> UnboundControls(CWnd& page) {
  std::vector<int> unbound;
  for (HWND child : ChildrenOf(page)) {
    if (!IsUserControl(child)) continue;
    // Any user-worked child without a MediaControl wrapper is reported by its dialog id.
    if (!dynamic_cast<MediaControl*>(CWnd::FromHandlePermanent(child))) unbound.push_back(GetDlgCtrlID(child));
  }
  return unbound;
}
