// File contents held in memory, and one frame of a linked file.
//
// QN_FileLink: a name (a file path or a shown name) and the bytes it stands for;
// size 0 means "not loaded" and then there are no bytes. Its stream form is the
// blob record: int32 size, the bytes, the name. The bytes are never changed in
// place (a link only ever takes a whole new block), so copies share them: the
// document's tables, a save and every runtime clone hold one block of a
// picture, not one each.
//
// ResourceFileLink: a QN_FileLink with the id of a resource (0 = none) and the
// file name of the resource library that holds it (empty = none). Its stream
// form is the file link record: int32 id, module name, blob record.
//
// Writing stores what the link stands for at the time of writing: a link whose
// bytes were never loaded is written with the current contents of its file
// when the user chose that file in this run (UserChosenFiles.h), else empty,
// and a link into a known resource library with the library's current
// resource bytes. Neither changes the link object.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "QN_IOF_Virtual.h"
#include "QN_String.h"

class CArchive;
class ResourceCache;
struct MeshEntry;
struct TextureEntry;

class QN_FileLink {
 public:
  QN_FileLink() = default;
  explicit QN_FileLink(qn_string name) : name_(std::move(name)) {}
  QN_FileLink(qn_string name, std::span<const std::byte> bytes);
  // Takes over size bytes at data (made with new[]).
  QN_FileLink(qn_string name, std::unique_ptr<std::byte[]> data, int size);

  QN_FileLink(const QN_FileLink& other) = default;
  QN_FileLink& operator=(const QN_FileLink& other) = default;
  QN_FileLink(QN_FileLink&& other) noexcept;
  QN_FileLink& operator=(QN_FileLink&& other) noexcept;
  ~QN_FileLink() = default;

  const qn_string& Name() const { return name_; }
  void SetName(qn_string name) { name_ = std::move(name); }

  const std::byte* Data() const { return data_.get(); }
  int Size() const { return size_; }
  std::span<const std::byte> Bytes() const { return {data_.get(), static_cast<std::size_t>(size_)}; }
  void SetBytes(std::span<const std::byte> bytes);
  void ClearBytes();

  // Replaces the bytes by the whole file named by the name. When the name may
  // not be read (MayReadNamedFile, UserChosenFiles.h), or the file cannot be
  // opened or read, the link is unchanged and the result is false.
  bool LoadFromFile() { return ReadFromFile() == 0; }
  // The same, with the system's error code of what kept the file from being
  // read (ERROR_ACCESS_DENIED for a name that may not be read); 0 when read.
  unsigned long ReadFromFile();

  // The blob record (see the header comment for what is stored).
  void Write(QN_IOF_Virtual& stream) const;

  // The blob in the order of the older project formats: name, int32 size, bytes.
  // On failure the link is unchanged.
  void ReadNameFirst(CArchive& archive);

  friend bool operator==(const QN_FileLink& a, const QN_FileLink& b);

 private:
  qn_string name_;
  std::shared_ptr<const std::byte[]> data_;  // null exactly when size_ is 0
  int size_ = 0;
};

// The link as it is to be stored: itself, or a copy filled from its file when it
// holds no bytes.
QN_FileLink WithFileContents(const QN_FileLink& link);

class ResourceFileLink {
 public:
  QN_FileLink blob;
  int resourceId = 0;
  qn_string moduleName;

  // The file link record (see the header comment for what is stored).
  void Write(QN_IOF_Virtual& stream) const;

  // Replaces the blob's bytes by the module's current "KQB" resource with this
  // id; false, and nothing changed, when there is none (see ResourceLibrary.h
  // for which modules are read at all).
  bool RefreshFromModule();

  // Device objects of this one frame, made over the program-wide device; the
  // cache keeps those that other records can share. Empty without a device or
  // when nothing could be made (see FrameRecordResources.cpp for where each
  // comes from).
  TextureEntry GetTexture(ResourceCache& cache) const;
  // The texture of the file that the record names, cached by path.
  TextureEntry GetFileTexture(ResourceCache& cache) const;
  MeshEntry GetMesh(ResourceCache& cache) const;

  friend bool operator==(const ResourceFileLink&, const ResourceFileLink&) = default;

 private:
  std::optional<QN_FileLink> FromModule() const;
};
