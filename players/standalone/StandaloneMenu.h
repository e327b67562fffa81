// The stand-alone player's tray icon, its menu 102 in the program's language
// and the menu's commands (WM_COMMAND 40001..40016 to the player window).
#pragma once

#include <windows.h>

#include "desktop/TrayIcon.h"

inline constexpr WPARAM kFirstMenuCommand = 40001;
inline constexpr int kMenuCommandCount = 16;

// Positions in the menu's popup: "Settings...", "Icons", "Picture position",
// "Exit", a separator, "Get more wallpapers".
inline constexpr TrayMenuLayout kStandaloneTrayLayout{1, 2};

// The tray icon with its balloon in the program's language; added at start
// and on resume (there is no preview mode).
void AddStandaloneTrayIcon();

// Menu 102 in the program's language with the current choices checked.
TrayMenu StandaloneTrayMenu();
// The tray callback: the menu at the cursor on a left or right button release.
void ShowStandaloneTrayMenu(LPARAM mouseMessage);

// A WM_COMMAND's whole wParam; values without a command do nothing.
void OnPlayerMenuCommand(WPARAM command);
