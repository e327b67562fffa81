// CFile over a Win32 file handle, as far as archives and file links use it:
// Open (read, write, create; share modes), Read, Write, GetLength, GetPosition,
// Seek, SeekToBegin, Close and Abort. Unbuffered, like the original: CArchive
// does the buffering.
//
// Failures of Read and Write throw CFileException; Open reports failure through
// its result (and the optional exception object it fills), the throwing
// constructor through a CFileException.
#pragma once

#include <windows.h>

#include <cstdint>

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

  // Close reports a failed close; Abort never throws.
  void Close();
  void Abort();

  bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }

  HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
