/*
 * Builds expected stream bytes by hand, independently of the writers, and gives the tests
 * temporary files, a way to run one read callback over the same bytes through three different
 * readers, and a sorting of the exceptions a failed read raises. The byte builders compose by
 * concatenation: StringBytes gives the counted string layout, and RecordHeaderBytes and BlobBytes
 * are built on top of it. ReadThrough copies the bytes into a temporary file or a guarded memory
 * block, wraps them in a stream and hands that stream to the callback; FailsCleanly then tells
 * whether the read failed in the streams' own way. TestRandom and MutateBytes make reproducible
 * damaged copies for the failure tests.
 */
#include "TestSupport.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <span>
#include <stdexcept>

#include "core/QN_IOF_ArchiveStream.h"
#include "core/QN_IOF_BufferStream.h"
#include "core/QN_StreamError.h"
#include "mfc/Archive.h"
#include "mfc/File.h"

// Each int becomes one byte through static_cast<std::byte>, so callers pass values in 0..255.
Bytes B(std::initializer_list<int> values) {
  Bytes bytes;
  for (int value : values) bytes.push_back(static_cast<std::byte>(value));
  return bytes;
}

// a is taken by value, so the left operand is copied and extended while b stays untouched.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Low byte first: 0x1234 gives 34 12.
Bytes Le16(std::uint16_t value) { return B({value & 0xFF, value >> 8}); }

Bytes Le32(std::uint32_t value) {
  return B({static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>((value >> 16) & 0xFF), static_cast<int>(value >> 24)});
}

Bytes Le64(std::uint64_t value) {
  // The low 32 bits go first and then the high 32 bits, which makes eight bytes with the least
  // significant byte first.
  return Le32(static_cast<std::uint32_t>(value)) + Le32(static_cast<std::uint32_t>(value >> 32));
}

Bytes Utf16(const std::wstring& text) {
  // Appended in place: the texts run to tens of thousands of characters.
  Bytes bytes;
  bytes.reserve(text.size() * 2);
  // Each UTF-16 unit becomes two bytes, low byte first; a character outside the basic plane is
  // already two units in the wstring.
  for (wchar_t unit : text) {
    bytes.push_back(static_cast<std::byte>(unit & 0xFF));
    bytes.push_back(static_cast<std::byte>((unit >> 8) & 0xFF));
  }
  return bytes;
}

bool Contains(const Bytes& haystack, const Bytes& needle) {
  return !needle.empty() && std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

Bytes StringBytes(const std::wstring& text) {
  // The length counts UTF-16 units, and its form depends on size after the fixed three-byte
  // prefix: "abc" gives the prefix, 03 and six bytes of text; 300 units give FF 2C 01; 70000 units
  // give FF FF FF 70 11 01 00. Exactly 255 takes the 16-bit form, and 0xFFFE takes the 32-bit
  // form.
  const std::size_t length = text.size();
  Bytes bytes = B({0xFF, 0xFE, 0xFF});
  if (length < 255) {
    bytes = bytes + B({static_cast<int>(length)});
  } else if (length < 0xFFFE) {
    bytes = bytes + B({0xFF}) + Le16(static_cast<std::uint16_t>(length));
  } else {
    bytes = bytes + B({0xFF}) + Le16(0xFFFF) + Le32(static_cast<std::uint32_t>(length));
  }
  return bytes + Utf16(text);
}

Bytes RecordHeaderBytes(const std::wstring& tag, int version) {
  // The tag string comes first, then the version as four little-endian bytes.
  return StringBytes(tag) + Le32(static_cast<std::uint32_t>(version));
}

Bytes BlobBytes(const Bytes& data, const std::wstring& name) {
  // The size comes first as four bytes, then the data, then the name as a counted string.
  return Le32(static_cast<std::uint32_t>(data.size())) + data + StringBytes(name);
}

std::string Hex(const Bytes& bytes, std::size_t limit) {
  std::string text;
  // Four chars hold two hex digits, a space and the terminator; with limit 2, the bytes 01 02 03
  // print as "01 02 ...".
  char piece[4];
  for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
    std::snprintf(piece, sizeof piece, "%02X ", static_cast<unsigned>(bytes[i]));
    text += piece;
  }
  if (bytes.size() > limit) text += "...";
  return text;
}

// --- files -------------------------------------------------------------------

TempFile::TempFile() {
  // The process id keeps names apart across test processes running at once, and the atomic serial
  // keeps them apart within one process.
  static std::atomic<unsigned> serial{0};
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, folder);
  path_ = std::wstring(folder) + L"orvendel_core_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
          std::to_wstring(serial++) + L".bin";
}

// The delegating constructor picks the path first; only then are the contents written.
TempFile::TempFile(const Bytes& contents) : TempFile() { WriteFileBytes(path_, contents); }

// The file must be closed before this runs. ReadThrough declares its TempFile before the file or
// buffer over it, so those are destroyed first.
TempFile::~TempFile() { DeleteFileW(path_.c_str()); }

Bytes ReadFileBytes(const std::wstring& path) {
  CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyNone);
  Bytes bytes(static_cast<std::size_t>(file.GetLength()));
  // The whole length is read in one call, and fewer bytes than that throw.
  if (file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
    throw std::runtime_error("short read of a test file");
  return bytes;
}

void WriteFileBytes(const std::wstring& path, const Bytes& bytes) {
  // modeCreate truncates a file that is already there.
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.Close();
}

// --- the streams -------------------------------------------------------------

Bytes WriteThroughArchive(const std::function<void(QN_IOF_Virtual&)>& write) {
  TempFile target;
  {
    CFile file(target.Path().c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    QN_IOF_RW<CArchive> stream(&archive);
    write(stream);
    archive.Close();
    file.Close();
  }
  return ReadFileBytes(target.Path());
}

const char* NameOf(ReaderKind kind) {
  switch (kind) {
    case ReaderKind::Archive: return "Archive";
    case ReaderKind::Memory: return "Memory";
    case ReaderKind::File: return "File";
  }
  // Reached only for a value outside the three enumerators.
  return "?";
}

// Lets a ReaderKind print by name, for example in test messages and parameter names.
std::ostream& operator<<(std::ostream& out, ReaderKind kind) { return out << NameOf(kind); }

void ReadThrough(ReaderKind kind, const Bytes& bytes, const std::function<void(QN_IOF_Virtual&)>& read) {
  switch (kind) {
    case ReaderKind::Archive: {
      TempFile source(bytes);
      CFile file(source.Path().c_str(), CFile::modeRead | CFile::shareDenyWrite);
      CArchive archive(&file, CArchive::load);
      QN_IOF_RW<CArchive> stream(&archive);
      read(stream);
      return;
    }
    case ReaderKind::Memory: {
      // The block ends right where a no-access page begins, so a reader that runs one byte past
      // the data faults instead of reading neighbouring memory.
      GuardedBlock block(bytes);
      ResourceBuffer buffer(std::span(block.data(), block.size()));
      QN_IOF_R<ResourceBuffer> stream(&buffer);
      read(stream);
      return;
    }
    case ReaderKind::File: {
      TempFile source(bytes);
      // The buffer is declared after the temporary file, so it is destroyed before the file is
      // deleted.
      ResourceBuffer buffer = ResourceBuffer::OpenFile(source.Path());
      QN_IOF_R<ResourceBuffer> stream(&buffer);
      read(stream);
      return;
    }
  }
}

std::uint64_t RemainingOf(const QN_IOF_Virtual& stream) {
  const QN_IOF_Bounds* bounds = BoundsOf(stream);
  // Every stream ReadThrough builds is expected to expose bounds; any other stream is a mistake in
  // the test itself.
  if (!bounds) throw std::logic_error("a test stream without bounds");
  return bounds->BytesRemaining();
}

bool IsStreamFailure(std::exception_ptr failure) {
  // Rethrowing lets plain catch clauses sort the exception by type. No path returns false: an
  // exception of any other type leaves this function.
  try {
    std::rethrow_exception(failure);
  } catch (const CArchiveException&) {
    return true;
  } catch (const CMemoryException&) {
    return true;
  } catch (const QN_StreamError&) {
    return true;
  }
}

bool FailsCleanly(ReaderKind kind, const Bytes& bytes, const std::function<void(QN_IOF_Virtual&)>& read) {
  try {
    ReadThrough(kind, bytes, read);
  } catch (...) {
    // current_exception inside catch(...) hands the very exception on, so a non-stream exception
    // propagates out of FailsCleanly; a read that completes returns false.
    return IsStreamFailure(std::current_exception());
  }
  return false;
}

// --- memory ------------------------------------------------------------------

GuardedBlock::GuardedBlock(const Bytes& bytes) : size_(bytes.size()) {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const std::size_t page = system.dwPageSize;
  // Data pages are rounded up and one more page is reserved for the guard. With 4096-byte pages
  // and 5000 bytes: two data pages, three pages reserved, the guard at offset 8192 and the data
  // starting at 3192.
  const std::size_t dataPages = (size_ + page - 1) / page;
  base_ = VirtualAlloc(nullptr, (dataPages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!base_) throw std::bad_alloc();
  auto* guard = static_cast<std::byte*>(base_) + dataPages * page;
  DWORD previous = 0;
  VirtualProtect(guard, page, PAGE_NOACCESS, &previous);
  auto* data = guard - size_;
  // With zero bytes the data pointer sits on the guard page itself and nothing is copied, so any
  // read at all faults.
  if (size_ != 0) std::memcpy(data, bytes.data(), size_);
  data_ = data;
}

// MEM_RELEASE needs size 0 and the base that VirtualAlloc returned, which releases the guard page
// as well.
GuardedBlock::~GuardedBlock() { VirtualFree(base_, 0, MEM_RELEASE); }

// --- randomness --------------------------------------------------------------

std::uint64_t TestRandom::Next() {
  // The state moves by a fixed step on every call and is then mixed, so one seed always replays
  // the same sequence.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Bytes TestRandom::BytesOf(std::size_t count) {
  Bytes bytes(count);
  // One call per byte, keeping the low eight bits of each.
  for (std::byte& byte : bytes) byte = static_cast<std::byte>(Next() & 0xFF);
  return bytes;
}

Bytes MutateBytes(const Bytes& original, TestRandom& random) {
  Bytes bytes = original;
  // The position is drawn before the kind of damage, and every case draws from random in a fixed
  // order, so a seed replays the same damage.
  const std::size_t at = random.Below(bytes.size());
  switch (random.Below(7)) {
    case 0:  // flip bits of one byte
      // XOR with a value from 1 to 255 always changes the byte.
      bytes[at] ^= static_cast<std::byte>(1 + random.Below(255));
      break;
    case 1:  // a byte at an extreme
      bytes[at] = random.Below(2) ? std::byte{0xFF} : std::byte{0x00};
      break;
    case 2: {  // an int32 at an extreme (sizes, counts, lengths)
      static const std::uint32_t extremes[] = {0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 0x00010000, 0};
      const Bytes value = Le32(extremes[random.Below(std::size(extremes))]);
      // The value is cut off at the end of the data: with at two bytes from the end, only its
      // first two bytes are written.
      for (std::size_t i = 0; i < value.size() && at + i < bytes.size(); ++i) bytes[at + i] = value[i];
      break;
    }
    case 3: {  // a few bytes dropped
      // Between one and eight bytes are dropped, never more than there are from at to the end.
      const std::size_t count = std::min<std::size_t>(1 + random.Below(8), bytes.size() - at);
      bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
      break;
    }
    case 4: {  // a few random bytes inserted
      const Bytes extra = random.BytesOf(1 + random.Below(8));
      // The inserted bytes go before position at, so the copy grows by one to eight bytes.
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
      break;
    }
    case 5: {  // a run copied over another place
      const std::size_t from = random.Below(bytes.size());
      const std::size_t count = std::min({std::size_t{1} + random.Below(16), bytes.size() - from, bytes.size() - at});
      // The run is read from original, so an earlier change in this same call cannot feed into it;
      // the count fits both the source and the target.
      std::copy_n(original.begin() + static_cast<std::ptrdiff_t>(from), count, bytes.begin() + static_cast<std::ptrdiff_t>(at));
      break;
    }
    default:  // several scattered changes
      // Four writes at random positions, which may land on the same index or leave a byte as it
      // was.
      for (int i = 0; i < 4; ++i) bytes[random.Below(bytes.size())] = static_cast<std::byte>(random.Below(256));
      break;
  }
  return bytes;
}
