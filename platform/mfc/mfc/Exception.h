// The exceptions of files and archives, as far as the persistence code uses them:
// CException, CArchiveException (causes genericException, readOnly, endOfFile,
// writeOnly), CFileException (a cause and the OS error code), CMemoryException,
// and the AfxThrow... helpers.
//
// Unlike the originals these are thrown and caught by value (catch a const
// reference), so nothing has to be deleted by the handler and nothing leaks when
// a handler forgets to. Each carries a readable what().
#pragma once

#include <exception>
#include <string>

class CException : public std::exception {
 public:
  const char* what() const noexcept override { return message_.c_str(); }

 protected:
  explicit CException(std::string message) : message_(std::move(message)) {}

 private:
  std::string message_;
};

class CArchiveException : public CException {
 public:
  // Numbered as the original so that causes can be shown or logged the same way.
  enum Cause {
    none = 0,
    genericException = 1,
    readOnly = 2,   // a write on an archive that is loading
    endOfFile = 3,  // the data ended before a value was complete
    writeOnly = 4,  // a read on an archive that is storing
  };

  explicit CArchiveException(Cause cause);

  Cause m_cause;
};

class CFileException : public CException {
 public:
  enum Cause {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    accessDenied = 5,
    sharingViolation = 11,
    diskFull = 13,
    endOfFile = 14,
  };

  CFileException(Cause cause, unsigned long osError);

  // The cause that a Win32 error code stands for.
  static Cause OsErrorToCause(unsigned long osError);

  Cause m_cause;
  unsigned long m_lOsError;
};

class CMemoryException : public CException {
 public:
  CMemoryException();
};

[[noreturn]] void AfxThrowArchiveException(CArchiveException::Cause cause);
[[noreturn]] void AfxThrowFileException(CFileException::Cause cause, unsigned long osError);
[[noreturn]] void AfxThrowMemoryException();
