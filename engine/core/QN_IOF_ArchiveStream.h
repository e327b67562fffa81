// The stream over an archive. Failures are the archive's own exceptions:
// CArchiveException readOnly for a write while loading, writeOnly for a read
// while storing, endOfFile when the data runs out (also when a size, count or
// length claims more bytes than are left), genericException for values that no
// writer makes; CMemoryException when a plausible size cannot be allocated.
#pragma once

#include "IOF_Decoding.h"
#include "QN_IOF_Streams.h"
#include "mfc/Archive.h"

template <>
class QN_IOF_RW<CArchive> final : public QN_IOF_Decoding<QN_IOF_RW<CArchive>> {
 public:
  explicit QN_IOF_RW(CArchive* archive) : archive_(archive) {}

  void WriteFileLink(const ResourceFileLink& link) override;
  void WriteBlob(const QN_FileLink& blob) override;
  void WriteString(const qn_string& text) override;
  void WriteInt64(const std::int64_t& value) override;
  void WriteFloat(const float& value) override;
  void WritePoint(const POINT& value) override;
  void WriteInt(const int& value) override;
  void WriteUInt(const unsigned int& value) override;
  void WriteByte(const unsigned char& value) override;
  void WriteBool(const bool& value) override;
  void WriteULong(const unsigned long& value) override;

  void ReadString(qn_string& text) override;

  std::uint64_t BytesRemaining() const override;
  [[noreturn]] void FailTruncated(const char* what) const override;
  [[noreturn]] void FailMalformed(const char* what) const override;
  [[noreturn]] void FailOutOfMemory() const override;

  void ReadBytes(void* target, std::size_t count);

 private:
  CArchive* archive_;
};
