// The running players and editor as the uninstall tools find and stop them:
// by the window classes the programs register. The desktop host is found with
// the players' own lookup (under Progman or under a WorkerW).
#pragma once

#include <windows.h>

// The editor's main frame.
inline constexpr wchar_t kEditorFrameClass[] = L"PlemoraWnd_class";

// How long the editor gets to answer its close request: long enough for the
// user to answer its question whether to save the project.
inline constexpr UINT kEditorCloseAnswerMs = 60000;
// How long an editor that agreed to close gets to end its process.
inline constexpr DWORD kEditorExitMs = 15000;

// What becomes of a player whose process still runs after the wait.
enum class PlayerStillRunning { Leave, Terminate };

// Ends every player window that is a child of `host` (a desktop player's
// preview, a desktop or a stand-alone player), as the players expect:
// WM_DESTROY sent to it, and waits (bounded) for its process to end, so that
// its files can be removed; a player still running then is left or terminated
// (it holds no unsaved work). Previews go first: an ending preview resumes
// the player it paused. False when there is no host or no player in it.
bool EndPlayersIn(HWND host, PlayerStillRunning stillRunning = PlayerStillRunning::Leave);

// Asks the editor to close (WM_CLOSE, waiting at most answerMs for its answer,
// so that it may ask to save first). False when it does not run.
bool AskEditorToClose(UINT answerMs = kEditorCloseAnswerMs);

// Asks the editor to close as above, waits at most exitMs for its process to
// end, and terminates the process (exit code 0) only when it still runs then.
// False when no editor runs.
bool CloseOrEndEditor(UINT answerMs = kEditorCloseAnswerMs, DWORD exitMs = kEditorExitMs);
