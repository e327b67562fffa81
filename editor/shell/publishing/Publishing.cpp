#include "Publishing.h"

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <vector>

#include "core/FileHandle.h"
#include "mfc/File.h"

namespace {

// The taskbar's "minimise all windows" command.
constexpr WPARAM kMinimizeAllCommand = 419;

// The whole file, or nothing when it is missing, empty, 4 GB or more, or
// cannot be read to its end.
std::vector<BYTE> ReadWholeFile(const std::wstring& path) {
  const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart >= 0x100000000LL)
    return {};
  std::vector<BYTE> bytes(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
      read != bytes.size())
    return {};
  return bytes;
}

}  // namespace

void MinimizeAllWindows() {
  if (const HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr))
    SendMessageW(taskbar, WM_COMMAND, kMinimizeAllCommand, 0);
}

void StartDesktopPlayer(const std::wstring& programFolder, const std::wstring& parameters) {
  const std::wstring player = programFolder + L"\\Brontalu.exe";
  ShellExecuteW(nullptr, L"open", player.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                programFolder.c_str(), SW_SHOWNORMAL);
}

std::wstring ExportTargetPath(const std::wstring& chosen) {
  return *PathFindExtensionW(chosen.c_str()) ? chosen : chosen + L".exe";
}

bool StoreFileAsResource(const std::wstring& target, unsigned id, const std::wstring& source) {
  if (GetFileAttributesW(source.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  // Read before the update begins: a source that cannot be stored must leave
  // the target exactly as it was.
  std::vector<BYTE> bytes = ReadWholeFile(source);
  if (bytes.empty()) return false;
  const HANDLE update = BeginUpdateResourceW(target.c_str(), FALSE);
  if (!update) return false;
  const bool stored = UpdateResourceW(update, kEmbeddedProjectType, MAKEINTRESOURCEW(id),
                                      static_cast<WORD>(kEmbeddedProjectLanguage), bytes.data(),
                                      static_cast<DWORD>(bytes.size())) != FALSE;
  // Discard the update when the resource could not be set, so that a failure
  // never rewrites the target.
  return EndUpdateResourceW(update, !stored) != FALSE && stored;
}

// What went wrong is said of the file the user knows: the template, or the
// player they named, never the new file beside it.
bool ExportStandalonePlayer(const std::wstring& programFolder, const std::wstring& project,
                            const std::wstring& target, std::wstring* failure) {
  const std::wstring playerTemplate = programFolder + L"\\zuvex.exe";
  auto fail = [&](const std::wstring& what) {
    if (failure) *failure = what;
    return false;
  };
  try {
    CFileReplacement player(target);
    if (!CopyFileW(playerTemplate.c_str(), player.TempPath().c_str(), FALSE)) {
      const DWORD error = GetLastError();
      return fail(CFileException(CFileException::OsErrorToCause(error), error, playerTemplate).GetErrorMessage());
    }
    if (!StoreFileAsResource(player.TempPath(), kEmbeddedProjectId, project))
      return fail(L"The project could not be stored in \"" + target + L"\".");
    player.Commit();
    return true;
  } catch (const CFileException& error) {
    return fail(error.GetErrorMessage(target));
  }
}
