// stopper: ends the running players (previews too) and the editor so that
// their files can be removed. It has no window of its own. Each is asked to
// close first (the editor may ask whether to save) and is ended only when it
// is still there after a bounded wait. The exit code is 1 whatever it found.
#include <windows.h>

#include "RunningPrograms.h"
#include "desktop/DesktopWindows.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  EndPlayersIn(FindDesktopIconView(), PlayerStillRunning::Terminate);
  CloseOrEndEditor();
  return 1;
}
