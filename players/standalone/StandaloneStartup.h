// The stand-alone player's program shell: the entry point, which closes any
// player that runs on the desktop and takes its place, the start-up that
// plays the project from the program's own resources, the window procedure and
// the message loop with its frame clock.
//
// The window class is the desktop player's normal one, `ZTRManager`: the
// players replace each other, and a desktop player's preview pauses and
// resumes this one as it does the desktop player.
#pragma once

#include <windows.h>

// The whole run: 0 after a normal run, 1 when start-up failed.
int RunStandalonePlayer(HINSTANCE instance);

// The start-up over the created player window; false at the first failure.
// An exception anywhere in it (a project that cannot be read among them) has
// been told to the user.
bool StartStandalonePlayer(HWND window, HINSTANCE instance);

LRESULT CALLBACK StandaloneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Arms timer 1 with the current frame period and puts the loop's next frame
// two periods ahead.
void StartFrameTimer(HWND window);
