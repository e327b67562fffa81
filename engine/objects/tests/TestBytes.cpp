/*
 * Builds expected bytes by hand and runs stream code over real files or memory. It makes
 * little-endian integers and floats, and strings and record headers in the streams' form. The
 * archive helpers write or read through a temporary file that is deleted when the helper returns.
 * ReadThroughMemory reads from a buffer instead and reports the bytes left over.
 */
#include "TestBytes.h"

#include <windows.h>

#include <cstring>

#include "core/QN_IOF_ArchiveStream.h"
#include "core/QN_IOF_BufferStream.h"
#include "mfc/Archive.h"
#include "mfc/File.h"

namespace {

// A file in the temporary folder, removed with the object.
class TempPath {
 public:
  TempPath() {
    wchar_t folder[MAX_PATH] = {};
    wchar_t file[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    // With 0 as the number, the system picks a unique name and creates the file, so the path
    // exists before CFile opens it.
    GetTempFileNameW(folder, L"obj", 0, file);
    path_ = file;
  }
  // The destructor runs on scope exit, so the file is removed even when the lambda throws.
  ~TempPath() { DeleteFileW(path_.c_str()); }
  TempPath(const TempPath&) = delete;
  TempPath& operator=(const TempPath&) = delete;
  const std::wstring& Get() const { return path_; }

 private:
  std::wstring path_;
};

Bytes ReadWholeFile(const std::wstring& path) {
  CFile file(path.c_str(), CFile::modeRead);
  Bytes bytes(static_cast<std::size_t>(file.GetLength()));
  // An empty file skips Read and gives an empty result.
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

}  // namespace

// For example, 0x1234 gives 34 12.
Bytes Le16(std::uint16_t value) { return {std::byte(value & 0xFF), std::byte(value >> 8)}; }

Bytes Le32(std::uint32_t value) {
  return {std::byte(value & 0xFF), std::byte((value >> 8) & 0xFF), std::byte((value >> 16) & 0xFF),
          std::byte(value >> 24)};
}

Bytes Le64(std::uint64_t value) {
  // The low 32 bits come first, as little-endian needs.
  return Le32(static_cast<std::uint32_t>(value)) + Le32(static_cast<std::uint32_t>(value >> 32));
}

Bytes LeFloat(float value) {
  std::uint32_t bits = 0;
  // memcpy takes the float's bit pattern as it is, so 1.0f gives 00 00 80 3F.
  std::memcpy(&bits, &value, sizeof(bits));
  return Le32(bits);
}

// a is taken by value, so a chain such as x + y + z builds on copies and leaves its operands
// alone.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Text(std::string_view text) {
  Bytes bytes;
  for (char c : text) bytes.push_back(std::byte(static_cast<unsigned char>(c)));
  return bytes;
}

Bytes StringBytes(const std::wstring& text) {
  // The length is only the size's low byte, so the text must be shorter than 256 units for the
  // bytes to match.
  Bytes bytes{std::byte{0xFF}, std::byte{0xFE}, std::byte{0xFF}, std::byte(text.size())};
  for (wchar_t unit : text) bytes = bytes + Le16(static_cast<std::uint16_t>(unit));
  return bytes;
}

Bytes RecordHeaderBytes(const std::wstring& tag, int version) {
  // The tag is followed by the version as a 32-bit little-endian word.
  return StringBytes(tag) + Le32(static_cast<std::uint32_t>(version));
}

Bytes WriteThroughArchive(const std::function<void(QN_IOF_Virtual&)>& write) {
  return WriteOnArchive([&](CArchive& archive) {
    QN_IOF_RW<CArchive> stream(&archive);
    write(stream);
  });
}

Bytes WriteOnArchive(const std::function<void(CArchive&)>& write) {
  TempPath target;
  {
    CFile file(target.Get().c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    write(archive);
    archive.Close();
    file.Close();
  }
  return ReadWholeFile(target.Get());
}

std::uint64_t ReadOnArchive(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
  TempPath source;
  {
    CFile file(source.Get().c_str(), CFile::modeCreate | CFile::modeWrite);
    // An empty input leaves an empty file for the archive to load.
    if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
  }
  CFile file(source.Get().c_str(), CFile::modeRead);
  CArchive archive(&file, CArchive::load);
  read(archive);
  // The remaining length is read after read returns, while the archive is still open.
  return archive.GetRemainingLength();
}

std::uint64_t ReadThroughMemory(const Bytes& bytes, const std::function<void(QN_IOF_Virtual&)>& read) {
  ResourceBuffer buffer(bytes);
  QN_IOF_R<ResourceBuffer> stream(&buffer);
  read(stream);
  return stream.BytesRemaining();
}
