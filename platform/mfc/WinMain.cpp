// The program's entry point: the application object does the rest.
#include <windows.h>

#include "mfc/App.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
  // The wide command line without the program's own name.
  LPWSTR line = GetCommandLineW();
  bool quoted = false;
  while (*line && (quoted || (*line != L' ' && *line != L'\t'))) {
    if (*line == L'"') quoted = !quoted;
    ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return AfxWinMain(instance, line, cmdShow);
}
