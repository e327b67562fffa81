// The data links of the document: frame records of meshes, effect sources and
// other data, and the meshes and effects made from them.
#include <optional>

#include "D3DDevice.h"
#include "DocEffects.h"
#include "LinkKeys.h"
#include "QN_DocResManager.h"
#include "ResourceLibrary.h"

namespace {

// Returns the key's first frame record, or null when the key is absent or its record list is
// empty.
const ResourceFileLink* FirstRecord(const ResourceTable& table, const ResourceKey& key) {
  const auto found = table.workingSet.find(key);
  return found == table.workingSet.end() || found->second.empty() ? nullptr : &found->second.front();
}

// A library record that came without bytes (the library was missing) is worth
// another try: the library may have been installed since.
bool NeedsBytes(const ResourceFileLink* record) {
  // Null means there is no record. A file record (id 0) without bytes counts as settled, so only
  // library records that lack bytes are fetched again.
  return !record || (record->blob.Size() == 0 && record->resourceId != 0);
}

// Replaces all of the key's frame records with this single record and returns its address inside
// the table.
const ResourceFileLink* StoreRecord(ResourceTable& table, const ResourceKey& key, ResourceFileLink record) {
  return &table.workingSet.insert_or_assign(key, FrameRecords{std::move(record)}).first->second.front();
}

ResourceFileLink FileRecord(const ResourceKey& key) {
  ResourceFileLink record;
  record.blob.SetName(key.name);
  record.blob.LoadFromFile();
  return record;
}

// A record for a library key; none when its stamp is no resource id (the key
// then names nothing that a library holds).
std::optional<ResourceFileLink> ModuleRecord(const ResourceKey& key) {
  const std::optional<int> id = ModuleResourceId(key);
  if (!id) return std::nullopt;
  ResourceFileLink record;
  record.resourceId = *id;
  record.moduleName = key.name;
  return record;
}

}  // namespace

// For a library key, if a refresh fails while an older record exists, the older one is kept. If no
// record existed, the new record is stored even without bytes, so the next call tries the library
// again.
const ResourceFileLink* QN_DocResManager::GetLinkRecord(const ResourceKey& key) {
  if (key.IsEmpty()) return nullptr;
  const ResourceFileLink* found = FirstRecord(table_, key);
  if (!NeedsBytes(found)) return found;
  if (!NamesModule(key)) return StoreRecord(table_, key, FileRecord(key));
  std::optional<ResourceFileLink> record = ModuleRecord(key);
  if (!record) return found;
  if (!record->RefreshFromModule() && found) return found;
  return StoreRecord(table_, key, std::move(*record));
}

// Only a mesh that was made is cached, so a failed key is retried on the next request.
const MeshEntry* QN_DocResManager::GetMesh(const ResourceKey& key) {
  if (const auto found = table_.meshes.find(key); found != table_.meshes.end()) return &found->second;
  const ResourceFileLink* record = GetLinkRecord(key);
  if (!record) return nullptr;
  MeshEntry mesh = record->GetMesh(*cache_);
  if (!mesh) return nullptr;
  return &table_.meshes.insert_or_assign(key, std::move(mesh)).first->second;
}

namespace {

// Follows the same steps as GetLinkRecord, except that library bytes come from the module's
// RT_RCDATA resource. If that resource is missing, the old record, or null, is returned and
// nothing is stored.
const ResourceFileLink* EffectRecord(QN_DocResManager& manager, const ResourceKey& key) {
  ResourceTable& table = manager.Table();
  const ResourceFileLink* found = FirstRecord(table, key);
  if (!NeedsBytes(found)) return found;
  if (!NamesModule(key)) return StoreRecord(table, key, FileRecord(key));
  std::optional<ResourceFileLink> record = ModuleRecord(key);
  if (!record) return found;
  const HMODULE module = manager.Cache().GetModule(key.name);
  const auto source = FindModuleResource(module, record->resourceId, RT_RCDATA);
  if (!source) return found;
  record->blob.SetBytes(*source);
  return StoreRecord(table, key, std::move(*record));
}

}  // namespace

ComRef<ID3DXEffect> LoadEffectFromModule(QN_DocResManager& manager, const ResourceKey& key) {
  // The device check comes before the cache lookup, so without a device even a compiled effect
  // yields null.
  if (key.IsEmpty() || !g_D3DDevice) return {};
  auto& effects = manager.Table().effects;
  // Returning the table's ComRef copies it, which adds the reference the caller receives.
  if (const auto found = effects.find(key); found != effects.end()) return found->second;
  const ResourceFileLink* record = EffectRecord(manager, key);
  // Nothing is cached on this path, so a later call tries again.
  if (!record || record->blob.Size() == 0) return {};
  ComRef<ID3DXEffect> effect;
  if (FAILED(D3DXCreateEffect(g_D3DDevice, record->blob.Data(), static_cast<UINT>(record->blob.Size()), nullptr,
                              nullptr, 0, nullptr, effect.Put(), nullptr))) {
    return {};
  }
  // The table keeps one reference and the returned copy holds another.
  effects.insert_or_assign(key, effect);
  return effect;
}

ComRef<ID3DXEffect> LoadEffectFromModule(QN_DocResManager& manager, const QN_FileLink3& effectLink) {
  return LoadEffectFromModule(manager, effectLink.Key());
}
