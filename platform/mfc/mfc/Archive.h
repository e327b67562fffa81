// CArchive, as far as the persistence code uses it: an archive in load or store
// mode over a CFile, buffered; Read and Write of raw bytes; << and >> of the
// fixed-size number types (little-endian, as they lie in memory on x86);
// IsLoading, IsStoring, GetFile, Flush, Close and Abort. The string forms are in
// mfc/ArchiveString.h.
//
// As in the original: a write on a loading archive throws CArchiveException
// readOnly, a read on a storing archive writeOnly, and a >> that finds too few
// bytes endOfFile; Read itself returns a short count at the end of the data.
// The archive's own exceptions name its file.
//
// Differences, on purpose:
//  - GetRemainingLength() (not in the original) tells a loading archive how many
//    bytes are left, so that readers can check a length before they trust it.
//  - The destructor does not flush: a destructor cannot report a failed write,
//    so a storing archive must be ended with Close(); without it the buffered
//    tail is dropped, as with Abort().
//  - The default buffer is 64 KiB; reads and writes at least that large bypass
//    the buffer.
#pragma once

#include <windows.h>

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "mfc/Exception.h"
#include "mfc/File.h"

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1 };
  static constexpr UINT kDefaultBufferSize = 64 * 1024;

  CArchive(CFile* file, UINT mode, UINT bufferSize = kDefaultBufferSize);
  ~CArchive();

  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return mode_ == load; }
  bool IsStoring() const { return mode_ == store; }
  CFile* GetFile() const { return file_; }

  // Bytes read, fewer than count only at the end of the data.
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);

  // Loading only: bytes between the read position and the end of the file.
  ULONGLONG GetRemainingLength() const;

  void Flush();
  // Flushes a storing archive and detaches it from its file (the file stays open).
  void Close();
  // Detaches without flushing; never throws.
  void Abort();

  template <class T>
    requires std::is_arithmetic_v<T> && (!std::same_as<T, bool>)
  CArchive& operator<<(T value) {
    Write(&value, sizeof value);
    return *this;
  }

  template <class T>
    requires std::is_arithmetic_v<T> && (!std::same_as<T, bool>)
  CArchive& operator>>(T& value) {
    T read;
    ReadExact(&read, sizeof read);
    value = read;
    return *this;
  }

  // Reads exactly count bytes or throws endOfFile; on failure the bytes of the
  // target that were not reached are unchanged.
  void ReadExact(void* buffer, UINT count);

 private:
  void RequireLoading() const;
  void RequireStoring() const;
  void RequireOpen() const;
  // Throws the cause, naming the archive's file.
  [[noreturn]] void Fail(CArchiveException::Cause cause) const;
  UINT ReadFromFile(BYTE* target, UINT count);
  UINT Refill();
  void FlushBuffer();

  CFile* file_;
  UINT mode_;
  UINT bufferSize_;
  std::unique_ptr<BYTE[]> buffer_;
  UINT begin_ = 0;  // loading: next unread byte of the buffer
  UINT end_ = 0;    // loading: end of the valid bytes; storing: end of the pending bytes
  ULONGLONG filePosition_ = 0;  // where the file's own pointer is
  ULONGLONG fileLength_ = 0;    // loading only; the file does not change under a load
};
