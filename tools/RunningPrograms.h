// The running desktop player and editor as the uninstall tools find and stop
// them: by the window classes the programs register.
#pragma once

#include <windows.h>

// The editor's main frame.
inline constexpr wchar_t kEditorFrameClass[] = L"PlemoraWnd_class";

// The shell's desktop view under the top-level Progman window only (the
// survey's lookup); null when there is none.
HWND FindProgmanDesktopView();

// Ends the player window (desktop or stand-alone player) that is a child of
// `host`, as the players expect: WM_DESTROY sent to it. False when there is
// no host or no player in it.
bool EndPlayerIn(HWND host);

// Asks the editor to close (WM_CLOSE, waiting for its answer, so that it may
// ask to save first). False when it does not run.
bool AskEditorToClose();

// Terminates the editor's process with exit code 0; it gets no chance to
// save. False when it does not run or cannot be ended.
bool TerminateEditor();
