// The 5.x way of showing the desktop icons over the player: the shell's icon
// list view, a sibling of the player window under the desktop host, draws only
// its icons (the regional list-view style) and the player window lies below it.
#pragma once

#include <windows.h>

// The shell's icon list view beside the player window: the `SysListView32`
// child of the player window's parent. Null when there is none.
HWND SiblingIconListView(HWND playerWindow);

// Gives the shell's icon list view the regional style and moves the player
// window to the bottom of its siblings. False when there is no list view.
bool ShowIconsOverPlayer(HWND playerWindow);

// Takes the regional style from the shell's icon list view again, so that the
// desktop looks as before once the player is paused or gone. Nothing happens
// when there is no list view.
void RestoreShellIcons(HWND playerWindow);
