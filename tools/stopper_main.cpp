// stopper: ends a running desktop player and the editor so that their files
// can be removed. It has no window of its own; the editor is asked to close
// first, so that it can ask whether to save, and is ended only when it is
// still there after that. The exit code is 1 whatever it found.
#include <windows.h>

#include "RunningPrograms.h"
#include "desktop/DesktopWindows.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  EndPlayerIn(FindDesktopIconView());
  CloseOrEndEditor();
  return 1;
}
