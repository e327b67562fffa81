// stopper: ends a running desktop player and the editor so that their files
// can be removed. No window, no questions; the exit code is 1 whatever it
// found.
#include <windows.h>

#include "RunningPrograms.h"
#include "desktop/DesktopWindows.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  EndPlayerIn(FindDesktopIconView());
  TerminateEditor();
  return 1;
}
