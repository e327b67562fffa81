// The changes that the settings dialog and the tray menu share: each stores
// the setting, hands it to the player and refreshes the dialog's control for
// it, so the two stay in step whichever the user touched.
#pragma once

#include <windows.h>

void SetIconSmoothing(bool on);
// 0 stretch, 1 fit, 2 fill.
void SetPicturePositionSetting(DWORD position);
void SetMuted(bool muted);
// 0..100.
void SetSoundVolume(int volume);
// 0 High, 1 Normal, 2 Low; the frame timer takes it at its next tick.
void SetSleepTime(DWORD sleepTime);
void ToggleDesktopIcons();
void SetShowDialogAtStart(bool show);
// Asks the player window to close, which ends the player (or the preview).
void ClosePlayer();
