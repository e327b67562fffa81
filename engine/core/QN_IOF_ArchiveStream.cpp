/*
 * Writes each value kind straight to the archive and reads strings and raw bytes from it, turning
 * each failure kind into the archive's own exception. Composite records nest: a file link writes
 * its id and module name, then its blob as size, bytes and name.
 */
#include "QN_IOF_ArchiveStream.h"

#include "ArchiveString.h"

void QN_IOF_RW<CArchive>::WriteFileLink(const ResourceFileLink& link) {
  WriteInt(link.resourceId);
  WriteString(link.moduleName);
  WriteBlob(link.blob);
}

void QN_IOF_RW<CArchive>::WriteBlob(const QN_FileLink& blob) {
  WriteInt(blob.Size());
  // An unloaded blob writes size 0 and no bytes, and its name still follows.
  archive_->Write(blob.Data(), static_cast<UINT>(blob.Size()));
  WriteString(blob.Name());
}

void QN_IOF_RW<CArchive>::WriteString(const qn_string& text) { WriteArchiveString(text, *archive_); }
void QN_IOF_RW<CArchive>::WriteInt64(const std::int64_t& value) { *archive_ << value; }
void QN_IOF_RW<CArchive>::WriteFloat(const float& value) { *archive_ << value; }
void QN_IOF_RW<CArchive>::WritePoint(const POINT& value) { *archive_ << value.x << value.y; }
void QN_IOF_RW<CArchive>::WriteInt(const int& value) { *archive_ << value; }
void QN_IOF_RW<CArchive>::WriteUInt(const unsigned int& value) { *archive_ << value; }
void QN_IOF_RW<CArchive>::WriteByte(const unsigned char& value) { *archive_ << value; }
// A bool is stored as one byte, 0 or 1.
void QN_IOF_RW<CArchive>::WriteBool(const bool& value) { *archive_ << static_cast<BYTE>(value ? 1 : 0); }
void QN_IOF_RW<CArchive>::WriteULong(const unsigned long& value) { *archive_ << value; }

void QN_IOF_RW<CArchive>::ReadString(qn_string& text) { ReadArchiveString(*archive_, text); }

void QN_IOF_RW<CArchive>::ReadBytes(void* target, std::size_t count) {
  // A zero count makes no archive call at all.
  if (count != 0) archive_->ReadExact(target, static_cast<UINT>(count));
}

std::uint64_t QN_IOF_RW<CArchive>::BytesRemaining() const { return archive_->GetRemainingLength(); }

void QN_IOF_RW<CArchive>::FailTruncated(const char*) const {
  // Truncation ends the load with an end-of-file archive exception.
  AfxThrowArchiveException(CArchiveException::endOfFile);
}

void QN_IOF_RW<CArchive>::FailMalformed(const char*) const {
  AfxThrowArchiveException(CArchiveException::genericException);
}

void QN_IOF_RW<CArchive>::FailOutOfMemory() const { AfxThrowMemoryException(); }
