/*
 * Fills the cache's maps lazily: a lookup returns the stored entry, and otherwise loads it and
 * stores only a success, so a failure is tried again on the next call.
 */
#include "ResourceCache.h"

#include "QN_DocResManager.h"
#include "ResourceLibrary.h"
#include "TextureLoading.h"

IDirect3DTexture9* ResourceCache::GetOwnTexture(int id) {
  if (const auto found = ownTextures.find(id); found != ownTextures.end()) return found->second.texture.Get();
  TextureEntry texture;
  if (FAILED(LoadKQBResourceTexture(id, true, texture))) return nullptr;
  return ownTextures.insert_or_assign(id, std::move(texture)).first->second.texture.Get();
}

HMODULE ResourceCache::GetModule(const qn_string& name) {
  if (const auto found = modules.find(name); found != modules.end()) return found->second;
  // An empty name is the program's own module; any other name goes through the library rules.
  const HMODULE module = name.empty() ? GetModuleHandleW(nullptr) : LoadResourceLibrary(name);
  if (module) modules.emplace(name, module);
  return module;
}

// The modules map is left alone, so mapped libraries stay mapped across a device loss.
void ResourceCache::ReleaseDeviceObjects() {
  ownTextures.clear();
  fileTextures.clear();
  libraryTextures.clear();
  storedTextures.clear();
  meshes.clear();
}

ResourceCache* CurrentResourceCache() {
  QN_DocResManager* manager = CurrentDocResManager();
  return manager ? &manager->Cache() : nullptr;
}
