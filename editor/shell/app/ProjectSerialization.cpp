/*
 * Reads and writes project data as a magic string followed by the scene root's body. Loading reads
 * the magic, classifies it, then either has the root read the body or hands the archive to the
 * given legacy reader. Storing always writes the current magic. The file helpers wrap these steps
 * in their own file and archive, one of them at a path in the temporary folder.
 */
#include "ProjectSerialization.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>

#include "LegacySlideShow.h"
#include "core/ProjectFile.h"
#include "mfc/ArchiveString.h"
#include "mfc/File.h"

namespace {

// The buffer of the archive over the temporary copy.
constexpr UINT kTempArchiveBuffer = 4096;

}  // namespace

ProjectFormat FormatOfMagic(const qn_string& magic) {
  if (magic == kProjectMagic) return ProjectFormat::kCurrent;
  // Only these two strings mean the oldest layout; every other non-current string, whatever its
  // text, is taken as the later record form.
  if (magic == L"KVE v 1.0.0" || magic == L"KVE v 2.0.0") return ProjectFormat::kOldest;
  return ProjectFormat::kLater;
}

// Data that does not even hold a string where the magic stands is no project.
ProjectFormat LoadProject(CArchive& archive, QN_SlideShow_Media& root, const LegacyProjectReader& legacy) {
  std::wstring magic;
  try {
    archive >> magic;
  } catch (const CArchiveException&) {
    AfxThrowArchiveException(CArchiveException::notADocument);
  }
  const ProjectFormat format = FormatOfMagic(magic);
  if (format == ProjectFormat::kCurrent) {
    root.SerializeBody(archive);
    return format;
  }
  if (!legacy) AfxThrowArchiveException(CArchiveException::genericException);
  legacy(format, archive, root);
  return format;
}

void ImportLegacyProject(ProjectFormat format, CArchive& archive, QN_SlideShow_Media& root) {
  const std::unique_ptr<SlideShowLight> legacy = CreateSlideShowLight();
  if (format == ProjectFormat::kOldest)
    legacy->ReadFirstLayout(archive);
  else
    legacy->ReadRecord(archive);
  root.AdoptLegacyShow(*legacy);
}

void StoreProject(CArchive& archive, QN_SlideShow_Media& root) {
  archive << std::wstring_view(kProjectMagic);
  root.SerializeBody(archive);
}

void SerializeProject(CArchive& archive, QN_SlideShow_Media& root, const LegacyProjectReader& legacy) {
  if (archive.IsStoring())
    StoreProject(archive, root);
  else
    LoadProject(archive, root, legacy);
}

// A folder longer than MAX_PATH gets a buffer of its size rather than a
// truncated path.
std::wstring TempProjectPath() {
  std::wstring folder(MAX_PATH, L'\0');
  // When the buffer is too small the call returns the size needed including the terminator: a
  // 300-character folder returns 301, the buffer grows to 301, the second call returns 300.
  DWORD length = GetTempPathW(MAX_PATH, folder.data());
  if (length > MAX_PATH) {
    folder.assign(length, L'\0');
    length = GetTempPathW(length, folder.data());
  }
  // Trims the terminator and spare capacity; a returned 0 leaves an empty folder, so the result is
  // just "temp.kve".
  folder.resize(std::min<std::size_t>(length, folder.size()));
  return folder + L"temp.kve";
}

void SaveProjectFile(const std::wstring& path, QN_SlideShow_Media& root) {
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  CArchive archive(&file, CArchive::store, kTempArchiveBuffer);
  StoreProject(archive, root);
  // The archive is closed before the file so its buffered bytes are written out first.
  archive.Close();
  file.Close();
}

void LoadProjectFile(const std::wstring& path, QN_SlideShow_Media& root) {
  CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  CArchive archive(&file, CArchive::load);
  // No legacy reader is passed, so an older project throws genericException here.
  LoadProject(archive, root);
  archive.Close();
}

std::wstring SaveTempProject(QN_SlideShow_Media& root) {
  const std::wstring path = TempProjectPath();
  SaveProjectFile(path, root);
  return path;
}
