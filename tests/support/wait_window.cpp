// Waits for a window to show: the run command's and its tests' way of knowing
// that a program is ready, instead of sleeping for a guessed time.
//   wait_window CLASS SECONDS              a visible top-level window of CLASS
//   wait_window --desktop CLASS SECONDS    a visible window of CLASS in the desktop host
// Exit code 0 when it showed, 1 when the time ran out, 2 for wrong arguments.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "desktop/DesktopWindows.h"

namespace {

HWND FindVisible(const std::wstring& className, bool inDesktop) {
  HWND parent = nullptr;
  if (inDesktop && !(parent = FindDesktopIconView())) return nullptr;
  for (HWND window = FindWindowExW(parent, nullptr, className.c_str(), nullptr); window;
       window = FindWindowExW(parent, window, className.c_str(), nullptr))
    if (IsWindowVisible(window)) return window;
  return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool inDesktop = argc == 4 && std::wcscmp(argv[1], L"--desktop") == 0;
  if (argc != 3 && !inDesktop) {
    std::fputs("usage: wait_window [--desktop] CLASS SECONDS\n", stderr);
    return 2;
  }
  const std::wstring className = argv[argc - 2];
  const DWORD limit = static_cast<DWORD>(std::wcstoul(argv[argc - 1], nullptr, 10)) * 1000;
  const DWORD start = GetTickCount();
  while (!FindVisible(className, inDesktop)) {
    if (GetTickCount() - start > limit) return 1;
    Sleep(100);
  }
  return 0;
}
