/*
 * Makes a visible 800x700 top-level host whose command handler stores each WPARAM it receives in
 * `commands` and reports it handled. `PanelTest` loads the common control classes and empties the
 * shared undo stack both before and after each test, so steps from one test never reach the next.
 * The free helpers each find one dialog item by id and query or click it with a plain Win32 call.
 */
#include "PanelTestSupport.h"

#include <windows.h>

#include <commctrl.h>

#include "core/UndoStack.h"

PanelHost::PanelHost() {
  CreateEx(0, AfxFrameWndClass(), L"panel test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 700, nullptr, nullptr);
}

bool PanelHost::OnCommandMessage(WPARAM wParam, LPARAM /*lParam*/) {
  commands.push_back(wParam);
  return true;
}

PanelTest::PanelTest() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  TheUndoStack().Clear();
}

PanelTest::~PanelTest() { TheUndoStack().Clear(); }

void ClickItem(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

std::wstring ItemText(HWND dialog, int id) {
  wchar_t text[256] = {};
  GetWindowTextW(GetDlgItem(dialog, id), text, 256);
  return text;
}

bool ItemVisible(HWND dialog, int id) { return (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }

bool ItemEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

RECT ItemRect(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  // `GetWindowRect` gives screen coordinates; mapping its two corners as two POINTs moves both
  // into the dialog's client coordinates.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::pair<int, int> SpinRange(HWND dialog, int id) {
  int low = 0, high = 0;
  SendMessageW(GetDlgItem(dialog, id), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  return {low, high};
}
