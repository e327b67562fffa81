/*
 * Reports bad stream data through the stream's own failure when the stream has bounds checks, or
 * through QN_StreamError otherwise. Counts are checked for sign first, then against the bytes that
 * remain, before any caller reserves memory for them.
 */
#include "StreamChecks.h"

#include <climits>
#include <stdexcept>

#include "QN_StreamError.h"

const QN_IOF_Bounds* BoundsOf(const QN_IOF_Virtual& stream) {
  return dynamic_cast<const QN_IOF_Bounds*>(&stream);
}

void FailRead(const QN_IOF_Virtual& stream, const char* what) {
  // The bounds' Fail functions are noreturn, so the throw below runs only for a stream without
  // checks.
  if (const QN_IOF_Bounds* bounds = BoundsOf(stream)) bounds->FailMalformed(what);
  throw QN_StreamError(QN_StreamError::Kind::Malformed, what);
}

void FailOutOfMemory(const QN_IOF_Virtual& stream) {
  if (const QN_IOF_Bounds* bounds = BoundsOf(stream)) bounds->FailOutOfMemory();
  throw QN_StreamError(QN_StreamError::Kind::OutOfMemory, "out of memory");
}

int ReadCount(QN_IOF_Virtual& stream, std::size_t minElementBytes) {
  int count = 0;
  stream.ReadInt(count);
  if (count < 0) FailRead(stream, "negative count");
  const QN_IOF_Bounds* bounds = BoundsOf(stream);
  // The product is taken in 64 bits, so INT_MAX times a small element size cannot overflow. For
  // example, 1000 records of 5 bytes need 5000 remaining bytes.
  if (bounds && static_cast<std::uint64_t>(count) * minElementBytes > bounds->BytesRemaining())
    bounds->FailTruncated("count larger than the data");
  return count;
}

void WriteCount(QN_IOF_Virtual& stream, std::size_t count) {
  if (count > INT_MAX) throw std::length_error("too many elements for an int32 count");
  stream.WriteInt(static_cast<int>(count));
}
