// The program state that the player's dialogs, tray icon and commands share.
// The start-up fills it before it shows the start dialog; the dialogs and the
// tray read and update it.
#pragma once

#include <windows.h>

#include <string>

#include "PlayerHost.h"

struct PlayerUiState {
  HINSTANCE instance = nullptr;  // holds the dialog, menu and icon resources
  HWND playerWindow = nullptr;
  HWND settingsDialog = nullptr;  // the modeless dialog shown at start, once made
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
