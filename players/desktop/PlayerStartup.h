// The desktop player's program shell: the entry point with its handling of a
// player that already runs, the player window as a child of the desktop host,
// the start-up sequence, the frame timer and the window procedure.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The text after the program name of a command line, as the system passes it
// to WinMain: the program name (quoted or not) and the blanks after it are
// skipped; quotes inside the tail stay.
std::wstring_view CommandLineTail(std::wstring_view commandLine);

// The whole run of the program: 0 after a normal run, 1 when start-up failed.
int RunDesktopPlayer(HINSTANCE instance);

// Registers the window class (the preview's when the command-line path
// exists) and creates the player window over the whole desktop host; null
// when that fails.
HWND MakePlayerWindow(HINSTANCE instance, const std::wstring& commandLinePath);
// MakePlayerWindow, then StartPlayer.
bool CreatePlayerWindow(HINSTANCE instance, const std::wstring& commandLinePath);
bool StartPlayer(HWND window, const std::wstring& commandLinePath, HINSTANCE instance);
LRESULT CALLBACK PlayerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The shell's icon list view loses the regional style again (Windows 5.x);
// nothing on later versions.
void UndoDesktopStyles();
