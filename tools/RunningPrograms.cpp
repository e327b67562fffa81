#include "RunningPrograms.h"

#include <vector>

#include "desktop/PlayerMessages.h"

namespace {

// A player that no longer answers must not hold up the uninstallation for
// long; but on a busy machine a player drawing its frames may take seconds to
// get to its messages, and a request it has not taken when the time runs out
// is dropped.
constexpr UINT kPlayerAnswerMs = 20000;
// How long an ended player gets to leave, its device and sound released.
constexpr DWORD kPlayerExitMs = 20000;

HWND FindEditor() { return FindWindowW(kEditorFrameClass, nullptr); }

DWORD ProcessOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

// Whether the process ended within the time; a process that cannot be watched
// counts as still running.
bool WaitForProcessEnd(DWORD processId, DWORD milliseconds) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  if (!process) return false;
  const bool ended = WaitForSingleObject(process, milliseconds) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

// Terminating needs no access to the process's memory: the handle asks for
// nothing else.
void TerminateProcessById(DWORD processId) {
  const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, processId);
  if (!process) return;
  TerminateProcess(process, 0);
  CloseHandle(process);
}

// The player windows in the host, previews first, each found before any is
// asked to end.
std::vector<HWND> PlayerWindowsIn(HWND host) {
  std::vector<HWND> players;
  for (const wchar_t* windowClass : {kPreviewClass, kPlayerClass}) {
    for (HWND player = FindWindowExW(host, nullptr, windowClass, nullptr); player;
         player = FindWindowExW(host, player, windowClass, nullptr))
      players.push_back(player);
  }
  return players;
}

void EndPlayer(HWND player, PlayerStillRunning stillRunning) {
  const DWORD processId = ProcessOf(player);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(player, WM_DESTROY, 0, 0, SMTO_NORMAL, kPlayerAnswerMs, &ignored);
  // Its files can be removed only once its process has ended.
  if (processId == 0 || processId == GetCurrentProcessId()) return;
  if (!WaitForProcessEnd(processId, kPlayerExitMs) && stillRunning == PlayerStillRunning::Terminate)
    TerminateProcessById(processId);
}

}  // namespace

bool EndPlayersIn(HWND host, PlayerStillRunning stillRunning) {
  if (!host) return false;
  const std::vector<HWND> players = PlayerWindowsIn(host);
  for (HWND player : players) EndPlayer(player, stillRunning);
  return !players.empty();
}

bool AskEditorToClose(UINT answerMs) {
  const HWND editor = FindEditor();
  if (!editor) return false;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(editor, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, answerMs, &ignored);
  return true;
}

bool CloseOrEndEditor(UINT answerMs, DWORD exitMs) {
  const HWND editor = FindEditor();
  if (!editor) return false;
  const DWORD processId = ProcessOf(editor);
  AskEditorToClose(answerMs);
  if (processId != 0 && !WaitForProcessEnd(processId, exitMs)) TerminateProcessById(processId);
  return true;
}
