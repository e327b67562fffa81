/*
 * Sets up and restores the program-wide state that each parameter test touches, and moves bytes
 * through MFC archives over temporary files. The fixture saves the current dialog set first, then
 * installs an undo hook that counts refreshes and dialogs that fail the test when opened; its
 * destructor clears the undo stack and hooks and puts the saved dialogs back. The archive helpers
 * go through a temporary file because CArchive works over a CFile. The two Through variants wrap
 * that archive in QN_IOF_RW, so code written against QN_IOF_Virtual is checked on the archive
 * encoding.
 */
#include "ParamTestSupport.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "core/QN_IOF_ArchiveStream.h"
#include "mfc/Archive.h"
#include "mfc/File.h"

// savedDialogs_ is filled in the member initializer, before the body replaces TheParamDialogs, so
// it holds the caller's set and the destructor can restore it.
ParamTest::ParamTest() : savedDialogs_(TheParamDialogs()) {
  ClearUndoStack();
  // The hook captures this; the destructor empties the hooks so no hook outlives the fixture it
  // counts for.
  TheUndoStack().Hooks() = {[this] { ++refreshes; }};
  TheParamDialogs() = {
      [](unsigned long) -> std::optional<unsigned long> {
        ADD_FAILURE() << "colour dialog opened";
        return std::nullopt;
      },
      [](const FontDescription&) -> std::optional<FontDescription> {
        ADD_FAILURE() << "font dialog opened";
        return std::nullopt;
      },
      [](int) {
        ADD_FAILURE() << "file dialog opened";
        return qn_string();
      }};
  // A null mapping gives each test the default screen mapping; the destructor does the same so no
  // test leaks its own mapping.
  InstallScreenMapping(nullptr);
}

ParamTest::~ParamTest() {
  ClearUndoStack();
  TheUndoStack().Hooks() = {};
  TheParamDialogs() = savedDialogs_;
  InstallScreenMapping(nullptr);
}

Bytes ByteList(std::initializer_list<int> values) {
  Bytes bytes;
  for (int value : values) bytes.push_back(static_cast<std::byte>(value));
  return bytes;
}

void MemoryStream::Unsupported() { throw std::logic_error("the memory stream keeps numbers only"); }

namespace {

class TempPath {
 public:
  TempPath() {
    wchar_t folder[MAX_PATH];
    wchar_t file[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // With 0 as the unique number, GetTempFileNameW creates the empty file, which is why the
    // destructor always has a file to delete.
    GetTempFileNameW(folder, L"prm", 0, file);
    path_ = file;
  }
  ~TempPath() { DeleteFileW(path_.c_str()); }
  TempPath(const TempPath&) = delete;
  TempPath& operator=(const TempPath&) = delete;

  const wchar_t* c_str() const { return path_.c_str(); }

 private:
  std::wstring path_;
};

Bytes FileContents(const wchar_t* path) {
  CFile file(path, CFile::modeRead);
  Bytes bytes(static_cast<std::size_t>(file.GetLength()));
  // An empty file is not read, so bytes.data() is never passed for zero bytes.
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

}  // namespace

Bytes WrittenToArchive(const std::function<void(CArchive&)>& write) {
  TempPath path;
  {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    write(archive);
    // Close flushes the archive's buffer into the file; the enclosing scope then closes the file
    // before FileContents opens it again for reading.
    archive.Close();
  }
  return FileContents(path.c_str());
}

void ReadFromArchive(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
  TempPath path;
  {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    // The writing CFile is closed at the end of this scope, before the same path is reopened for
    // loading.
    if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }
  CFile file(path.c_str(), CFile::modeRead);
  CArchive archive(&file, CArchive::load);
  read(archive);
}

Bytes WrittenThroughArchive(const std::function<void(QN_IOF_Virtual&)>& write) {
  return WrittenToArchive([&](CArchive& archive) {
    // QN_IOF_RW adapts the archive to the QN_IOF_Virtual interface that write expects.
    QN_IOF_RW<CArchive> stream(&archive);
    write(stream);
  });
}

void ReadThroughArchive(const Bytes& bytes, const std::function<void(QN_IOF_Virtual&)>& read) {
  ReadFromArchive(bytes, [&](CArchive& archive) {
    QN_IOF_RW<CArchive> stream(&archive);
    read(stream);
  });
}
