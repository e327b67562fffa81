// Stands in for the editor: a top-level window of the editor frame's class
// that runs until it is closed or its process is ended.
#include <windows.h>

#include "RunningPrograms.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kEditorFrameClass;
  if (!RegisterClassW(&windowClass)) return 2;
  if (!CreateWindowW(kEditorFrameClass, L"Editor", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, instance,
                     nullptr))
    return 3;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 4;
}
