// Stand-ins for the rest of a player in the tests of its settings, dialog and
// menu: a render host that records what the settings ask of it, and a player
// window that counts the WM_CLOSE messages that reach it and stays.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/PlayerUi.h"

class RecordingHost : public PlayerHost {
 public:
  std::optional<std::wstring> LoadProject(const std::wstring& path) override;
  void SetPicturePosition(int position) override { positions.push_back(position); }
  void SetVolume(int volume, bool mute) override { volumes.push_back({volume, mute}); }
  void SetIconFilter(int filter) override { filters.push_back(filter); }
  bool AreIconsVisible() const override { return iconsVisible; }
  void ToggleIcons() override { iconsVisible = !iconsVisible; }

  struct Volume {
    int volume;
    bool mute;
    bool operator==(const Volume&) const = default;
  };
  std::optional<std::wstring> loadFailure;  // what LoadProject answers
  std::vector<std::wstring> loaded;
  std::vector<int> positions;
  std::vector<Volume> volumes;
  std::vector<int> filters;
  bool iconsVisible = true;
};

// WM_CLOSE and WM_NULL messages that reached a window of
// MakeCountingPlayerWindow.
extern int closeRequests;
extern int nullMessages;
// A top-level window, or a child of parent when one is given.
HWND MakeCountingPlayerWindow(HWND parent = nullptr);

// Dispatches what is waiting in this thread's queue.
void PumpWaitingMessages();

// The player state that the settings, dialog and menu tests start from: a
// window of MakeCountingPlayerWindow as this program's player window, host as
// its render host and no close request counted. Null when the window cannot be
// made.
HWND StandInPlayerUi(PlayerHost& host);
// Ends it: the settings dialog and the window destroyed, their last messages
// dispatched and the player state empty again.
void EndStandInPlayerUi(HWND window);
