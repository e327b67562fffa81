// Links: parameters whose value is a ResourceKey that names data in the
// document's resource tables (a picture, a mesh, an effect source). Objects hold
// links, never the data; a link writes only its key, and the data goes into the
// project's tables through the current document resource manager.
//
// QN_FileLink3 is the base (and the link of plain data); QN_HLSLEffectFile and
// QN_MeshFile are the links of an effect source and of a mesh, built from
// (resource id, module name) for library data or from a path. Picture links are
// QN_ImageFileLink (QN_ImageFileLink.h). Keys are made as LinkKeys.h says.
#pragma once

#include "LinkKeys.h"
#include "MediaParam.h"
#include "QN_FileLink.h"
#include "QN_IOF_Virtual.h"
#include "ResourceKey.h"

class QN_FileLink3 : public MediaParam {
 public:
  QN_FileLink3() = default;
  explicit QN_FileLink3(const qn_string& path) : key_(KeyFromPath(path)) {}
  QN_FileLink3(int resourceId, const qn_string& moduleName) : key_(KeyFromModule(resourceId, moduleName)) {}
  explicit QN_FileLink3(ResourceKey key) : key_(std::move(key)) {}
  explicit QN_FileLink3(const ResourceFileLink& record) : key_(KeyFromRecord(record)) {}
  explicit QN_FileLink3(const QN_FileLink& blob) : key_(KeyFromBlob(blob)) {}
  // A copy names the same data; it starts without observers.
  QN_FileLink3(const QN_FileLink3& other) : MediaParam(other), key_(other.key_) {}
  QN_FileLink3& operator=(const QN_FileLink3&) = delete;

  const ResourceKey& Key() const { return key_; }

  // The name from its last "." to the end, lower-cased (".gif"); empty when the
  // name has no ".".
  qn_string GetExtension() const;
  // The name after its last backslash; empty when it has none.
  qn_string GetFileName() const;

  // Takes the other link's key without telling anyone.
  void AssignKey(const QN_FileLink3& other) { AssignKey(other.key_); }
  void AssignKey(const ResourceKey& key);
  // Takes the key and tells every observer but source; nothing when the key is
  // the same.
  bool SetKey(const ResourceKey& key, MediaControl* source);

  // The link's part of a record: its key (string name, int64 stamp). Writing
  // first registers the key's frame records in the current manager's tables, so
  // that the project carries the data: a data link into the data-link table.
  virtual void Write(QN_IOF_Virtual& stream) const;
  // Reads a key written by Write, without telling anyone; on failure the link
  // is unchanged.
  void Read(QN_IOF_Virtual& stream);

 protected:
  void WriteKey(QN_IOF_Virtual& stream) const;
  // The key changed without a notification (AssignKey, Read).
  virtual void OnKeyStoredQuietly() {}

 private:
  ResourceKey key_;
};

// The link of an effect source (RT_RCDATA in a library, or a compiled effect
// file).
class QN_HLSLEffectFile : public QN_FileLink3 {
 public:
  using QN_FileLink3::QN_FileLink3;
};

// The link of a mesh ("KQB" in a library, or an .x file).
class QN_MeshFile : public QN_FileLink3 {
 public:
  using QN_FileLink3::QN_FileLink3;
};
