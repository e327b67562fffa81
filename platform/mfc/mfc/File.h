// CFile over a Win32 file handle, as far as archives and file links use it:
// Open (read, write, create; share modes), Read, Write, GetLength, GetPosition,
// Seek, SeekToBegin, Close and Abort. Unbuffered, like the original: CArchive
// does the buffering.
//
// Failures of Read and Write throw CFileException; Open reports failure through
// its result (and the optional exception object it fills), the throwing
// constructor through a CFileException. Each names the file as it was opened.
//
// Not in the original: CFileReplacement, a new file written beside its target
// that takes the target's place only once it is complete.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "mfc/Exception.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeCreate = 0x1000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  CFile(LPCWSTR fileName, UINT openFlags);  // throws CFileException
  ~CFile();

  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // false when the file cannot be opened; the cause goes into *error if given.
  bool Open(LPCWSTR fileName, UINT openFlags, CFileException* error = nullptr);

  // Reads up to count bytes; fewer only at the end of the file.
  UINT Read(void* buffer, UINT count);
  // Writes all count bytes or throws.
  void Write(const void* buffer, UINT count);

  ULONGLONG GetLength() const;
  ULONGLONG GetPosition() const;
  ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }

  // Writes what the system still holds for the file to the disk.
  void Flush();
  // Close reports a failed close; Abort never throws.
  void Close();
  void Abort();

  bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
  // The name the file was last opened by.
  const std::wstring& GetFilePath() const { return m_strFileName; }

  HANDLE m_hFile = INVALID_HANDLE_VALUE;
  std::wstring m_strFileName;
};

// A file that replaces target only when it is whole. The new content goes to
// a temporary file in the target's folder (so that the replacement stays on
// one volume); Commit flushes it to the disk and only then puts it in the
// target's place, keeping the target's attributes, security and streams. Until
// then the target keeps its bytes, and a replacement that is never committed
// removes its temporary file.
class CFileReplacement {
 public:
  // Throws CFileException (naming the target) when the target is read-only
  // (readOnly) or a folder (accessDenied), or when its folder takes no new
  // file.
  explicit CFileReplacement(std::wstring target);
  ~CFileReplacement();

  CFileReplacement(const CFileReplacement&) = delete;
  CFileReplacement& operator=(const CFileReplacement&) = delete;

  // Where to write the new content (the file exists, empty).
  const std::wstring& TempPath() const { return temp_; }
  const std::wstring& Target() const { return target_; }

  // The temporary file (closed by its writer) becomes the target. Throws
  // CFileException; the target is then as it was.
  void Commit();

 private:
  bool TargetExists() const;
  void RequireRemovableTarget() const;

  std::wstring target_;
  std::wstring temp_;
  bool committed_ = false;
};

// The system's replacement of a file, through which every Commit goes: the
// one place where a replacement that fails after every check before it has
// passed can be brought about on purpose (a test puts a failing call here and
// the system's back afterwards).
using ReplaceFileCall = decltype(&::ReplaceFileW);
ReplaceFileCall& FileReplacementCall();
