/*
 * Holds the single UI state that the dialogs, the tray and the commands share. It also applies
 * stored settings to a host and reports start-up failures in a message box.
 */
#include "PlayerUi.h"

#include "BrontaluResources.h"
#include "OwnedModalBox.h"
#include "PlayerProject.h"
#include "PlayerSettings.h"

SettingsControlIds DesktopSettingsControls() {
  return {IDC_PICTURE_POSITION, IDC_ICON_SMOOTHING, IDC_DONT_SHOW, IDC_PROJECT_PATH, IDC_SHOW_ICONS, IDC_MUTE};
}

PlayerUiState& PlayerUi() {
  static PlayerUiState state;
  return state;
}

void ApplyStoredVolume(PlayerHost& host) { host.SetVolume(Settings().SoundVolume(), Settings().Muted()); }

void ApplyStoredSettings(PlayerHost& host) {
  ApplyStoredVolume(host);
  host.SetPicturePosition(static_cast<int>(Settings().PicturePosition()));
  host.SetIconFilter(IconFilterFor(Settings().IconSmoothing()));
}

void ShowPlayerError(const std::wstring& text) {
  const OwnedModalBox box(PlayerUi().playerWindow);
  MessageBoxW(box.Owner(), text.c_str(), L"Brontalu", MB_OK | MB_ICONERROR);
}

bool RunReportingStartUp(const std::function<bool()>& startUp) {
  try {
    // A true or false from startUp passes through unchanged; only exceptions are turned into a
    // message and false.
    return startUp();
  } catch (const QN_Error& error) {
    ShowPlayerError(error.Message());
  } catch (...) {
    ShowPlayerError(kWrongFileFormatMessage);
  }
  return false;
}
