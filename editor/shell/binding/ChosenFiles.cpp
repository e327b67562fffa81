#include "ChosenFiles.h"

#include <windows.h>

#include "core/DocPictures.h"
#include "core/UserChosenFiles.h"
#include "mfc/App.h"
#include "mfc/Exception.h"

namespace {

// The reason in the framework's own words, as its file exceptions give it.
std::wstring ReasonText(unsigned long osError) {
  const CFileException failure(CFileException::OsErrorToCause(osError), osError);
  std::wstring text;
  for (const char* c = failure.what(); *c; ++c) text += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  return text;
}

std::optional<QN_FileLink> ReadNoting(const std::wstring& path, unsigned long& error) {
  NoteFileChosenByUser(path);
  QN_FileLink file(path);
  error = file.ReadFromFile();
  if (error == 0 && file.Size() == 0) error = ERROR_INVALID_DATA;
  if (error != 0) return std::nullopt;
  return file;
}

}  // namespace

void TellFileFailure(const std::wstring& path, unsigned long osError) {
  AfxMessageBox(L"Failed to open file \"" + path + L"\".\n" + ReasonText(osError), MB_OK | MB_ICONEXCLAMATION);
}

std::optional<QN_FileLink> ReadChosenFile(const std::wstring& path) {
  unsigned long error = 0;
  std::optional<QN_FileLink> file = ReadNoting(path, error);
  if (!file) TellFileFailure(path, error);
  return file;
}

bool IsReadableChosenPicture(const std::wstring& path) {
  unsigned long error = 0;
  const std::optional<QN_FileLink> file = ReadNoting(path, error);
  if (file && !HoldsPicture(*file)) error = ERROR_INVALID_DATA;
  if (error != 0) TellFileFailure(path, error);
  return error == 0;
}
