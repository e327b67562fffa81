/*
 * Fills a document manager with the library data that a scene links. The scene is first written to
 * a KeyCollector, which keeps each string that is directly followed by an int64 and that resolves
 * to a resource library. ClassifyKeys writes the scene again, with a probe manager holding a
 * placeholder for each key, and sorts the keys by whether they landed in the frame table or the
 * data-link table. Pictures then load through QN_ImageFileLink and other data from RT_RCDATA
 * resources. Any key without bytes throws.
 */
#include "LinkedData.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "core/QN_ImageFileLink.h"
#include "core/QN_StreamError.h"
#include "core/ResourceLibrary.h"

namespace {

// A stream that keeps only the keys written to it: a key is a string followed
// at once by a 64-bit stamp. Keys of modules that are not known resource
// libraries are left out (file paths, and other strings that happen to be
// followed by a 64-bit value).
class KeyCollector : public QN_IOF_Virtual {
 public:
  const std::set<ResourceKey>& Keys() const { return keys_; }

  // Every write other than a string clears last_, so a key is counted only when the int64 comes
  // right after the string. For example, a string, then an int, then an int64 yields no key.
  void WriteFileLink(const ResourceFileLink&) override { last_.reset(); }
  void WriteBlob(const QN_FileLink&) override { last_.reset(); }
  void WriteString(const qn_string& text) override { last_ = text; }
  void WriteInt64(const std::int64_t& value) override {
    // Strings that resolve to no library, such as file paths, are dropped. Because keys_ is a set,
    // a key the scene names twice is kept once.
    if (last_ && ResolveResourceLibrary(*last_)) keys_.insert(ResourceKey{*last_, value});
    last_.reset();
  }
  void WriteFloat(const float&) override { last_.reset(); }
  void WritePoint(const POINT&) override { last_.reset(); }
  void WriteInt(const int&) override { last_.reset(); }
  void WriteUInt(const unsigned int&) override { last_.reset(); }
  void WriteByte(const unsigned char&) override { last_.reset(); }
  void WriteBool(const bool&) override { last_.reset(); }
  void WriteULong(const unsigned long&) override { last_.reset(); }

  // The collector is only ever written to, so every read throws logic_error.
  void ReadFileLink(ResourceFileLink&) override { Unreadable(); }
  void ReadBlob(QN_FileLink&) override { Unreadable(); }
  void ReadString(qn_string&) override { Unreadable(); }
  void ReadInt64(std::int64_t&) override { Unreadable(); }
  void ReadFloat(float&) override { Unreadable(); }
  void ReadPoint(POINT&) override { Unreadable(); }
  void ReadInt(int&) override { Unreadable(); }
  void ReadUInt(unsigned int&) override { Unreadable(); }
  void ReadByte(unsigned char&) override { Unreadable(); }
  void ReadBool(bool&) override { Unreadable(); }
  void ReadULong(unsigned long&) override { Unreadable(); }

 private:
  [[noreturn]] static void Unreadable() { throw std::logic_error("the key collector is written only"); }

  std::optional<qn_string> last_;
  std::set<ResourceKey> keys_;
};

// Used only in error messages. Each wide character is narrowed by a plain cast.
std::string Describe(const ResourceKey& key) {
  std::string name;
  for (const wchar_t c : key.name) name += static_cast<char>(c);
  return name + " " + std::to_string(key.stamp);
}

std::set<ResourceKey> NamedLibraryKeys(const QN_IOF_Item& scene) {
  KeyCollector collector;
  scene.Write(collector);
  return collector.Keys();
}

struct KeyUse {
  std::set<ResourceKey> pictures;
  std::set<ResourceKey> data;
};

// Which table the document puts each key in when the scene is written.
KeyUse ClassifyKeys(const QN_IOF_Item& scene, const std::set<ResourceKey>& keys) {
  // Each key gets one default record, so the probe holds an entry for every key while the scene
  // writes.
  QN_DocResManager probe;
  for (const ResourceKey& key : keys) probe.Table().workingSet[key] = FrameRecords(1);
  {
    // The probe is current only inside this block, which ends before its tables are read.
    CurrentDocResManagerScope current(probe);
    KeyCollector ignored;
    scene.Write(ignored);
  }
  KeyUse use;
  for (const auto& [key, records] : probe.Table().frameTable) use.pictures.insert(key);
  for (const auto& [key, records] : probe.Table().dataLinkTable) use.data.insert(key);
  return use;
}

void LoadPicture(QN_DocResManager& manager, const ResourceKey& key) {
  QN_ImageFileLink(key).LoadIntoDocument(manager);
  const auto records = manager.Table().workingSet.find(key);
  // A key with no working-set entry, no record, or an empty first blob means the picture was not
  // found.
  if (records == manager.Table().workingSet.end() || records->second.empty() ||
      records->second.front().blob.Size() == 0)
    throw std::runtime_error("no picture " + Describe(key) + ": the libraries must lie beside this program");
}

// Meshes and sounds are "KQB" resources (read as the document reads them),
// effect sources RT_RCDATA.
void LoadData(QN_DocResManager& manager, const ResourceKey& key) {
  // A link record that already carries bytes, such as a mesh embedded in its template, is kept as
  // it is and not reloaded.
  if (const ResourceFileLink* record = manager.GetLinkRecord(key); record && record->blob.Size() > 0) return;
  const int id = static_cast<int>(key.stamp);
  const auto bytes = FindLibraryResource(key.name, id, RT_RCDATA);
  if (!bytes || bytes->empty())
    throw std::runtime_error("no data " + Describe(key) + ": the libraries must lie beside this program");
  ResourceFileLink record;
  record.resourceId = id;
  record.moduleName = key.name;
  record.blob.SetBytes(*bytes);
  // This replaces any placeholder with a single record holding the library's bytes.
  manager.Table().workingSet[key] = FrameRecords{record};
}

}  // namespace

void LoadLinkedLibraryData(const QN_IOF_Item& scene, QN_DocResManager& manager) {
  const KeyUse use = ClassifyKeys(scene, NamedLibraryKeys(scene));
  // Pictures load before data. The first key that fails throws, and the keys after it stay
  // unloaded.
  for (const ResourceKey& key : use.pictures) LoadPicture(manager, key);
  for (const ResourceKey& key : use.data) LoadData(manager, key);
}
