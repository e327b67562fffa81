/*
 * These setters write the value to Settings() first, then hand it to the running player only while
 * PlayerUi() has a host. The value is therefore stored even when no player exists yet. Most of
 * them then refresh the dialog control that shows the setting.
 */
#include "PlayerActions.h"

#include "PlayerSettings.h"
#include "PlayerUi.h"
#include "SettingsDialog.h"

void SetIconSmoothing(bool on) {
  Settings().Set(PlayerSetting::IconSmoothing, on ? 1 : 0);
  if (PlayerHost* host = PlayerUi().host) host->SetIconFilter(IconFilterFor(on));
  RefreshIconSmoothing();
}

void SetPicturePositionSetting(DWORD position) {
  Settings().Set(PlayerSetting::PicPos, position);
  // The host gets the position read back from Settings(), not the argument itself.
  if (PlayerHost* host = PlayerUi().host) host->SetPicturePosition(static_cast<int>(Settings().PicturePosition()));
  RefreshPicturePosition();
}

void SetMuted(bool muted) {
  Settings().Set(PlayerSetting::Mute, muted ? 1 : 0);
  // ApplyStoredVolume reads both mute and volume from the stored settings, so the order of storing
  // before applying matters.
  if (PlayerHost* host = PlayerUi().host) ApplyStoredVolume(*host);
  RefreshMute();
}

void SetSoundVolume(int volume) {
  // A negative volume is stored as 0; a value above 100 passes through unchanged.
  Settings().Set(PlayerSetting::SoundVolume, static_cast<DWORD>(volume < 0 ? 0 : volume));
  if (PlayerHost* host = PlayerUi().host) ApplyStoredVolume(*host);
}

void SetSleepTime(DWORD sleepTime) { Settings().Set(PlayerSetting::SleepTime, sleepTime); }

void ToggleDesktopIcons() {
  if (PlayerHost* host = PlayerUi().host) host->ToggleIcons();
  RefreshIconsVisible();
}

void SetShowDialogAtStart(bool show) {
  PlayerUi().showDialog = show;
  WriteShowDialog(show);
}

void ClosePlayer() {
  // Posted: the dialog or menu that asks must finish before the window goes.
  if (HWND window = PlayerUi().playerWindow) PostMessageW(window, WM_CLOSE, 0, 0);
}
