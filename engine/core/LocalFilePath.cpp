// IsPlainLocalFilePath, IsPlainShareFilePath and IsPlainNetworkDriveFilePath
// (ResourceLibrary.h): the file half of the rule on what names may open.
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ResourceLibrary.h"

namespace {

// Longest path the wide file functions take at all.
constexpr std::size_t kMaxPathLength = 32767;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Characters that no file name holds: wildcards, redirection, quotes and
// controls. '?' also keeps out the "\??\" object-manager form.
bool HasForbiddenCharacter(std::wstring_view path) {
  constexpr std::wstring_view kForbidden = L"<>\"|?*";
  return std::ranges::any_of(path, [&](wchar_t c) { return c < 0x20 || kForbidden.find(c) != kForbidden.npos; });
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
             CSTR_EQUAL;
}

// Windows maps these names to devices in any folder and with any extension
// ("C:\pictures\con.png" is the console); the superscript digits count too.
bool IsReservedDeviceName(std::wstring_view component) {
  std::wstring_view base = component.substr(0, component.find(L'.'));
  while (!base.empty() && base.back() == L' ') base.remove_suffix(1);
  static constexpr std::array<std::wstring_view, 7> kNames = {L"CON",    L"PRN",     L"AUX",   L"NUL",
                                                              L"CONIN$", L"CONOUT$", L"CLOCK$"};
  if (std::ranges::any_of(kNames, [&](std::wstring_view name) { return SameIgnoringCase(base, name); })) return true;
  if (base.size() != 4) return false;
  const bool port = SameIgnoringCase(base.substr(0, 3), L"COM") || SameIgnoringCase(base.substr(0, 3), L"LPT");
  const wchar_t digit = base[3];
  return port && ((digit >= L'0' && digit <= L'9') || digit == L'\x00B9' || digit == L'\x00B2' || digit == L'\x00B3');
}

// The parts of path between its separators, empty ones included.
std::vector<std::wstring_view> PathComponents(std::wstring_view path) {
  std::vector<std::wstring_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto end = std::find_if(path.begin() + static_cast<std::ptrdiff_t>(start), path.end(), IsSeparator);
    const auto length = static_cast<std::size_t>(end - path.begin()) - start;
    parts.push_back(path.substr(start, length));
    start += length + 1;
  }
  return parts;
}

bool HasReservedComponent(std::wstring_view path) {
  return std::ranges::any_of(PathComponents(path), IsReservedDeviceName);
}

enum class DriveKind { kNone, kLocal, kNetwork };

// What the drive of an "X:\..." path is: none for any other form, a drive that
// does not exist or one the system cannot tell.
DriveKind DriveKindOf(std::wstring_view path) {
  if (path.size() < 3 || !IsAsciiLetter(path[0]) || path[1] != L':' || !IsSeparator(path[2])) return DriveKind::kNone;
  const std::wstring root{path[0], L':', L'\\'};
  switch (GetDriveTypeW(root.c_str())) {
    case DRIVE_NO_ROOT_DIR:
    case DRIVE_UNKNOWN:
      return DriveKind::kNone;
    case DRIVE_REMOTE:
      return DriveKind::kNetwork;
    default:
      return DriveKind::kLocal;
  }
}

bool IsPlainDriveAbsolute(std::wstring_view path, DriveKind kind) {
  // A colon anywhere but after the drive letter names a stream or a device.
  if (path.find(L':', 2) != std::wstring_view::npos) return false;
  return DriveKindOf(path) == kind && !HasReservedComponent(path.substr(3));
}

std::wstring FullPathOf(std::wstring_view relative) {
  const std::wstring text(relative);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(text.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return {};
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

}  // namespace

bool IsPlainLocalFilePath(std::wstring_view path) {
  if (path.empty() || path.size() >= kMaxPathLength || HasForbiddenCharacter(path)) return false;
  // Two leading separators: a UNC share, "\\?\" or "\\.\" in any spelling.
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return false;
  if (path.size() >= 2 && path[1] == L':') return IsAsciiLetter(path[0]) && IsPlainDriveAbsolute(path, DriveKind::kLocal);
  if (path.find(L':') != std::wstring_view::npos || HasReservedComponent(path)) return false;
  // A relative or rooted path is plain only where it leads: the current folder
  // may itself be a share.
  return IsPlainDriveAbsolute(FullPathOf(path), DriveKind::kLocal);
}

bool IsPlainShareFilePath(std::wstring_view path) {
  if (path.size() < 2 || path.size() >= kMaxPathLength || HasForbiddenCharacter(path)) return false;
  if (!IsSeparator(path[0]) || !IsSeparator(path[1])) return false;
  // A colon names a stream or a device.
  if (path.find(L':') != std::wstring_view::npos) return false;
  const std::vector<std::wstring_view> parts = PathComponents(path.substr(2));
  if (std::ranges::any_of(parts, IsReservedDeviceName)) return false;
  // Server, share and a file below them, none of them empty; a server "."
  // is the device form, and the pipe and mailslot shares are no folders.
  if (parts.size() < 3 || std::ranges::any_of(parts, [](std::wstring_view part) { return part.empty(); }))
    return false;
  const auto isDots = [](std::wstring_view part) { return part == L"." || part == L".."; };
  return !isDots(parts[0]) && !isDots(parts[1]) && !SameIgnoringCase(parts[1], L"pipe") &&
         !SameIgnoringCase(parts[1], L"mailslot");
}

bool IsPlainNetworkDriveFilePath(std::wstring_view path) {
  if (path.size() >= kMaxPathLength || HasForbiddenCharacter(path)) return false;
  return IsPlainDriveAbsolute(path, DriveKind::kNetwork);
}
