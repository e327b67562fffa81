// The program state that the player's dialogs, tray icon and commands share.
// The start-up fills it before it shows the start dialog; the dialogs and the
// tray read and update it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "PlayerHost.h"

// The controls of the settings dialog that follow a setting changed from
// elsewhere (the tray menu, the other control of the same setting), by id;
// 0 where the dialog has no such control. The two players' dialogs give the
// same settings different ids.
struct SettingsControlIds {
  int picturePosition = 0;  // combo box: "PicPos"
  int iconSmoothing = 0;    // check box: icon smoothing
  int dontShow = 0;         // check box: not show-dialog
  int projectPath = 0;      // text: the project path
  int showIcons = 0;        // check box: icons visible
  int mute = 0;             // check box: muted
};

// The desktop player's settings dialog 111.
SettingsControlIds DesktopSettingsControls();

struct PlayerUiState {
  HINSTANCE instance = nullptr;  // holds the dialog, menu and icon resources
  HWND playerWindow = nullptr;
  HWND settingsDialog = nullptr;  // the modeless dialog shown at start, once made
  SettingsControlIds settingsControls = DesktopSettingsControls();
  PlayerHost* host = nullptr;
  std::wstring projectPath;  // the project that plays
  bool showDialog = true;    // "Show dialog"
  bool preview = false;      // started on a project path: preview dialog, no tray icon
};

PlayerUiState& PlayerUi();

// The stored volume and mute given to the host: after every project load,
// because loading leaves the music silent.
void ApplyStoredVolume(PlayerHost& host);
// Everything stored that the host applies at start: volume and mute, picture
// position, icon filter.
void ApplyStoredSettings(PlayerHost& host);

// A message box owned by the player window, caption "Brontalu", error icon.
void ShowPlayerError(const std::wstring& text);

// Runs a player's start-up. An exception from anywhere in it is told as a
// project that cannot be played is told (a project error's own text, any
// other kWrongFileFormatMessage) and fails the start-up, so that a player
// never ends without a word. A start-up that answers false has said why
// itself, or fails silently as its steps decide.
bool RunReportingStartUp(const std::function<bool()>& startUp);
