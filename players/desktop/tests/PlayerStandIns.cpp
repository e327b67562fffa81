/*
 * Records each path passed to LoadProject and answers with the preset loadFailure. It also makes a
 * small window whose procedure counts WM_NULL and swallows WM_CLOSE, so the window stays open.
 * StandInPlayerUi resets the shared player state and fills it with that window and the host.
 * EndStandInPlayerUi must follow, to destroy the windows, drain the queue and empty the state.
 */
#include "PlayerStandIns.h"

std::optional<std::wstring> RecordingHost::LoadProject(const std::wstring& path) {
  loaded.push_back(path);
  return loadFailure;
}

int closeRequests = 0;
int nullMessages = 0;

namespace {

LRESULT CALLBACK CountingPlayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    ++closeRequests;
    // Returning without calling DefWindowProcW keeps the window alive, because default handling of
    // WM_CLOSE destroys it.
    return 0;
  }
  if (message == WM_NULL) ++nullMessages;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND MakeCountingPlayerWindow(HWND parent) {
  // The static local registers the class once per process, and every later call reuses the same
  // atom.
  static const ATOM atom = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = CountingPlayerProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"CountingTestPlayer";
    return RegisterClassW(&windowClass);
  }();
  const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP;
  return CreateWindowExW(0, MAKEINTATOM(atom), L"", style, 0, 0, 10, 10, parent, nullptr, GetModuleHandleW(nullptr),
                         nullptr);
}

void PumpWaitingMessages() {
  for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

HWND StandInPlayerUi(PlayerHost& host) {
  HWND window = MakeCountingPlayerWindow();
  PlayerUi() = PlayerUiState{};
  PlayerUi().instance = GetModuleHandleW(nullptr);
  PlayerUi().playerWindow = window;
  PlayerUi().host = &host;
  // Resetting the counter makes each test count only the closes it causes.
  closeRequests = 0;
  return window;
}

void EndStandInPlayerUi(HWND window) {
  if (PlayerUi().settingsDialog) DestroyWindow(PlayerUi().settingsDialog);
  DestroyWindow(window);
  // Dispatching what destruction left queued before clearing the state lets those last messages
  // still see the player state.
  PumpWaitingMessages();
  PlayerUi() = PlayerUiState{};
}
