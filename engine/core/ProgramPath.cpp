/*
 * Asks Windows for the running module's path, growing the buffer until it fits, and derives the
 * folder from it.
 */
#include "ProgramPath.h"

#include <windows.h>

std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means the path was cut off.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // truncated: try a larger buffer
  }
}

std::wstring ProgramFolder() {
  const std::wstring path = ProgramPath();
  // With no separator, npos + 1 wraps to 0, so the folder is empty.
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}
