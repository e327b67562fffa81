// The exceptions of files and archives, as far as the persistence code uses them:
// CException, CArchiveException (causes genericException, readOnly, endOfFile,
// writeOnly, badClass), CFileException (a cause and the OS error code),
// CMemoryException, and the AfxThrow... helpers.
//
// Unlike the originals these are thrown and caught by value (catch a const
// reference), so nothing has to be deleted by the handler and nothing leaks when
// a handler forgets to. Each carries a short what() for logs, and the name of
// the file it concerns when the thrower knew it (a handler that knows the file
// may fill it in); GetErrorMessage tells the user plainly what happened to
// which file.
//
// Not in the originals: CFileException::readOnly (a read-only file that a save
// would replace) and CArchiveException::notADocument (the data is no document
// of this program at all, where the other causes mean a damaged one).
#pragma once

#include <exception>
#include <string>

class CException : public std::exception {
 public:
  const char* what() const noexcept override { return message_.c_str(); }

  // One sentence for the user: what happened, naming the file: the one the
  // exception carries, else fileIfUnknown, else just "the file".
  std::wstring GetErrorMessage(const std::wstring& fileIfUnknown = {}) const;

  // The file the failure concerns; empty when not known.
  std::wstring m_strFileName;

 protected:
  CException(std::string message, std::wstring fileName)
      : m_strFileName(std::move(fileName)), message_(std::move(message)) {}

  // The sentence, with the file already put in words: `file` is its name in
  // double quotes or "the file", `fileAtStart` the same to begin a sentence.
  virtual std::wstring Describe(const std::wstring& file, const std::wstring& fileAtStart) const = 0;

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
    badClass = 6,   // a record of a class or version that the reader does not know
    notADocument = 100,  // the data does not begin as a document of this program does
  };

  explicit CArchiveException(Cause cause, std::wstring archiveName = {});

  Cause m_cause;

 protected:
  std::wstring Describe(const std::wstring& file, const std::wstring& fileAtStart) const override;
};

class CFileException : public CException {
 public:
  enum Cause {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
    readOnly = 100,  // a read-only file, which is never replaced
  };

  CFileException(Cause cause, unsigned long osError, std::wstring fileName = {});

  // The cause that a Win32 error code stands for.
  static Cause OsErrorToCause(unsigned long osError);

  Cause m_cause;
  unsigned long m_lOsError;

 protected:
  std::wstring Describe(const std::wstring& file, const std::wstring& fileAtStart) const override;
};

class CMemoryException : public CException {
 public:
  CMemoryException();

 protected:
  std::wstring Describe(const std::wstring& file, const std::wstring& fileAtStart) const override;
};

[[noreturn]] void AfxThrowArchiveException(CArchiveException::Cause cause, const std::wstring& archiveName = {});
[[noreturn]] void AfxThrowFileException(CFileException::Cause cause, unsigned long osError,
                                        const std::wstring& fileName = {});
[[noreturn]] void AfxThrowMemoryException();

// The message for any failure of a file's read or write: the exception's own
// for the framework's exceptions, else one that names the file and carries
// what() as the detail.
std::wstring FailureMessage(const std::exception& failure, const std::wstring& fileName);
