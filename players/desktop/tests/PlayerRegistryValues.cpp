/*
 * Reads and writes the players' settings under kPlayerSettingsKey in HKCU with plain registry
 * calls. StoredSettings and DeleteStoredSettings walk kPlayerSettingNames, so tests can snapshot
 * or clear exactly those values.
 */
#include "PlayerRegistryValues.h"

std::optional<DWORD> UserDword(const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  // RRF_RT_ANY admits every type, so the type and size are checked afterwards; a value longer than
  // four bytes makes the call itself fail.
  if (RegGetValueW(HKEY_CURRENT_USER, kPlayerSettingsKey, name, RRF_RT_ANY, &type, &value, &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value)
    return std::nullopt;
  return value;
}

void SetUserDword(const wchar_t* name, DWORD value) {
  RegSetKeyValueW(HKEY_CURRENT_USER, kPlayerSettingsKey, name, REG_DWORD, &value, sizeof value);
}

void SetUserString(const wchar_t* name, const std::wstring& text) {
  // The size counts the terminating null: an n-character text is (n + 1) * 2 bytes.
  RegSetKeyValueW(HKEY_CURRENT_USER, kPlayerSettingsKey, name, REG_SZ, text.c_str(),
                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

std::vector<std::optional<DWORD>> StoredSettings() {
  std::vector<std::optional<DWORD>> values;
  for (const wchar_t* name : kPlayerSettingNames) values.push_back(UserDword(name));
  return values;
}

void DeleteStoredSettings() {
  for (const wchar_t* name : kPlayerSettingNames) RegDeleteKeyValueW(HKEY_CURRENT_USER, kPlayerSettingsKey, name);
}
