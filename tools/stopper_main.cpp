// stopper: ends a running desktop player and the editor so that their files
// can be removed. It has no window of its own. Both are asked to close first
// (the editor may ask whether to save) and are ended only when they are still
// there after a bounded wait. The exit code is 1 whatever it found.
#include <windows.h>

#include "RunningPrograms.h"
#include "desktop/DesktopWindows.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  EndPlayerIn(FindDesktopIconView(), PlayerStillRunning::Terminate);
  CloseOrEndEditor();
  return 1;
}
