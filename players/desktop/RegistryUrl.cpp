/*
 * Opens in the browser the web address held in a named string value of the player's registry key.
 */
#include "RegistryUrl.h"

#include <windows.h>

#include "PlayerRegistry.h"
#include "ui/WebAddress.h"

namespace {

// The read limit in bytes: 260 UTF-16 units, terminator included.
constexpr DWORD kUrlMaxBytes = 520;

}  // namespace

bool OpenRegistryUrl(const wchar_t* valueName) {
  const RegistryKey key = RegistryKey::Open(kPlayerKeyPath, KEY_QUERY_VALUE);
  if (!key) return false;
  // A missing or unreadable value is passed on as an empty string.
  return OpenWebAddress(key.ReadString(valueName, kUrlMaxBytes).value_or(L""));
}
