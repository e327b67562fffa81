// The device objects of one frame record (ResourceFileLink::GetTexture,
// GetFileTexture, GetMesh).
//
// A record with a resource id names a library resource: its texture is the
// first frame of the module's "KQB" picture (PictureFrameSet.h), shared per
// (module, id). When the module cannot be used (not a known library, missing,
// or without that resource), the record's own bytes, the copy stored in the
// project, stand in, shared per (module name, id). A record without an id
// holds its picture's bytes, or names the file that does.
#include <cstdint>

#include "D3DDevice.h"
#include "MeshLoading.h"
#include "QN_FileLink.h"
#include "ResourceCache.h"
#include "ResourceLibrary.h"
#include "TextureLoading.h"

namespace {

template <class Map, class Key, class Make>
auto Shared(Map& map, const Key& key, Make make) -> typename Map::mapped_type {
  if (const auto found = map.find(key); found != map.end()) return found->second;
  auto made = make();
  if (made) map.insert_or_assign(key, made);
  return made;
}

std::optional<std::span<const std::byte>> ModuleResource(ResourceCache& cache, const ResourceFileLink& record,
                                                         const wchar_t* type) {
  return FindModuleResource(cache.GetModule(record.moduleName), record.resourceId, type);
}

}  // namespace

TextureEntry ResourceFileLink::GetTexture(ResourceCache& cache) const {
  if (!g_D3DDevice) return {};
  if (resourceId == 0) return blob.Size() != 0 ? MakeTextureFromBytes(blob.Bytes()) : GetFileTexture(cache);
  if (const HMODULE module = cache.GetModule(moduleName)) {
    if (const auto resource = FindModuleResource(module, resourceId, L"KQB")) {
      return Shared(cache.libraryTextures, std::pair(module, resourceId),
                    [&] { return MakePictureResourceTexture(*resource); });
    }
  }
  return Shared(cache.storedTextures, std::pair(moduleName, resourceId),
                [&] { return MakePictureResourceTexture(blob.Bytes()); });
}

TextureEntry ResourceFileLink::GetFileTexture(ResourceCache& cache) const {
  if (!g_D3DDevice || blob.Name().empty()) return {};
  return Shared(cache.fileTextures, blob.Name(), [&] { return MakeTextureFromFile(blob.Name()); });
}

MeshEntry ResourceFileLink::GetMesh(ResourceCache& cache) const {
  if (!g_D3DDevice) return {};
  if (blob.Size() != 0) return MakeMeshFromXBytes(blob.Bytes());
  if (resourceId != 0) {
    const auto resource = ModuleResource(cache, *this, L"KQB");
    if (!resource) return {};
    return Shared(cache.meshes, ResourceKey{moduleName, resourceId}, [&] { return MakeMeshFromXBytes(*resource); });
  }
  if (blob.Name().empty()) return {};
  return Shared(cache.meshes, ResourceKey{blob.Name(), 0}, [&] { return MakeMeshFromXFile(blob.Name()); });
}
