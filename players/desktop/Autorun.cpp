/*
 * Reads and writes this program's value under the current user's Run key through RegistryKey.
 * IsAutorunOn and SetAutorun both build the expected text from ProgramPath(), so a stored value
 * written for another path counts as off.
 */
#include "Autorun.h"

#include <windows.h>

#include "PlayerRegistry.h"
#include "core/ProgramPath.h"

namespace {

// A Run-key command line is far shorter than this; a longer value is not ours.
constexpr DWORD kRunTextMaxBytes = 2 * (MAX_PATH + 2) * sizeof(wchar_t);

}  // namespace

// For a path C:\Apps\player.exe this gives "C:\Apps\player.exe" with the quotes included.
std::wstring AutorunCommandFor(const std::wstring& programPath) { return L"\"" + programPath + L"\""; }

bool AutorunTextMatches(const std::wstring& stored, const std::wstring& programPath) {
  // An empty programPath never matches, so an empty stored value can't count as on. Otherwise the
  // comparison is exact and case-sensitive, against either the quoted or the bare form.
  return !programPath.empty() && (stored == AutorunCommandFor(programPath) || stored == programPath);
}

bool IsAutorunOn() {
  const RegistryKey key = RegistryKey::Open(kRunKeyPath, KEY_QUERY_VALUE);
  // Reading is capped at kRunTextMaxBytes, so an oversized value is not read as a match.
  const auto stored = key.ReadString(kAutorunValue, kRunTextMaxBytes);
  return stored && AutorunTextMatches(*stored, ProgramPath());
}

bool SetAutorun(bool on) {
  if (on) return RegistryKey::Create(kRunKeyPath).WriteString(kAutorunValue, AutorunCommandFor(ProgramPath()));
  const RegistryKey key = RegistryKey::Open(kRunKeyPath, KEY_SET_VALUE | KEY_QUERY_VALUE);
  // A value that is already absent also counts as success. Only a failure to open the key, or a
  // value that survives a failed delete, returns false.
  return key && (key.DeleteValue(kAutorunValue) || !key.HasValue(kAutorunValue));
}
