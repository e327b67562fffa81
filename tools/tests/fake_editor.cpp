// Stands in for the editor: a top-level window of the editor frame's class.
//
//   fake_editor.exe                closes on WM_CLOSE and exits with 5
//   fake_editor.exe --keep-open    ignores WM_CLOSE (an editor whose user kept it)
//   fake_editor.exe --ask FILE     on WM_CLOSE asks "Save changes to FILE?" first;
//                                  Yes writes "saved" to FILE, Cancel keeps it open
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "RunningPrograms.h"

namespace {

constexpr int kClosedItself = 5;

enum class CloseBehaviour { Close, KeepOpen, Ask };

CloseBehaviour g_behaviour = CloseBehaviour::Close;
std::wstring g_project;

void Save() {
  const HANDLE file = CreateFileW(g_project.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, "saved", 5, &written, nullptr);
  CloseHandle(file);
}

LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      if (g_behaviour == CloseBehaviour::KeepOpen) return 0;
      if (g_behaviour == CloseBehaviour::Ask) {
        const std::wstring question = L"Save changes to " + g_project + L"?";
        const int answer = MessageBoxW(window, question.c_str(), L"Editor", MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        if (answer == IDCANCEL) return 0;
        if (answer == IDYES) Save();
      }
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(kClosedItself);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void ReadArguments() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return;
  if (count >= 2 && std::wstring(arguments[1]) == L"--keep-open") g_behaviour = CloseBehaviour::KeepOpen;
  if (count >= 3 && std::wstring(arguments[1]) == L"--ask") {
    g_behaviour = CloseBehaviour::Ask;
    g_project = arguments[2];
  }
  LocalFree(arguments);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  ReadArguments();
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = EditorProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kEditorFrameClass;
  if (!RegisterClassW(&windowClass)) return 2;
  if (!CreateWindowW(kEditorFrameClass, L"Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                     instance, nullptr))
    return 3;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
