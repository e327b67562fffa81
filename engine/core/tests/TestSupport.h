// Helpers of the engine core's tests: byte builders, temporary files, the three
// readers over the same bytes, the program's current document manager kept,
// exactly-sized guarded memory blocks, a counter of live heap allocations and a
// fixed-seed generator.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "core/QN_DocResManager.h"
#include "core/QN_IOF_Virtual.h"
#include "core/QN_String.h"

using Bytes = std::vector<std::byte>;

// --- building expected bytes -------------------------------------------------

Bytes B(std::initializer_list<int> values);
Bytes operator+(Bytes a, const Bytes& b);
Bytes Le32(std::uint32_t value);
Bytes Le16(std::uint16_t value);
Bytes Le64(std::uint64_t value);
Bytes Utf16(const std::wstring& text);
// Whether needle stands anywhere in haystack (never an empty needle).
bool Contains(const Bytes& haystack, const Bytes& needle);
// The Unicode archive form of text, assembled from the format's table.
Bytes StringBytes(const std::wstring& text);
Bytes RecordHeaderBytes(const std::wstring& tag, int version);
Bytes BlobBytes(const Bytes& data, const std::wstring& name);
std::string Hex(const Bytes& bytes, std::size_t limit = 64);

// --- files -------------------------------------------------------------------

// A path in the temporary folder, removed with the object.
class TempFile {
 public:
  TempFile();
  explicit TempFile(const Bytes& contents);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

Bytes ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const Bytes& bytes);

// --- the streams -------------------------------------------------------------

// What a writer writes through the archive stream into a file.
Bytes WriteThroughArchive(const std::function<void(QN_IOF_Virtual&)>& write);

enum class ReaderKind { Archive, Memory, File };
inline constexpr ReaderKind kAllReaders[] = {ReaderKind::Archive, ReaderKind::Memory, ReaderKind::File};
const char* NameOf(ReaderKind kind);
std::ostream& operator<<(std::ostream& out, ReaderKind kind);

// Runs read over bytes through one reader: the archive stream over a file, the
// buffer stream over an exactly-sized guarded memory block, or the buffer
// stream over a file.
void ReadThrough(ReaderKind kind, const Bytes& bytes, const std::function<void(QN_IOF_Virtual&)>& read);

// Bytes that the reader has not consumed.
std::uint64_t RemainingOf(const QN_IOF_Virtual& stream);

// Whether an exception is one of the streams' own failures (the archive's
// exceptions, QN_StreamError). Anything else is rethrown.
bool IsStreamFailure(std::exception_ptr failure);

// Runs read and tells whether it failed with a stream failure; other exceptions
// pass through.
bool FailsCleanly(ReaderKind kind, const Bytes& bytes, const std::function<void(QN_IOF_Virtual&)>& read);

// --- the program's current document resources --------------------------------

// Keeps the program's current manager as a test found it.
class CurrentManagerGuard {
 public:
  CurrentManagerGuard() : saved_(CurrentDocResManager()) {}
  ~CurrentManagerGuard() { PublishDocResManager(saved_); }
  CurrentManagerGuard(const CurrentManagerGuard&) = delete;
  CurrentManagerGuard& operator=(const CurrentManagerGuard&) = delete;

 private:
  QN_DocResManager* saved_;
};

// --- memory ------------------------------------------------------------------

// A copy of bytes that ends exactly where an inaccessible page begins, so that
// reading one byte past it faults.
class GuardedBlock {
 public:
  explicit GuardedBlock(const Bytes& bytes);
  ~GuardedBlock();
  GuardedBlock(const GuardedBlock&) = delete;
  GuardedBlock& operator=(const GuardedBlock&) = delete;

  const std::byte* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  void* base_ = nullptr;
  const std::byte* data_ = nullptr;
  std::size_t size_ = 0;
};

// --- randomness --------------------------------------------------------------

// SplitMix64: small, fixed, and the same on every platform.
class TestRandom {
 public:
  explicit TestRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // Uniform in [0, bound).
  std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
  Bytes BytesOf(std::size_t count);

 private:
  std::uint64_t state_;
};

// One of COUNT interleaved slices of a long run of independent cases (case
// numbers INDEX, INDEX + COUNT, ...): a long table is cut into slices that run
// as tests of their own, each with the time limit of a test, and together run
// every case once.
struct CaseSlice {
  int index;
  int count;
  bool Holds(std::size_t number) const {
    return number % static_cast<std::size_t>(count) == static_cast<std::size_t>(index);
  }
};

// One deterministic damage of a copy of original: bits flipped, an extreme
// byte or int32 (sizes, counts, lengths), bytes dropped or inserted, a run
// copied over another place, or several scattered changes.
Bytes MutateBytes(const Bytes& original, TestRandom& random);
