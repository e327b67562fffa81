/*
 * Turns the framework's archive, file and memory exceptions into text: a short English cause for
 * what() and a sentence for the user that names the file. GetErrorMessage takes the exception's
 * own file name or the caller's, quotes it, and lets each class's Describe place it, with a
 * capitalized form for the start of a sentence. FailureMessage does the same for any standard
 * exception, falling back to its what() text. The AfxThrow functions only build and throw.
 */
#include "mfc/Exception.h"

#include <windows.h>

#include <cwctype>

namespace {

// Short internal causes handed to the CException constructor; none and any unlisted value get the
// generic one.
std::string ArchiveCauseText(CArchiveException::Cause cause) {
  switch (cause) {
    case CArchiveException::readOnly: return "archive: write while loading";
    case CArchiveException::endOfFile: return "archive: unexpected end of file";
    case CArchiveException::writeOnly: return "archive: read while storing";
    case CArchiveException::genericException: return "archive: invalid data";
    case CArchiveException::badClass: return "archive: unknown class";
    case CArchiveException::notADocument: return "archive: not a document";
    case CArchiveException::none: break;
  }
  return "archive: error";
}

std::string FileCauseText(CFileException::Cause cause, unsigned long osError) {
  // Gives the cause as its enum number beside the raw OS code, so cause 2 with code 5 reads "file:
  // error 2 (OS error 5)".
  return "file: error " + std::to_string(static_cast<int>(cause)) + " (OS error " + std::to_string(osError) + ")";
}

// The system's own words for an error code, without the line break it ends
// with; empty when it has none.
std::wstring SystemText(unsigned long osError) {
  // FormatMessageW allocates the buffer itself, so it must go back through LocalFree; length
  // counts characters without the terminator.
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, osError,
      0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (iswspace(text.back()) || text.back() == L'.')) text.pop_back();
  return text;
}

std::wstring Widened(const char* text) {
  std::wstring wide;
  // Each byte becomes the code point of the same value, which reads ASCII and Latin-1 text
  // correctly; a null pointer gives empty text.
  for (const char* c = text; c && *c; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  return wide;
}

}  // namespace

std::wstring CException::GetErrorMessage(const std::wstring& fileIfUnknown) const {
  // The exception's own file name wins over the caller's; with neither, the words "the file" stand
  // in for a name.
  const std::wstring& name = m_strFileName.empty() ? fileIfUnknown : m_strFileName;
  if (name.empty()) return Describe(L"the file", L"The file");
  const std::wstring quoted = L"\"" + name + L"\"";
  return Describe(quoted, quoted);
}

CArchiveException::CArchiveException(Cause cause, std::wstring archiveName)
    : CException(ArchiveCauseText(cause), std::move(archiveName)), m_cause(cause) {}

// Every way the data of a file can fail its reader is damage, but one: the
// data is no document of this program at all.
std::wstring CArchiveException::Describe(const std::wstring& file, const std::wstring& fileAtStart) const {
  // readOnly and writeOnly mean the archive was used in the wrong direction, a fault of the
  // program rather than damage to the file.
  switch (m_cause) {
    case notADocument: return fileAtStart + L" is not a document of this program.";
    case endOfFile: return fileAtStart + L" is damaged: it ends before all of its content.";
    case readOnly:
    case writeOnly: return L"An internal error of the program stopped the work on " + file + L".";
    case genericException:
    case badClass:
    case none: break;
  }
  return fileAtStart + L" is damaged: part of its content cannot be read.";
}

CFileException::CFileException(Cause cause, unsigned long osError, std::wstring fileName)
    : CException(FileCauseText(cause, osError), std::move(fileName)), m_cause(cause), m_lOsError(osError) {}

// Maps Win32 error codes to causes; any code not listed, zero included, becomes genericException,
// whose sentence then quotes the system's own words.
CFileException::Cause CFileException::OsErrorToCause(unsigned long osError) {
  switch (osError) {
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED: return accessDenied;
    case ERROR_WRITE_PROTECT: return readOnly;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_NOT_READY: return hardIO;
    default: return genericException;
  }
}

std::wstring CFileException::Describe(const std::wstring& file, const std::wstring& fileAtStart) const {
  switch (m_cause) {
    case fileNotFound: return fileAtStart + L" was not found: it may have been moved, renamed or deleted.";
    case badPath: return L"The folder of " + file + L" was not found.";
    case accessDenied: return L"Access to " + file + L" was denied.";
    case readOnly: return fileAtStart + L" is read-only.";
    case sharingViolation:
    case lockViolation: return fileAtStart + L" is in use by another program.";
    case diskFull: return L"The disk is full: " + file + L" could not be written whole.";
    case endOfFile: return fileAtStart + L" is damaged: it ends before all of its content.";
    case tooManyOpenFiles:
    case hardIO:
    case genericException:
    case none: break;
  }
  // Causes without a sentence of their own fall back to the system's text for the OS code when it
  // has one; code 0 adds nothing.
  const std::wstring system = m_lOsError ? SystemText(m_lOsError) : std::wstring();
  return L"An unexpected error occurred while accessing " + file + (system.empty() ? L"." : L": " + system + L".");
}

CMemoryException::CMemoryException() : CException("out of memory", {}) {}

// Uses file as given: a quoted name, or "the file" when there is no name.
std::wstring CMemoryException::Describe(const std::wstring& file, const std::wstring&) const {
  return L"There was not enough memory for " + file + L".";
}

void AfxThrowArchiveException(CArchiveException::Cause cause, const std::wstring& archiveName) {
  throw CArchiveException(cause, archiveName);
}

void AfxThrowFileException(CFileException::Cause cause, unsigned long osError, const std::wstring& fileName) {
  throw CFileException(cause, osError, fileName);
}

void AfxThrowMemoryException() { throw CMemoryException(); }

std::wstring FailureMessage(const std::exception& failure, const std::wstring& fileName) {
  // Framework exceptions describe themselves; any other exception only adds its what() text after
  // the file name.
  if (const auto* known = dynamic_cast<const CException*>(&failure)) return known->GetErrorMessage(fileName);
  const std::wstring named = fileName.empty() ? L"the file" : L"\"" + fileName + L"\"";
  const std::wstring detail = Widened(failure.what());
  return L"An unexpected error occurred while working on " + named + (detail.empty() ? L"." : L": " + detail + L".");
}
