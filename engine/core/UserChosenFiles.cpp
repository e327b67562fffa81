#include "UserChosenFiles.h"

#include <windows.h>

#include <set>
#include <string>

#include "ResourceLibrary.h"

namespace {

// The full path in upper case (the invariant mapping, as the file system
// compares names); empty when it has no full form.
std::wstring Normalised(std::wstring_view path) {
  if (path.empty()) return {};
  const std::wstring given(path);
  const DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(given.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return {};
  full.resize(length);
  std::wstring upper(full.size(), L'\0');
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, full.data(), static_cast<int>(full.size()), upper.data(),
                static_cast<int>(upper.size()), nullptr, nullptr, 0);
  return upper;
}

std::set<std::wstring>& ChosenFiles() {
  static std::set<std::wstring> files;
  return files;
}

}  // namespace

void NoteFileChosenByUser(std::wstring_view path) {
  std::wstring normalised = Normalised(path);
  if (!normalised.empty()) ChosenFiles().insert(std::move(normalised));
}

bool IsFileChosenByUser(std::wstring_view path) {
  const std::wstring normalised = Normalised(path);
  return !normalised.empty() && ChosenFiles().contains(normalised);
}

// A share, by its own name or through a mapped drive letter, is read only for
// the user's own choice (a folder they picked in the pattern browser, a file
// they opened): a name that only a project holds never makes the program reach
// out to a server.
bool MayReadNamedFile(std::wstring_view path) {
  return (IsPlainLocalFilePath(path) || IsPlainShareFilePath(path) || IsPlainNetworkDriveFilePath(path)) &&
         IsFileChosenByUser(path);
}
