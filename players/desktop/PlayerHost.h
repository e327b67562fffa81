// What the settings dialog, the tray menu and the Open command need from the
// rest of the player: the render host (project, picture position, volume, icon
// filter) and the icon layer (icon visibility). The start-up implements it over
// DesktopPlayer and QN_Desktop and hands it to PlayerUi().
#pragma once

#include <optional>
#include <string>

// The text shown for a project that fails to load with anything but the
// project reader's own error.
inline constexpr wchar_t kWrongFileFormatMessage[] = L"Cannot open file: Wrong file format.";

class PlayerHost {
 public:
  virtual ~PlayerHost() = default;

  // Replaces the playing project by the one at path. Nothing when it now
  // plays; otherwise the text to show (the project error's own message, or
  // kWrongFileFormatMessage), and the current project stays.
  virtual std::optional<std::wstring> LoadProject(const std::wstring& path) = 0;
  // 0 stretch, 1 fit, 2 fill; stored in the player and set on every slide.
  virtual void SetPicturePosition(int position) = 0;
  // Music and sound volume 0..100.
  virtual void SetVolume(int volume, bool mute) = 0;
  // The Direct3D filter of the icon layer (D3DTEXF_POINT or D3DTEXF_LINEAR).
  virtual void SetIconFilter(int filter) = 0;
  virtual bool AreIconsVisible() const = 0;
  virtual void ToggleIcons() = 0;
};
