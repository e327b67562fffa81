// The read-only stream over a ResourceBuffer. Its writes keep the do-nothing
// defaults. Every failure is a QN_StreamError: the data ends early, a size,
// count or length claims more bytes than are left, a value is one that no writer
// makes, or a plausible size cannot be allocated.
#pragma once

#include "IOF_Decoding.h"
#include "QN_IOF_Streams.h"
#include "ResourceBuffer.h"

template <>
class QN_IOF_R<ResourceBuffer> final : public QN_IOF_Decoding<QN_IOF_R<ResourceBuffer>> {
 public:
  explicit QN_IOF_R(ResourceBuffer* buffer) : buffer_(buffer) {}

  void ReadString(qn_string& text) override;

  std::uint64_t BytesRemaining() const override { return buffer_->Remaining(); }
  [[noreturn]] void FailTruncated(const char* what) const override;
  [[noreturn]] void FailMalformed(const char* what) const override;
  [[noreturn]] void FailOutOfMemory() const override;

  void ReadBytes(void* target, std::size_t count) { buffer_->ReadExact(target, count); }

 private:
  ResourceBuffer* buffer_;
};
