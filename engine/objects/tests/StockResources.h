// What the resource library would give a document, made by the test instead:
// compiled effects (as if the project had stored their bytes) and pictures
// (as if already loaded) under the library's own keys, so that objects find
// them exactly where they look for the stock ones.
#pragma once

#include <d3d9.h>

#include <string>

#include "core/ComRef.h"
#include "core/QN_DocResManager.h"
#include "core/ResourceKey.h"

// The key of a resource of Lorvask.dll.
ResourceKey LibraryKey(int id);

// The compiled effect file at path becomes the effect resource id of the
// library; false when the file cannot be read.
bool StoreCompiledEffect(QN_DocResManager& manager, int id, const std::string& path);

// The texture becomes the one frame of the picture key, w x h pixels.
void StorePicture(QN_DocResManager& manager, const ResourceKey& key, ComRef<IDirect3DTexture9> texture, int w,
                  int h);
