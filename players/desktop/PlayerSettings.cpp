/*
 * Keeps five DWORD player settings in a cache backed by the player's registry key. Get reads a
 * slot once through ReadOrDefault, Set clamps the value, caches it and writes it, and Forget
 * empties every slot so the next Get reads the key again; Settings() hands out the single
 * instance.
 */
#include "PlayerSettings.h"

#include <d3d9types.h>

#include <algorithm>

#include "PlayerRegistry.h"

namespace {

// In the order of PlayerSetting.
constexpr std::array<PlayerSettingSpec, 5> kSpecs = {{
    {L"\"PicPos\"", kFill, kFill},
    {L"\"Icon smoothing\"", 0, 1},
    {L"\"Sleep time\"", 1, 2},
    {L"\"Sound Volume\"", 100, 100},
    {L"\"Mute\"", 1, 1},
}};

std::size_t IndexOf(PlayerSetting setting) { return static_cast<std::size_t>(setting); }

DWORD ReadOrDefault(const PlayerSettingSpec& spec) {
  const auto stored = OpenPlayerKey().ReadDword(spec.valueName);
  // A value above the maximum falls back to the default and is not clamped: a stored Sleep time of
  // 5 reads as 1, not 2.
  return stored && *stored <= spec.maxValue ? *stored : spec.defaultValue;
}

}  // namespace

const PlayerSettingSpec& SpecOf(PlayerSetting setting) { return kSpecs[IndexOf(setting)]; }

DWORD PlayerSettings::Get(PlayerSetting setting) {
  auto& cached = cache_[IndexOf(setting)];
  // An empty optional, not zero, marks an unread slot, so a stored 0 is cached like any other
  // value.
  if (!cached) cached = ReadOrDefault(SpecOf(setting));
  return *cached;
}

void PlayerSettings::Set(PlayerSetting setting, DWORD value) {
  const auto& spec = SpecOf(setting);
  value = std::min(value, spec.maxValue);
  cache_[IndexOf(setting)] = value;
  OpenPlayerKey().WriteDword(spec.valueName, value);
}

void PlayerSettings::Forget() { cache_ = {}; }

PlayerSettings& Settings() {
  static PlayerSettings settings;
  return settings;
}

int IconFilterFor(bool smoothing) { return smoothing ? D3DTEXF_LINEAR : D3DTEXF_POINT; }

UINT FramePeriodFor(DWORD sleepTime) {
  // The value is clamped here too, so a value passed in directly stays in range: 7 gives s = 2 and
  // 5·2·5 + 10 = 60.
  const DWORD s = std::min<DWORD>(sleepTime, SpecOf(PlayerSetting::SleepTime).maxValue);
  return 5 * s * (s + 3) + 10;
}

UINT FramePeriod() { return FramePeriodFor(Settings().SleepTime()); }

std::optional<StartSettings> ReadStartSettings() {
  const RegistryKey key = OpenPlayerKey();
  if (!key) return std::nullopt;
  StartSettings start;
  start.projectPath = key.ReadString(kFilePathValue, kFilePathMaxBytes).value_or(L"");
  // When the value is absent, showDialog keeps its default of true; any nonzero DWORD counts as
  // true.
  if (const auto show = key.ReadDword(kShowDialogValue)) start.showDialog = *show != 0;
  return start;
}

void WriteProjectPath(const std::wstring& path) { OpenPlayerKey().WriteString(kFilePathValue, path); }

void WriteShowDialog(bool show) { OpenPlayerKey().WriteDword(kShowDialogValue, show ? 1 : 0); }
