#include "RunningPrograms.h"

#include "desktop/PlayerMessages.h"

namespace {

// A player that no longer answers must not hold up the uninstallation.
constexpr UINT kPlayerAnswerMs = 5000;

}  // namespace

HWND FindProgmanDesktopView() {
  const HWND progman = FindWindowW(L"Progman", nullptr);
  return progman ? FindWindowExW(progman, nullptr, L"SHELLDLL_DefView", nullptr) : nullptr;
}

bool EndPlayerIn(HWND host) {
  if (!host) return false;
  const HWND player = FindWindowExW(host, nullptr, kPlayerClass, nullptr);
  if (!player) return false;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(player, WM_DESTROY, 0, 0, SMTO_ABORTIFHUNG, kPlayerAnswerMs, &ignored);
  return true;
}

bool AskEditorToClose() {
  const HWND editor = FindWindowW(kEditorFrameClass, nullptr);
  if (!editor) return false;
  SendMessageW(editor, WM_CLOSE, 0, 0);
  return true;
}

bool TerminateEditor() {
  const HWND editor = FindWindowW(kEditorFrameClass, nullptr);
  if (!editor) return false;
  DWORD processId = 0;
  GetWindowThreadProcessId(editor, &processId);
  if (processId == 0) return false;
  const HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_VM_OPERATION | PROCESS_VM_READ |
                                         PROCESS_VM_WRITE,
                                     FALSE, processId);
  if (!process) return false;
  const bool ended = TerminateProcess(process, 0) != FALSE;
  CloseHandle(process);
  return ended;
}
