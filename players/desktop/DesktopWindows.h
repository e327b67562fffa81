// The desktop's window tree as the players and the uninstall tools find it:
// the shell's desktop view (`SHELLDLL_DefView`) under the top-level `Progman`
// window, or under one of the top-level `WorkerW` windows when the shell has
// moved it there, and the shell's icon list view (`SysListView32`) inside it.
//
// Both windows are cached and looked up again once the cached handle no longer
// names a window of the expected class, so a restarted shell is found again.
#pragma once

#include <windows.h>

// The desktop host: the window the player's own window becomes a child of.
// Null when there is none.
HWND FindDesktopIconView();

// The shell's icon list view inside the desktop host. Null when there is no
// host or it holds no list view.
HWND FindDesktopListView();
