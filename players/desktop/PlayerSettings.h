// The settings of the desktop player kept under HKCU\Software\Kelvarin\Tamsique\.
//
// Five of them carry double quotes as part of their value names ("PicPos",
// "Icon smoothing", "Sleep time", "Sound Volume", "Mute" with the quotes); the
// editor and both players share those names, so they are spelled letter for
// letter. They are read lazily: the first use reads the registry, later uses
// the cache, and every change updates the cache and writes the DWORD. A value
// that is absent, not a DWORD or out of its range reads as the default, so a
// damaged value cannot stall the frame timer or invert the volume slider.
//
// "File_path" and "Show dialog" are read once at start (StartSettings).
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

enum class PlayerSetting { PicPos, IconSmoothing, SleepTime, SoundVolume, Mute };

struct PlayerSettingSpec {
  const wchar_t* valueName;
  DWORD defaultValue;
  DWORD maxValue;
};

const PlayerSettingSpec& SpecOf(PlayerSetting setting);

// Value names of the other player values.
inline constexpr wchar_t kFilePathValue[] = L"File_path";
inline constexpr wchar_t kShowDialogValue[] = L"Show dialog";
inline constexpr wchar_t kHelpUrlValue[] = L"help_url";
inline constexpr wchar_t kGalleryUrlValue[] = L"gallery_url";

// The project path is a path buffer of MAX_PATH UTF-16 units.
inline constexpr DWORD kFilePathMaxBytes = MAX_PATH * sizeof(wchar_t);

// Picture positions, as the scene's slides take them.
inline constexpr DWORD kStretch = 0;
inline constexpr DWORD kFit = 1;
inline constexpr DWORD kFill = 2;

class PlayerSettings {
 public:
  DWORD Get(PlayerSetting setting);
  // Values outside the setting's range are clamped before they are kept.
  void Set(PlayerSetting setting, DWORD value);
  // The next Get reads the registry again.
  void Forget();

  DWORD PicturePosition() { return Get(PlayerSetting::PicPos); }
  bool IconSmoothing() { return Get(PlayerSetting::IconSmoothing) != 0; }
  DWORD SleepTime() { return Get(PlayerSetting::SleepTime); }
  int SoundVolume() { return static_cast<int>(Get(PlayerSetting::SoundVolume)); }
  bool Muted() { return Get(PlayerSetting::Mute) != 0; }

 private:
  std::array<std::optional<DWORD>, 5> cache_;
};

// The one set of settings of the program.
PlayerSettings& Settings();

// The Direct3D texture filter of the icon layer: linear when smoothing is on,
// point otherwise.
int IconFilterFor(bool smoothing);

// The frame timer's period in milliseconds for the "Sleep time" setting s
// (0 High, 1 Normal, 2 Low): 5·s·(s + 3) + 10, that is 10, 30 or 60 ms.
UINT FramePeriodFor(DWORD sleepTime);
// The period for the stored setting; read at every tick, so a change applies
// at the next one.
UINT FramePeriod();

// The values read once at start.
struct StartSettings {
  std::wstring projectPath;  // "File_path", empty when absent
  bool showDialog = true;    // "Show dialog"
};
// Nothing when the key can neither be opened nor created: start-up then fails.
std::optional<StartSettings> ReadStartSettings();

// Stores the project path in "File_path" (REG_SZ with its terminating null).
void WriteProjectPath(const std::wstring& path);
// Stores the show-dialog flag in "Show dialog".
void WriteShowDialog(bool show);
