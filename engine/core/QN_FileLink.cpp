/*
 * Keeps a named byte block and moves it between memory, disk, resource libraries and archives.
 * Each path that replaces the bytes builds the block and size first and assigns them last, so a
 * failure leaves the link unchanged and data_ stays null exactly when size_ is 0. Writing fills a
 * link without bytes from its file through a copy, leaving the link itself unchanged.
 */
#include "QN_FileLink.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "ArchiveString.h"
#include "ResourceLibrary.h"
#include "UserChosenFiles.h"
#include "mfc/Archive.h"
#include "mfc/File.h"

namespace {

// A blob's size is stored as an int32.
int SizeOf(std::span<const std::byte> bytes) {
  // Larger spans cannot fit the int32 size field, so they throw before anything is copied.
  if (bytes.size() > INT_MAX) throw std::length_error("a blob holds at most 2 GiB");
  return static_cast<int>(bytes.size());
}

std::unique_ptr<std::byte[]> CopyOf(std::span<const std::byte> bytes) {
  if (bytes.empty()) return nullptr;
  auto copy = std::make_unique_for_overwrite<std::byte[]>(bytes.size());
  std::memcpy(copy.get(), bytes.data(), bytes.size());
  return copy;
}

}  // namespace

QN_FileLink::QN_FileLink(qn_string name, std::span<const std::byte> bytes)
    : name_(std::move(name)), size_(SizeOf(bytes)) {
  data_ = CopyOf(bytes);
}

QN_FileLink::QN_FileLink(qn_string name, std::unique_ptr<std::byte[]> data, int size)
    : name_(std::move(name)), data_(size > 0 ? std::move(data) : nullptr), size_(std::max(size, 0)) {}

QN_FileLink::QN_FileLink(QN_FileLink&& other) noexcept
    : name_(std::move(other.name_)), data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)) {}

QN_FileLink& QN_FileLink::operator=(QN_FileLink&& other) noexcept {
  name_ = std::move(other.name_);
  data_ = std::move(other.data_);
  size_ = std::exchange(other.size_, 0);
  return *this;
}

void QN_FileLink::SetBytes(std::span<const std::byte> bytes) {
  // The size is checked before copying, so an oversized span throws with the link unchanged.
  const int size = SizeOf(bytes);
  data_ = CopyOf(bytes);
  size_ = size;
}

void QN_FileLink::ClearBytes() {
  data_.reset();
  size_ = 0;
}

bool operator==(const QN_FileLink& a, const QN_FileLink& b) {
  // Bytes are compared by content, so unloaded links with equal names compare equal.
  return a.name_ == b.name_ && std::ranges::equal(a.Bytes(), b.Bytes());
}

unsigned long QN_FileLink::ReadFromFile() {
  // The name may come from a project: only files that the user chose in this
  // run are read.
  if (!MayReadNamedFile(name_)) return ERROR_ACCESS_DENIED;
  try {
    CFile file;
    CFileException error(CFileException::none, 0);
    if (!file.Open(name_.c_str(), CFile::modeRead | CFile::shareDenyNone, &error))
      return error.m_lOsError != 0 ? error.m_lOsError : ERROR_OPEN_FAILED;
    const ULONGLONG length = file.GetLength();
    // This bound also makes the UINT cast below lossless.
    if (length > INT_MAX) return ERROR_FILE_TOO_LARGE;
    const auto size = static_cast<UINT>(length);
    auto bytes = std::make_unique_for_overwrite<std::byte[]>(size);
    if (file.Read(bytes.get(), size) != size) return ERROR_READ_FAULT;
    // An empty file ends with null data and size 0, the same state as a link that was never
    // loaded.
    data_ = size ? std::move(bytes) : nullptr;
    size_ = static_cast<int>(size);
    return 0;
  } catch (const CFileException& failure) {
    return failure.m_lOsError != 0 ? failure.m_lOsError : ERROR_READ_FAULT;
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
}

QN_FileLink WithFileContents(const QN_FileLink& link) {
  // Only the name is taken; if reading fails, the result is empty and keeps that name.
  QN_FileLink loaded(link.Name());
  loaded.LoadFromFile();
  return loaded;
}

void QN_FileLink::Write(QN_IOF_Virtual& stream) const {
  if (size_ != 0) {
    stream.WriteBlob(*this);
    return;
  }
  stream.WriteBlob(WithFileContents(*this));
}

void QN_FileLink::ReadNameFirst(CArchive& archive) {
  qn_string name;
  ReadArchiveString(archive, name);
  int size = 0;
  archive >> size;
  if (size < 0) AfxThrowArchiveException(CArchiveException::genericException);
  // A size larger than what the archive still holds ends the read before anything is allocated.
  if (static_cast<ULONGLONG>(size) > archive.GetRemainingLength())
    AfxThrowArchiveException(CArchiveException::endOfFile);
  std::unique_ptr<std::byte[]> bytes;
  try {
    bytes = std::make_unique_for_overwrite<std::byte[]>(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  archive.ReadExact(bytes.get(), static_cast<UINT>(size));
  *this = QN_FileLink(std::move(name), std::move(bytes), size);
}

std::optional<QN_FileLink> ResourceFileLink::FromModule() const {
  const auto bytes = FindLibraryResource(moduleName, resourceId, L"KQB");
  if (!bytes) return std::nullopt;
  return QN_FileLink(blob.Name(), *bytes);
}

bool ResourceFileLink::RefreshFromModule() {
  auto fresh = FromModule();
  if (!fresh) return false;
  blob = std::move(*fresh);
  return true;
}

void ResourceFileLink::Write(QN_IOF_Virtual& stream) const {
  // Library bytes come first, then stored bytes, then the file. Each choice is written as a
  // temporary record.
  if (auto fresh = FromModule()) {
    stream.WriteFileLink(ResourceFileLink{std::move(*fresh), resourceId, moduleName});
    return;
  }
  if (blob.Size() != 0) {
    stream.WriteFileLink(*this);
    return;
  }
  stream.WriteFileLink(ResourceFileLink{WithFileContents(blob), resourceId, moduleName});
}
