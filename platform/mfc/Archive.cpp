/*
 * Buffers a CFile for one-way serialization: a loading archive reads ahead into a private buffer,
 * and a storing one gathers writes there until a flush or close. While loading, begin_ and end_
 * bound the unread bytes; while storing, end_ counts the pending ones. filePosition_ tracks the
 * file itself, so buffered bytes must be allowed for to find the caller's place. Reads, writes and
 * flushes first check that the archive is open and faces the right way.
 */
#include "mfc/Archive.h"

#include <algorithm>
#include <cstring>

CArchive::CArchive(CFile* file, UINT mode, UINT bufferSize)
    : file_(file),
      mode_(mode & load),
      bufferSize_(std::max<UINT>(bufferSize, 16)),
      buffer_(std::make_unique_for_overwrite<BYTE[]>(bufferSize_)) {
  RequireOpen();
  filePosition_ = file_->GetPosition();
  if (IsLoading()) fileLength_ = file_->GetLength();
}

CArchive::~CArchive() = default;

void CArchive::RequireOpen() const {
  if (!file_) AfxThrowArchiveException(CArchiveException::genericException);
}

void CArchive::RequireLoading() const {
  RequireOpen();
  if (!IsLoading()) Fail(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const {
  RequireOpen();
  if (!IsStoring()) Fail(CArchiveException::readOnly);
}

void CArchive::Fail(CArchiveException::Cause cause) const {
  AfxThrowArchiveException(cause, file_ ? file_->GetFilePath() : std::wstring());
}

// Loops because one file read may return less than asked; a zero return ends the loop, so the
// total can fall short of count.
UINT CArchive::ReadFromFile(BYTE* target, UINT count) {
  UINT total = 0;
  while (total < count) {
    const UINT got = file_->Read(target + total, count - total);
    if (got == 0) break;
    total += got;
  }
  filePosition_ += total;
  return total;
}

UINT CArchive::Refill() {
  begin_ = 0;
  end_ = ReadFromFile(buffer_.get(), bufferSize_);
  return end_;
}

UINT CArchive::Read(void* buffer, UINT count) {
  RequireLoading();
  if (count == 0) return 0;
  auto* target = static_cast<BYTE*>(buffer);
  // The buffered bytes go first: with 5 buffered and 20 asked, 5 are copied here and 15 are still
  // owed.
  UINT done = std::min(count, end_ - begin_);
  std::memcpy(target, buffer_.get() + begin_, done);
  begin_ += done;
  if (done == count) return done;
  // Large requests go straight to the file; small ones through one refill.
  if (count - done >= bufferSize_) return done + ReadFromFile(target + done, count - done);
  const UINT more = std::min(count - done, Refill());
  std::memcpy(target + done, buffer_.get(), more);
  begin_ = more;
  return done + more;
}

void CArchive::ReadExact(void* buffer, UINT count) {
  RequireLoading();
  if (GetRemainingLength() < count) Fail(CArchiveException::endOfFile);
  if (Read(buffer, count) != count) Fail(CArchiveException::endOfFile);
}

ULONGLONG CArchive::GetRemainingLength() const {
  RequireLoading();
  // Bytes still in the buffer were taken from the file but not yet by the caller, so they are
  // subtracted.
  const ULONGLONG position = filePosition_ - (end_ - begin_);
  return fileLength_ > position ? fileLength_ - position : 0;
}

void CArchive::Write(const void* buffer, UINT count) {
  RequireStoring();
  if (count == 0) return;
  const auto* source = static_cast<const BYTE*>(buffer);
  // Top the buffer up and send it whole, so that small values between large
  // blocks never cost a file write of their own.
  const UINT fits = std::min(count, bufferSize_ - end_);
  std::memcpy(buffer_.get() + end_, source, fits);
  end_ += fits;
  if (fits == count) return;
  FlushBuffer();
  source += fits;
  count -= fits;
  // With a 16-byte buffer holding 10 and 40 bytes to write, 6 fill it, it is flushed, and 34 go
  // straight to the file; with 20 to write, the last 14 stay buffered.
  if (count >= bufferSize_) {
    file_->Write(source, count);
    filePosition_ += count;
    return;
  }
  std::memcpy(buffer_.get(), source, count);
  end_ = count;
}

void CArchive::FlushBuffer() {
  if (end_ == 0) return;
  const UINT pending = end_;
  end_ = 0;
  file_->Write(buffer_.get(), pending);
  filePosition_ += pending;
}

void CArchive::Flush() {
  RequireOpen();
  if (IsStoring()) FlushBuffer();
}

void CArchive::Close() {
  if (!file_) return;
  if (IsStoring()) FlushBuffer();
  file_ = nullptr;
}

// Unlike Close, pending output is dropped, not written.
void CArchive::Abort() {
  file_ = nullptr;
  begin_ = end_ = 0;
}
