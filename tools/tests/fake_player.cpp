// Stands in for a player: a window of the player's class in the desktop host,
// in a process of its own, as the uninstall tools meet it.
//
//   fake_player.exe                 ends on WM_DESTROY and exits with 7
//   fake_player.exe --preview       the same with the preview's window class
//   fake_player.exe --stay          takes WM_DESTROY and keeps running (a
//                                   player that does not get to end)
//   fake_player.exe --slow-end=NAME on WM_DESTROY sets the event "NAME taken",
//                                   then ends (exit code 7) only once the test
//                                   sets the event "NAME go" (a player that
//                                   takes a while to release its device)
// Exits with 2 when there is no desktop host to sit in.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "desktop/DesktopWindows.h"
#include "desktop/PlayerMessages.h"

namespace {

constexpr int kEndedOnRequest = 7;
// A test that never lets the player go must not leave it behind for long.
constexpr DWORD kSlowEndLimitMs = 300000;

struct Options {
  const wchar_t* windowClass = kPlayerClass;
  bool stay = false;
  std::wstring slowEnd;  // the events' name stem; empty: ends at once
};

Options g_options;

void SetNamedEvent(const std::wstring& name) {
  const HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str());
  if (!event) return;
  SetEvent(event);
  CloseHandle(event);
}

void WaitForNamedEvent(const std::wstring& name) {
  const HANDLE event = OpenEventW(SYNCHRONIZE, FALSE, name.c_str());
  if (!event) return;
  WaitForSingleObject(event, kSlowEndLimitMs);
  CloseHandle(event);
}

LRESULT CALLBACK PlayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    if (!g_options.slowEnd.empty()) SetNamedEvent(g_options.slowEnd + L" taken");
    if (!g_options.stay) PostQuitMessage(kEndedOnRequest);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

Options ReadOptions() {
  Options options;
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return options;
  const std::wstring slowEnd = L"--slow-end=";
  for (int i = 1; i < count; ++i) {
    const std::wstring argument = arguments[i];
    if (argument == L"--preview") options.windowClass = kPreviewClass;
    if (argument == L"--stay") options.stay = true;
    if (argument.starts_with(slowEnd)) options.slowEnd = argument.substr(slowEnd.size());
  }
  LocalFree(arguments);
  return options;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  g_options = ReadOptions();
  const HWND host = FindDesktopIconView();
  if (!host) return 2;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = PlayerProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = g_options.windowClass;
  if (!RegisterClassW(&windowClass)) return 3;
  if (!CreateWindowW(g_options.windowClass, g_options.windowClass, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, host,
                     nullptr, instance, nullptr))
    return 4;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  if (!g_options.slowEnd.empty()) WaitForNamedEvent(g_options.slowEnd + L" go");
  return static_cast<int>(message.wParam);
}
