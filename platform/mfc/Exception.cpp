#include "mfc/Exception.h"

#include <windows.h>

namespace {

std::string ArchiveCauseText(CArchiveException::Cause cause) {
  switch (cause) {
    case CArchiveException::readOnly: return "archive: write while loading";
    case CArchiveException::endOfFile: return "archive: unexpected end of file";
    case CArchiveException::writeOnly: return "archive: read while storing";
    case CArchiveException::genericException: return "archive: invalid data";
    case CArchiveException::none: break;
  }
  return "archive: error";
}

}  // namespace

CArchiveException::CArchiveException(Cause cause)
    : CException(ArchiveCauseText(cause)), m_cause(cause) {}

CFileException::CFileException(Cause cause, unsigned long osError)
    : CException("file: error " + std::to_string(static_cast<int>(cause)) + " (OS error " +
                 std::to_string(osError) + ")"),
      m_cause(cause),
      m_lOsError(osError) {}

CFileException::Cause CFileException::OsErrorToCause(unsigned long osError) {
  switch (osError) {
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return badPath;
    case ERROR_ACCESS_DENIED: return accessDenied;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
  }
}

CMemoryException::CMemoryException() : CException("out of memory") {}

void AfxThrowArchiveException(CArchiveException::Cause cause) { throw CArchiveException(cause); }

void AfxThrowFileException(CFileException::Cause cause, unsigned long osError) {
  throw CFileException(cause, osError);
}

void AfxThrowMemoryException() { throw CMemoryException(); }
