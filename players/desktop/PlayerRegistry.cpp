/*
 * Wraps one HKEY under HKEY_CURRENT_USER. Create and Open return an owning key, or an empty one on
 * failure. Every reader and writer checks the handle first, so calls on an empty key give nothing
 * or false. A move leaves its source empty, so a handle is closed only by its last owner.
 */
#include "PlayerRegistry.h"

#include <vector>

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
  // On self-move the key would otherwise be closed and then kept as a dead handle.
  if (this != &other) {
    if (key_) RegCloseKey(key_);
    key_ = std::exchange(other.key_, nullptr);
  }
  return *this;
}

RegistryKey::~RegistryKey() {
  if (key_) RegCloseKey(key_);
}

RegistryKey RegistryKey::Create(const wchar_t* path) {
  HKEY key = nullptr;
  // Create asks for KEY_ALL_ACCESS, so it fails where that access is refused, whereas Open can ask
  // for less.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return {};
  return RegistryKey(key);
}

RegistryKey RegistryKey::Open(const wchar_t* path, REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, access, &key) != ERROR_SUCCESS) return {};
  return RegistryKey(key);
}

std::optional<DWORD> RegistryKey::ReadDword(const wchar_t* name) const {
  if (!key_) return std::nullopt;
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  // A value of another type, or with a size other than four bytes, counts as absent.
  if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value)
    return std::nullopt;
  return value;
}

bool RegistryKey::WriteDword(const wchar_t* name, DWORD value) const {
  return key_ && RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                sizeof value) == ERROR_SUCCESS;
}

std::optional<std::wstring> RegistryKey::ReadString(const wchar_t* name, DWORD maxBytes) const {
  if (!key_ || maxBytes < sizeof(wchar_t)) return std::nullopt;
  // One spare unit beyond the allowed bytes, so that a value filling the whole
  // allowance still ends in a null that this code put there itself.
  std::vector<wchar_t> buffer(maxBytes / sizeof(wchar_t) + 1, L'\0');
  DWORD type = 0;
  // The size passed in is maxBytes, not the buffer's size, so the spare unit is never written. A
  // longer value makes the query fail: maxBytes 520 gives 261 units, of which at most 260 can be
  // filled.
  DWORD size = maxBytes;
  if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return std::nullopt;
  // The size comes back in bytes actually stored, with any terminator included. Cutting at the
  // first null drops both the terminator and anything after an embedded null: "ab" stored as 6
  // bytes gives 3 units, then "ab".
  std::wstring text(buffer.data(), size / sizeof(wchar_t));
  if (const auto nul = text.find(L'\0'); nul != std::wstring::npos) text.resize(nul);
  return text;
}

bool RegistryKey::WriteString(const wchar_t* name, const std::wstring& text) const {
  // "abc" is written as 8 bytes, its three units and the null.
  const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return key_ && RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                bytes) == ERROR_SUCCESS;
}

bool RegistryKey::HasValue(const wchar_t* name) const {
  // Null type, data and size pointers ask only whether a value of that name exists, of any type.
  return key_ && RegQueryValueExW(key_, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool RegistryKey::DeleteValue(const wchar_t* name) const {
  return key_ && RegDeleteValueW(key_, name) == ERROR_SUCCESS;
}
