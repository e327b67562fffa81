// The registry access of the players: one open key that closes itself, and the
// two value kinds the players keep (REG_DWORD and REG_SZ).
//
// Strings are written with their whole text and the terminating null, and read
// into a bounded buffer that always ends in a null, whatever the stored value
// holds (a REG_SZ need not be terminated, and may be longer than expected).
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

// HKEY_CURRENT_USER\<kPlayerKeyPath> holds every setting of the players and of
// the editor's publishing.
inline constexpr wchar_t kPlayerKeyPath[] = L"Software\\Kelvarin\\Tamsique\\";

class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  RegistryKey& operator=(RegistryKey&& other) noexcept;
  ~RegistryKey();

  // The key under HKEY_CURRENT_USER, created when missing, with all access.
  static RegistryKey Create(const wchar_t* path);
  // The key when it exists; an invalid key otherwise.
  static RegistryKey Open(const wchar_t* path, REGSAM access);

  explicit operator bool() const { return key_ != nullptr; }
  HKEY Get() const { return key_; }

  // A REG_DWORD of exactly four bytes; anything else counts as absent.
  std::optional<DWORD> ReadDword(const wchar_t* name) const;
  bool WriteDword(const wchar_t* name, DWORD value) const;

  // A REG_SZ read into at most maxBytes bytes (the terminator included);
  // absent, of another type or longer than that: nothing.
  std::optional<std::wstring> ReadString(const wchar_t* name, DWORD maxBytes) const;
  bool WriteString(const wchar_t* name, const std::wstring& text) const;

  bool HasValue(const wchar_t* name) const;
  bool DeleteValue(const wchar_t* name) const;

 private:
  explicit RegistryKey(HKEY key) : key_(key) {}
  HKEY key_ = nullptr;
};

inline RegistryKey OpenPlayerKey() { return RegistryKey::Create(kPlayerKeyPath); }
