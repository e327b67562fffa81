#include "QN_DocResManager.h"

#include <optional>
#include <utility>

#include "ObjectRecord.h"
#include "StreamChecks.h"

namespace {

constexpr const wchar_t* kTag = L"QN_DocResManager";

QN_DocResManager* g_current = nullptr;

constexpr std::size_t kMinFrameEntryBytes = kMinResourceKeyBytes + 4;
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

template <class Table, class WriteKey, class WriteValue>
void WriteTable(QN_IOF_Virtual& stream, const Table& table, WriteKey writeKey, WriteValue writeValue) {
  WriteCount(stream, table.size());
  for (const auto& [key, value] : table) {
    writeKey(stream, key);
    writeValue(stream, value);
  }
}

// --- reading -----------------------------------------------------------------

FrameRecords ReadFrameRecords(QN_IOF_Virtual& stream) {
  const int count = ReadCount(stream, kMinFileLinkBytes);
  FrameRecords records(static_cast<std::size_t>(count));
  for (ResourceFileLink& record : records) stream.ReadFileLink(record);
  return records;
}

std::vector<float> ReadFloats(QN_IOF_Virtual& stream) {
  const int count = ReadCount(stream, sizeof(float));
  std::vector<float> values(static_cast<std::size_t>(count));
  for (float& value : values) stream.ReadFloat(value);
  return values;
}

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
  if (g_current == this) g_current = nullptr;
}

void QN_DocResManager::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  WriteTables(stream);
}

void QN_DocResManager::WriteTables(QN_IOF_Virtual& stream) const {
  WriteTable(stream, table_.frameTable, WriteResourceKey, WriteFrameRecords);
  WriteTable(stream, table_.frameTimeTable, WriteResourceKey, WriteFloats);
  WriteTable(stream, table_.dataLinkTable, WriteResourceKey, WriteFrameRecords);
  WriteCount(stream, table_.maskTable.size());
  for (const auto& [key, picture] : table_.maskTable) {
    WriteMaskKey(stream, key);
    const std::optional<QN_FileLink> edited = EditedPicture(key);
    (edited ? *edited : picture).Write(stream);
  }
}

std::unique_ptr<QN_DocResManager> QN_DocResManager::CreateFromStream(QN_IOF_Virtual& stream) {
  const RecordHeader header = ReadRecordHeader(stream);
  if (header.tag != kTag) FailRead(stream, "resource record expected");
  if (header.version < 1 || header.version > kVersion) FailRead(stream, "resource record version not known");
  auto manager = std::make_unique<QN_DocResManager>();
  manager->ReadTables(stream, header.version);
  return manager;
}

void QN_DocResManager::ReadTables(QN_IOF_Virtual& stream, int version) {
  ResourceTable read;
  read.frameTable = ReadTable<FrameTable>(stream, kMinFrameEntryBytes, ReadResourceKey, ReadFrameRecords);
  read.frameTimeTable = ReadTable<FrameTimeTable>(stream, kMinFrameEntryBytes, ReadResourceKey, ReadFloats);
  if (version >= 2)
    read.dataLinkTable = ReadTable<DataLinkTable>(stream, kMinFrameEntryBytes, ReadResourceKey, ReadFrameRecords);
  if (version >= 3) read.maskTable = ReadTable<MaskTable>(stream, kMinMaskEntryBytes, ReadMaskKey, ReadBlob);

  // Everything is read: only now does the manager change.
  std::vector<ResourceKey> loadedPictures;
  loadedPictures.reserve(read.frameTable.size());
  for (auto& [key, records] : read.frameTable) {
    loadedPictures.push_back(key);
    read.workingSet.insert_or_assign(key, std::move(records));
  }
  read.frameTable.clear();
  for (const auto& [key, records] : read.dataLinkTable) read.workingSet.insert_or_assign(key, records);
  table_ = std::move(read);
  MakeDeviceResources(loadedPictures);
}

void QN_DocResManager::AddLinkToDocument(const ResourceKey& key) {
  if (key.IsEmpty()) return;
  if (const auto records = table_.workingSet.find(key); records != table_.workingSet.end())
    table_.frameTable.insert_or_assign(key, records->second);
  if (const auto textures = table_.textures.find(key);
      textures != table_.textures.end() && !textures->second.frameTimes.empty())
    table_.frameTimeTable.insert_or_assign(key, textures->second.frameTimes);
}

void QN_DocResManager::AddDataLinkToDocument(const ResourceKey& key) {
  if (key.IsEmpty()) return;
  if (const auto records = table_.workingSet.find(key); records != table_.workingSet.end())
    table_.dataLinkTable.insert_or_assign(key, records->second);
}

QN_DocResManager* CurrentDocResManager() { return g_current; }

void PublishDocResManager(QN_DocResManager* manager) { g_current = manager; }

CurrentDocResManagerScope::CurrentDocResManagerScope(QN_DocResManager& manager) : previous_(g_current) {
  g_current = &manager;
}

CurrentDocResManagerScope::~CurrentDocResManagerScope() { g_current = previous_; }
