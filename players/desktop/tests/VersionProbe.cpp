// Runs the players' version check and, on 5.x, their regional icon path, in a
// program of its own, so that a test can start it with another reported
// Windows version than its own.
//
//   desktop_version_probe version   exit code: the major version
//   desktop_version_probe apply     0 when the 5.x path put the shell's icons
//                                   over a player window, 2 when the version
//                                   is not 5.x, 3..5 on failures
//   desktop_version_probe restore   0 when the 5.x path gave the style back
#include <windows.h>

#include <cstring>

#include "desktop/DesktopWindows.h"
#include "desktop/OsVersion.h"
#include "desktop/RegionalIcons.h"

namespace {

HWND MakePlayerIn(HWND host) {
  RECT area{};
  GetClientRect(host, &area);
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, area.right,
                         area.bottom, host, nullptr, nullptr, nullptr);
}

int RunRegionalPath(bool apply) {
  if (CurrentIconLayerPath() != IconLayerPath::Regional) return 2;
  const HWND host = FindDesktopIconView();
  if (host == nullptr) return 3;
  const HWND player = MakePlayerIn(host);
  if (player == nullptr) return 4;
  bool done = true;
  if (apply)
    done = ShowIconsOverPlayer(player) && GetWindow(player, GW_HWNDNEXT) == nullptr;
  else
    RestoreShellIcons(player);
  DestroyWindow(player);
  return done ? 0 : 5;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 100;
  if (std::strcmp(argv[1], "version") == 0) return static_cast<int>(OsMajorVersion());
  if (std::strcmp(argv[1], "apply") == 0) return RunRegionalPath(true);
  if (std::strcmp(argv[1], "restore") == 0) return RunRegionalPath(false);
  return 100;
}
