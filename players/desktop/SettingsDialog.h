// The dialog shown at start: the settings dialog 111 in a normal run, the
// preview dialog 107 in preview mode. Both are modeless; the settings dialog
// is hidden, not destroyed, by "Hide this window" and shown again by the
// tray's "Configuration...".
#pragma once

#include <windows.h>

// Preview mode: the preview dialog. Otherwise the settings dialog when the
// show-dialog flag is set or force is true. The dialog becomes
// PlayerUi().settingsDialog and is shown.
void ShowStartDialog(bool force);

// Brings the settings dialog back, or makes it when there is none.
void ShowSettingsDialog();

// The control with that id in the settings dialog; null while there is none.
HWND GetSettingsControl(int id);

// The settings dialog that PlayerUi() holds, while it is a window.
HWND CurrentSettingsDialog();

// Each sets one control (PlayerUi().settingsControls) from the current state;
// nothing while no settings dialog exists or it has no such control.
void RefreshPicturePosition();  // combo 1023 = "PicPos"
void RefreshIconSmoothing();    // check box 1018 = icon smoothing
void RefreshDontShow();         // check box 1009 = not show-dialog
void RefreshProjectPath();      // text 1013 = project path
void RefreshIconsVisible();     // check box 1015 = icons visible
void RefreshMute();             // check box 1016 = muted

INT_PTR CALLBACK SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PreviewDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
