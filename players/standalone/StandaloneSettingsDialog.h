// The stand-alone player's settings dialog 106: the desktop player's settings
// without the project, Open and Exit, its texts in the program's language, a
// horizontal volume slider (left silent, right full), and web pages from the
// program's own string table. Modeless; "Hide this window" hides it, the tray
// menu's "Settings..." shows it again.
#pragma once

#include <windows.h>

#include "desktop/PlayerUi.h"

// The dialog's controls that follow settings changed from the tray menu.
SettingsControlIds StandaloneSettingsControls();

// Makes the dialog (hidden) as PlayerUi().settingsDialog; null on failure.
HWND CreateStandaloneSettings();
// Shows the dialog, made first when there is none.
void ShowStandaloneSettings();

INT_PTR CALLBACK StandaloneSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
