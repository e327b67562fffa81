#include "ResourceTable.h"

bool ResourceTable::HoldsKey(const ResourceKey& key) const {
  return dataLinkTable.contains(key) || frameTable.contains(key) || frameTimeTable.contains(key) ||
         textures.contains(key) || meshes.contains(key) || effects.contains(key) || workingSet.contains(key);
}

void ResourceTable::ReleaseDeviceObjects() {
  editTargets.clear();
  effects.clear();
  meshes.clear();
  textures.clear();
  editTextures.clear();
}
