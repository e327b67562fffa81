// Checks that keep claims made by outside bytes (counts, sizes, lengths) from
// being used before they are shown possible, and the one way a read reports bad
// data: each concrete stream throws its own failure (CArchiveException on the
// archive, QN_StreamError on the buffer), so the load that started the read
// catches what it already expects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "QN_IOF_Virtual.h"

// What a concrete stream adds to QN_IOF_Virtual for checking; kept apart so that
// the stream interface keeps exactly its 22 operations.
class QN_IOF_Bounds {
 public:
  // Bytes between the read position and the end of the data.
  virtual std::uint64_t BytesRemaining() const = 0;
  // The data ends before a value that it announces.
  [[noreturn]] virtual void FailTruncated(const char* what) const = 0;
  // A value that no writer makes: negative size, unknown tag, bad key text.
  [[noreturn]] virtual void FailMalformed(const char* what) const = 0;
  [[noreturn]] virtual void FailOutOfMemory() const = 0;

 protected:
  ~QN_IOF_Bounds() = default;
};

// Lower bounds of what elements take on any stream; a count is checked against
// them before anything is reserved or read.
inline constexpr std::size_t kMinStringBytes = 1;  // an empty 8-bit archive string
inline constexpr std::size_t kMinRecordBytes = kMinStringBytes + 4;  // tag, version
inline constexpr std::size_t kMinBlobBytes = 4 + kMinStringBytes;    // size, name
inline constexpr std::size_t kMinFileLinkBytes = 4 + kMinStringBytes + kMinBlobBytes;
inline constexpr std::size_t kMinResourceKeyBytes = kMinStringBytes + 8;

// The stream's checks, or none for a stream that has none (only negative values
// can then be caught).
const QN_IOF_Bounds* BoundsOf(const QN_IOF_Virtual& stream);

// Ends the read: malformed data at the stream's level.
[[noreturn]] void FailRead(const QN_IOF_Virtual& stream, const char* what);
// Ends the read: memory for plausible data could not be had.
[[noreturn]] void FailOutOfMemory(const QN_IOF_Virtual& stream);

// Reads an int32 count of elements that take at least minElementBytes each; a
// negative count, or one that cannot fit in what remains, fails the read.
int ReadCount(QN_IOF_Virtual& stream, std::size_t minElementBytes);

// Reads an int32 count (as ReadCount), then that many elements through
// readOne(stream). The vector grows as the elements arrive, so a count that
// the remaining bytes seem to allow never reserves memory for elements that are
// not there; running out of memory ends the read as the stream's own failure.
template <class T, class ReadOne>
std::vector<T> ReadCountedVector(QN_IOF_Virtual& stream, std::size_t minElementBytes, ReadOne readOne) {
  const int count = ReadCount(stream, minElementBytes);
  std::vector<T> items;
  for (int i = 0; i < count; ++i) {
    T item = readOne(stream);
    try {
      items.push_back(std::move(item));
    } catch (const std::bad_alloc&) {
      FailOutOfMemory(stream);
    }
  }
  return items;
}

// Writes a container size as an int32 count; sizes beyond int32 cannot be stored.
void WriteCount(QN_IOF_Virtual& stream, std::size_t count);

