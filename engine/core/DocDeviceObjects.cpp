// The device side of the document resource manager: the textures of a loaded
// project, the masks' edit textures and edit targets, and what a lost, reset or
// destroyed device does to them.
#include "D3DDevice.h"
#include "DocPictures.h"
#include "QN_DocResManager.h"
#include "TextureLoading.h"

// A texture for every frame record of each loaded picture (in record order,
// with the key's frame times when there is more than one frame), and the edit
// texture of every mask. Without a device nothing is made: the records and the
// mask pictures wait in the tables for the first request.
void QN_DocResManager::MakeDeviceResources(const std::vector<ResourceKey>& loadedPictures) {
  if (!g_D3DDevice) return;
  for (const ResourceKey& key : loadedPictures) MakeTexturesFromRecords(key, *this);
  std::vector<MaskKey> masks;
  for (const auto& [key, picture] : table_.maskTable) masks.push_back(key);
  for (const MaskKey& key : masks) GetEditTexture(key);
}

IDirect3DTexture9* QN_DocResManager::GetEditTexture(const MaskKey& key) {
  if (const auto found = table_.editTextures.find(key); found != table_.editTextures.end())
    return found->second.Get();
  const auto stored = table_.maskTable.find(key);
  if (stored == table_.maskTable.end() || stored->second.Size() == 0) return nullptr;
  TextureEntry made = MakeTextureFromBytes(stored->second.Bytes());
  if (!made) return nullptr;
  // The stored bytes stay until a picture of the texture has been saved in
  // their place: a texture that cannot be saved back must not cost the mask.
  return table_.editTextures.insert_or_assign(key, std::move(made.texture)).first->second.Get();
}

void QN_DocResManager::SetEditTexture(const MaskKey& key, ComRef<IDirect3DTexture9> texture) {
  if (texture)
    table_.editTextures.insert_or_assign(key, std::move(texture));
  else
    table_.editTextures.erase(key);
}

std::optional<QN_FileLink> QN_DocResManager::EditedPicture(const MaskKey& key) const {
  const auto texture = table_.editTextures.find(key);
  const auto save = InstalledRenderServices().saveTextureAsDds;
  if (texture == table_.editTextures.end() || !save) return std::nullopt;
  const std::vector<std::byte> dds = save(texture->second.Get());
  if (dds.empty()) return std::nullopt;
  const auto stored = table_.maskTable.find(key);
  return QN_FileLink(stored != table_.maskTable.end() ? stored->second.Name() : qn_string(), dds);
}

void QN_DocResManager::AddMaskToDocument(const MaskKey& key) {
  NoteMaskInUse(key);
  table_.maskTable.try_emplace(key);
}

void QN_DocResManager::NoteMaskInUse(const MaskKey& key) {
  if (inUse_) inUse_->masks.insert(key);
}

void QN_DocResManager::StoreEditedTexture(const MaskKey& key) {
  NoteMaskInUse(key);
  if (inUse_ && !inUse_->storedMasks.insert(key).second) return;
  std::optional<QN_FileLink> edited = EditedPicture(key);
  QN_FileLink& entry = table_.maskTable[key];
  if (edited) entry = std::move(*edited);
}

RenderTargetPair* QN_DocResManager::GetEditTarget(const MaskKey& key) {
  if (const auto found = table_.editTargets.find(key); found != table_.editTargets.end()) return found->second.get();
  const auto make = InstalledRenderServices().makeEditTarget;
  if (!make || !g_D3DDevice) return nullptr;
  EditTargetPtr target = make(GetEditTexture(key), kEditTargetSide);
  if (!target) return nullptr;
  return table_.editTargets.insert_or_assign(key, std::move(target)).first->second.get();
}

void QN_DocResManager::OnDeviceLost() {
  for (auto& [key, effect] : table_.effects) effect->OnLostDevice();
  if (const auto release = InstalledRenderServices().releaseEditTarget) {
    for (auto& [key, target] : table_.editTargets) release(*target);
  }
}

void QN_DocResManager::OnDeviceReset() {
  for (auto& [key, effect] : table_.effects) effect->OnResetDevice();
  if (const auto remake = InstalledRenderServices().remakeEditTarget) {
    for (auto& [key, target] : table_.editTargets) remake(*target, GetEditTexture(key), kEditTargetSide);
  }
}

void QN_DocResManager::OnDeviceDestroyed() {
  std::vector<MaskKey> edited;
  for (const auto& [key, texture] : table_.editTextures) edited.push_back(key);
  for (const MaskKey& key : edited) StoreEditedTexture(key);
  table_.ReleaseDeviceObjects();
  cache_->ReleaseDeviceObjects();
}
