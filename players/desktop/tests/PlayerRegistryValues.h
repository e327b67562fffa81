// The players' settings as the registry holds them, read and written through
// the registry API the way a user's machine keeps them (both players share the
// key).
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

inline constexpr wchar_t kPlayerSettingsKey[] = L"Software\\Kelvarin\\Tamsique\\";
// The values every player setting test starts without.
inline constexpr std::array kPlayerSettingNames = {L"\"PicPos\"", L"\"Icon smoothing\"", L"\"Sleep time\"",
                                                   L"\"Sound Volume\"", L"\"Mute\"", L"Show dialog"};

// A REG_DWORD value of the key; none when it is missing or of another type or size.
std::optional<DWORD> UserDword(const wchar_t* name);
void SetUserDword(const wchar_t* name, DWORD value);
void SetUserString(const wchar_t* name, const std::wstring& text);
// The values of kPlayerSettingNames, in that order.
std::vector<std::optional<DWORD>> StoredSettings();
void DeleteStoredSettings();
