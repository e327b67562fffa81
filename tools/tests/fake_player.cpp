// Stands in for a player: a window of the player's class in the desktop host,
// in a process of its own, as the uninstall tools meet it.
//
//   fake_player.exe                 ends on WM_DESTROY and exits with 7
//   fake_player.exe --stay          takes WM_DESTROY and keeps running (a
//                                   player that does not get to end)
// Exits with 2 when there is no desktop host to sit in.
#include <windows.h>

#include <string>

#include "desktop/DesktopWindows.h"
#include "desktop/PlayerMessages.h"

namespace {

constexpr int kEndedOnRequest = 7;

bool g_stay = false;

LRESULT CALLBACK PlayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    if (!g_stay) PostQuitMessage(kEndedOnRequest);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  g_stay = std::wstring(commandLine).find(L"--stay") != std::wstring::npos;
  const HWND host = FindDesktopIconView();
  if (!host) return 2;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = PlayerProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kPlayerClass;
  if (!RegisterClassW(&windowClass)) return 3;
  if (!CreateWindowW(kPlayerClass, kPlayerClass, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, host, nullptr, instance,
                     nullptr))
    return 4;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return static_cast<int>(message.wParam);
}
