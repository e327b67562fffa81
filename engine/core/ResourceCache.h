// The device resources that do not depend on a document's tables: textures of
// files and of library resources, the program's own "KQB" pictures, meshes of
// frame records, and the modules they come from. Each document resource manager
// owns one; the current manager's cache is the program's current cache.
//
// Six maps:
//   ownTextures      the program's own pictures by resource id
//   fileTextures     textures of picture files by path
//   libraryTextures  textures of library pictures by (module handle, id)
//   storedTextures   textures of records whose module cannot be used, made from
//                    the bytes stored with the record, by (module name, id)
//   meshes           meshes of frame records that hold no bytes of their own:
//                    by {path, 0} for a file, {module name, id} for a library
//   modules          loaded modules by file name; an empty name stands for the
//                    program itself
#pragma once

#include <windows.h>

#include <map>
#include <utility>

#include "DeviceResources.h"
#include "QN_String.h"
#include "ResourceKey.h"

class ResourceCache {
 public:
  ResourceCache() = default;
  ResourceCache(const ResourceCache&) = delete;
  ResourceCache& operator=(const ResourceCache&) = delete;

  // The program's own picture (borrowed: the cache keeps it), made on first use
  // with its full mip chain; null when there is none.
  IDirect3DTexture9* GetOwnTexture(int id);

  // The module of a stored name, mapped as data on first use (see
  // ResourceLibrary.h for which names are mapped at all); null when it cannot be
  // used. A module that failed is tried again next time.
  HMODULE GetModule(const qn_string& name);

  // Releases every device object; the modules stay mapped.
  void ReleaseDeviceObjects();

  std::map<int, TextureEntry> ownTextures;
  std::map<qn_string, TextureEntry> fileTextures;
  std::map<std::pair<HMODULE, int>, TextureEntry> libraryTextures;
  std::map<std::pair<qn_string, int>, TextureEntry> storedTextures;
  std::map<ResourceKey, MeshEntry> meshes;
  std::map<qn_string, HMODULE> modules;
};

// The current manager's cache; null while there is no current manager.
ResourceCache* CurrentResourceCache();
