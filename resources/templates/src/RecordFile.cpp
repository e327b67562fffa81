/*
 * Writes a file through the engine's archive stream. The data goes first into a sibling ".partial"
 * file, which is renamed to the target name only after the write returns. On any exception the
 * partial file is removed and the exception is rethrown.
 */
#include "RecordFile.h"

#include "core/QN_IOF_ArchiveStream.h"
#include "mfc/Archive.h"
#include "mfc/File.h"

namespace fs = std::filesystem;

namespace {

void WriteArchive(const fs::path& path, const std::function<void(QN_IOF_Virtual& stream)>& write) {
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  try {
    CArchive archive(&file, CArchive::store);
    QN_IOF_RW<CArchive> stream(&archive);
    write(stream);
    // The archive is closed before the file so that its buffered data reaches the file.
    archive.Close();
    file.Close();
  } catch (...) {
    // Abort closes the handle without raising a second exception while one is already in flight.
    file.Abort();
    throw;
  }
}

}  // namespace

void WriteThroughEngineStream(const fs::path& path, const std::function<void(QN_IOF_Virtual& stream)>& write) {
  fs::create_directories(path.parent_path());
  fs::path partial = path;
  partial += L".partial";
  try {
    WriteArchive(partial, write);
  } catch (...) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw;
  }
  fs::rename(partial, path);
}
