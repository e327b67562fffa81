/*
 * Builds test copies of the stand-alone player. ExportPlayer copies the template over the target,
 * then StoreProject replaces or deletes one resource in the copy through a begin, update and end
 * resource transaction. EmbeddedProjectBytes reads that resource back by mapping the file as data.
 * The three constants name the resource on both sides, so the writer and the reader match only
 * while they share them.
 */
#include "ExportedPlayer.h"

#include <windows.h>

#include "core/ProgramPath.h"

namespace {

constexpr wchar_t kProjectType[] = L"KQB";
constexpr WORD kProjectId = 107;
constexpr WORD kProjectLanguage = 1033;

bool StoreProject(const std::wstring& target, const std::optional<ProjectBytes>& project) {
  HANDLE update = BeginUpdateResourceW(target.c_str(), FALSE);
  if (!update) return false;
  // Without data the resource is deleted.
  void* data = project ? const_cast<std::byte*>(project->data()) : nullptr;
  const DWORD size = project ? static_cast<DWORD>(project->size()) : 0;
  const bool stored =
      UpdateResourceW(update, kProjectType, MAKEINTRESOURCEW(kProjectId), kProjectLanguage, data, size) != FALSE;
  // Passing TRUE when UpdateResourceW failed discards the pending change, so the file keeps its
  // earlier resources. The result is true only if the update and the final write both succeeded.
  return EndUpdateResourceW(update, !stored) != FALSE && stored;
}

}  // namespace

std::wstring PlayerTemplatePath() { return ProgramFolder() + L"zuvex.exe"; }

bool ExportPlayer(const std::wstring& target, const std::optional<ProjectBytes>& project) {
  if (!CopyFileW(PlayerTemplatePath().c_str(), target.c_str(), FALSE)) return false;
  return StoreProject(target, project);
}

std::optional<ProjectBytes> EmbeddedProjectBytes(const std::wstring& program) {
  const HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return std::nullopt;
  std::optional<ProjectBytes> bytes;
  if (const HRSRC found = FindResourceExW(module, kProjectType, MAKEINTRESOURCEW(kProjectId), kProjectLanguage)) {
    const auto* data = static_cast<const std::byte*>(LockResource(LoadResource(module, found)));
    if (data) bytes = ProjectBytes(data, data + SizeofResource(module, found));
  }
  // The module is freed only after the bytes are copied into the vector, because the locked
  // pointer points into the mapped module.
  FreeLibrary(module);
  return bytes;
}

std::wstring ExportPath(const std::wstring& name) { return ProgramFolder() + name; }

void RemoveExport(const std::wstring& path) { DeleteFileW(path.c_str()); }
