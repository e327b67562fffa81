#include "ChosenFiles.h"

#include <windows.h>

#include "core/DocPictures.h"
#include "core/UserChosenFiles.h"
#include "mfc/App.h"
#include "mfc/Exception.h"

namespace {

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

// The file's bytes, or none with the reason in words that name the file:
// the system's reason in the framework's words, or that it holds nothing.
std::optional<QN_FileLink> ReadNoting(const std::wstring& path, std::wstring& refusal) {
  NoteFileChosenByUser(path);
  QN_FileLink file(path);
  if (const unsigned long error = file.ReadFromFile(); error != 0) {
    refusal = CFileException(CFileException::OsErrorToCause(error), error, path).GetErrorMessage();
    return std::nullopt;
  }
  if (file.Size() == 0) {
    refusal = Quoted(path) + L" is empty.";
    return std::nullopt;
  }
  return file;
}

// As the framework tells a document that failed to open.
void TellRefused(const std::wstring& refusal) {
  AfxMessageBox(L"Failed to open the file.\n" + refusal, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

std::optional<QN_FileLink> ReadChosenFile(const std::wstring& path) {
  std::wstring refusal;
  std::optional<QN_FileLink> file = ReadNoting(path, refusal);
  if (!file) TellRefused(refusal);
  return file;
}

bool IsReadableChosenPicture(const std::wstring& path) {
  std::wstring refusal;
  const std::optional<QN_FileLink> file = ReadNoting(path, refusal);
  if (file && !HoldsPicture(*file)) refusal = Quoted(path) + L" holds no picture that can be read.";
  if (refusal.empty()) return true;
  TellRefused(refusal);
  return false;
}
