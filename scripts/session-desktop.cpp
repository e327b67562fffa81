// Holds the Wine session's desktop for as long as the session runs
// (scripts/wine-session.sh builds and starts it; it has no window).
//
// Wine ends a desktop's shell process (explorer /desktop) a second after the
// last other program on that desktop has ended, and the next program that
// needs the desktop starts a new one. That shell process takes the standard
// error of the program that started it as its own and keeps it until the
// session ends: a test runner that reads a test's output to its end then
// waits for a test program that finished long ago. A program that stays on
// the desktop keeps its shell running; this one also makes sure that the shell
// runs, so that it is started from here, with no output of anyone's.
//
// Prints "ready" once the desktop has its shell, then waits until the session
// ends it.
#include <windows.h>

int wmain() {
  if (!GetDesktopWindow()) return 1;
  DWORD written = 0;
  if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "ready\n", 6, &written, nullptr)) return 1;
  Sleep(INFINITE);
  return 0;
}
