/*
 * Implements the resource manager's record and the program-wide current-manager pointer. Writing
 * filters each table through the in-use sets that BeginSave opens and the Add calls fill, so a
 * write outside BeginSave/EndSave takes every entry. Reading parses every table the version has
 * into a local ResourceTable, rejecting duplicate keys, and only then moves picture and data-link
 * records into the working set and swaps the tables in. The pointer changes by publishing or by a
 * scope, and is cleared when its manager is destroyed.
 */
#include "QN_DocResManager.h"

#include <optional>
#include <utility>

#include "ObjectRecord.h"
#include "StreamChecks.h"

namespace {

constexpr const wchar_t* kTag = L"QN_DocResManager";

// The current manager; this pointer does not own it.
QN_DocResManager* g_current = nullptr;

// The smallest FrameTable, FrameTimeTable or DataLinkTable entry: its key and a four-byte count,
// passed to ReadCount with each table's count.
constexpr std::size_t kMinFrameEntryBytes = kMinResourceKeyBytes + 4;
// The smallest mask entry: two strings, one byte and a blob, each at its smallest size.
constexpr std::size_t kMinMaskEntryBytes = 2 * kMinStringBytes + 1 + kMinBlobBytes;

// --- writing -----------------------------------------------------------------

void WriteFrameRecords(QN_IOF_Virtual& stream, const FrameRecords& records) {
  WriteCount(stream, records.size());
  for (const ResourceFileLink& record : records) record.Write(stream);
}

void WriteFloats(QN_IOF_Virtual& stream, const std::vector<float>& values) {
  WriteCount(stream, values.size());
  for (const float& value : values) stream.WriteFloat(value);
}

// The entries whose key is in use (all of them without a set).
template <class Table, class KeySet>
std::vector<typename Table::const_iterator> EntriesInUse(const Table& table, const KeySet* inUse) {
  std::vector<typename Table::const_iterator> entries;
  // Entries keep the table's key order, so the file lists them sorted as the format requires.
  for (auto entry = table.begin(); entry != table.end(); ++entry)
    if (!inUse || inUse->contains(entry->first)) entries.push_back(entry);
  return entries;
}

template <class Table, class KeySet, class WriteKey, class WriteValue>
void WriteTable(QN_IOF_Virtual& stream, const Table& table, const KeySet* inUse, WriteKey writeKey,
                WriteValue writeValue) {
  // The entries are gathered first so that the count written matches the entries that follow it.
  const auto entries = EntriesInUse(table, inUse);
  WriteCount(stream, entries.size());
  for (const auto& entry : entries) {
    const auto& [key, value] = *entry;
    writeKey(stream, key);
    writeValue(stream, value);
  }
}

// --- reading -----------------------------------------------------------------

QN_FileLink ReadBlob(QN_IOF_Virtual& stream) {
  QN_FileLink blob;
  stream.ReadBlob(blob);
  return blob;
}

// A key that appears twice would make the table's meaning depend on which entry
// wins, so it ends the read.
template <class Table, class ReadKey, class ReadValue>
Table ReadTable(QN_IOF_Virtual& stream, std::size_t minEntryBytes, ReadKey readKey, ReadValue readValue) {
  Table table;
  const int count = ReadCount(stream, minEntryBytes);
  for (int i = 0; i < count; ++i) {
    auto key = readKey(stream);
    auto value = readValue(stream);
    if (!table.emplace(std::move(key), std::move(value)).second) FailRead(stream, "key stored twice");
  }
  return table;
}

}  // namespace

QN_DocResManager::QN_DocResManager() : cache_(std::make_unique<ResourceCache>()) {}

QN_DocResManager::~QN_DocResManager() {
  // Only a manager that is current clears the pointer; destroying any other leaves the current one
  // in place.
  if (g_current == this) g_current = nullptr;
}

void QN_DocResManager::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  WriteTables(stream);
}

void QN_DocResManager::WriteTables(QN_IOF_Virtual& stream) const {
  // Without an open save every table is written whole.
  const KeysInUse* inUse = inUse_ ? &*inUse_ : nullptr;
  WriteTable(stream, table_.frameTable, inUse ? &inUse->pictures : nullptr, WriteResourceKey, WriteFrameRecords);
  WriteTable(stream, table_.frameTimeTable, inUse ? &inUse->pictures : nullptr, WriteResourceKey, WriteFloats);
  WriteTable(stream, table_.dataLinkTable, inUse ? &inUse->dataLinks : nullptr, WriteResourceKey,
             WriteFrameRecords);
  const auto masks = EntriesInUse(table_.maskTable, inUse ? &inUse->masks : nullptr);
  WriteCount(stream, masks.size());
  for (const auto& entry : masks) {
    const auto& [key, picture] = *entry;
    WriteMaskKey(stream, key);
    // A mask whose entry already took its edit texture's picture this save is written from its
    // entry, so the picture is not encoded twice; otherwise an edited picture, when there is one,
    // replaces the stored bytes.
    const bool storedThisSave = inUse && inUse->storedMasks.contains(key);
    const std::optional<QN_FileLink> edited = storedThisSave ? std::nullopt : EditedPicture(key);
    (edited ? *edited : picture).Write(stream);
  }
}

std::unique_ptr<QN_DocResManager> QN_DocResManager::CreateFromStream(QN_IOF_Virtual& stream) {
  const RecordHeader header = ReadRecordHeader(stream);
  if (header.tag != kTag) FailRead(stream, "resource record expected");
  // The version decides which tables follow, so it is checked before anything is made.
  if (header.version < 1 || header.version > kVersion) FailRead(stream, "resource record version not known");
  auto manager = std::make_unique<QN_DocResManager>();
  manager->ReadTables(stream, header.version);
  return manager;
}

void QN_DocResManager::ReadTables(QN_IOF_Virtual& stream, int version) {
  ResourceTable read;
  read.frameTable = ReadTable<FrameTable>(stream, kMinFrameEntryBytes, ReadResourceKey, ReadFrameRecords);
  read.frameTimeTable = ReadTable<FrameTimeTable>(stream, kMinFrameEntryBytes, ReadResourceKey, ReadFloatList);
  // Version 1 ends after the frame-time table, version 2 after the data-link table; the tables a
  // version lacks stay empty.
  if (version >= 2)
    read.dataLinkTable = ReadTable<DataLinkTable>(stream, kMinFrameEntryBytes, ReadResourceKey, ReadFrameRecords);
  if (version >= 3) read.maskTable = ReadTable<MaskTable>(stream, kMinMaskEntryBytes, ReadMaskKey, ReadBlob);

  // Everything is read: only now does the manager change.
  std::vector<ResourceKey> loadedPictures;
  loadedPictures.reserve(read.frameTable.size());
  for (auto& [key, records] : read.frameTable) {
    // Keys are kept aside because the records move out below and MakeDeviceResources still needs
    // them.
    loadedPictures.push_back(key);
    read.workingSet.insert_or_assign(key, std::move(records));
  }
  // Emptied so that the FrameTable is refilled by AddLinkToDocument with the pictures that are
  // still linked.
  read.frameTable.clear();
  // Data-link records are copied, so the DataLinkTable keeps its entries; a key in both tables
  // ends up with the data-link records.
  for (const auto& [key, records] : read.dataLinkTable) read.workingSet.insert_or_assign(key, records);
  // The tables are replaced only after every table has been read without a throw.
  table_ = std::move(read);
  MakeDeviceResources(loadedPictures);
}

// emplace starts empty sets, and a BeginSave while a save is open starts them over.
void QN_DocResManager::BeginSave() { inUse_.emplace(); }

void QN_DocResManager::EndSave() { inUse_.reset(); }

void QN_DocResManager::AddLinkToDocument(const ResourceKey& key) {
  // An empty key registers nothing.
  if (key.IsEmpty()) return;
  if (inUse_) inUse_->pictures.insert(key);
  // A key missing from the working set is still marked in use but adds no frame records.
  if (const auto records = table_.workingSet.find(key); records != table_.workingSet.end())
    table_.frameTable.insert_or_assign(key, records->second);
  // Times are copied only when the texture entry has some, so a still picture gets no
  // FrameTimeTable entry and an earlier entry stays as it was.
  if (const auto textures = table_.textures.find(key);
      textures != table_.textures.end() && !textures->second.frameTimes.empty())
    table_.frameTimeTable.insert_or_assign(key, textures->second.frameTimes);
}

void QN_DocResManager::AddDataLinkToDocument(const ResourceKey& key) {
  if (key.IsEmpty()) return;
  if (inUse_) inUse_->dataLinks.insert(key);
  // Same rule as for pictures: the records are copied only when the working set holds the key.
  if (const auto records = table_.workingSet.find(key); records != table_.workingSet.end())
    table_.dataLinkTable.insert_or_assign(key, records->second);
}

QN_DocResManager* CurrentDocResManager() { return g_current; }

void PublishDocResManager(QN_DocResManager* manager) { g_current = manager; }

// Keeps the previous pointer, null included, for the destructor; nested scopes restore correctly
// when they end in reverse order.
CurrentDocResManagerScope::CurrentDocResManagerScope(QN_DocResManager& manager) : previous_(g_current) {
  g_current = &manager;
}

CurrentDocResManagerScope::~CurrentDocResManagerScope() { g_current = previous_; }
