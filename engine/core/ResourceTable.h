// The document's resource tables: the data that the scene's links name, and the
// device objects made from it.
//
// Persisted in a project (in this order on the stream: frames, frame times, data
// links, masks):
//   frameTable      frame records of picture links; filled while saving from the
//                   working set, emptied after loading
//   frameTimeTable  display time of each frame of an animated picture; kept
//   dataLinkTable   frame records of the other links (meshes, effect sources,
//                   data); kept
//   maskTable       mask pictures (DirectDraw Surface files); an entry with
//                   an edit texture is written with that texture's current
//                   picture, and keeps its stored bytes when the texture
//                   cannot be saved
// Held while the document is open:
//   workingSet      the frame records of every key in use
// Device objects (made over the program-wide device; released together by
// ReleaseDeviceObjects):
//   textures        the textures of each picture key, one per frame
//   meshes          loaded meshes by key
//   editTargets     the 512 x 512 render-target pair of each mask being edited
//                   (default pool: released when the device is lost)
//   effects         compiled effects by key
//   editTextures    the current picture of each mask
#pragma once

#include <d3d9.h>
#include <d3dx9effect.h>

#include <map>
#include <vector>

#include "ComRef.h"
#include "DeviceResources.h"
#include "QN_FileLink.h"
#include "RenderServices.h"
#include "ResourceKey.h"

using FrameRecords = std::vector<ResourceFileLink>;
using FrameTable = std::map<ResourceKey, FrameRecords>;
using FrameTimeTable = std::map<ResourceKey, std::vector<float>>;
using DataLinkTable = std::map<ResourceKey, FrameRecords>;
using MaskTable = std::map<MaskKey, QN_FileLink, MaskKeyOrder>;

class QN_IOF_Virtual;

// The stored lists of frame records and of frame times: an int32 count, then
// the elements (see ReadCountedVector).
FrameRecords ReadFrameRecords(QN_IOF_Virtual& stream);
std::vector<float> ReadFloatList(QN_IOF_Virtual& stream);

struct ResourceTable {
  DataLinkTable dataLinkTable;
  FrameTable frameTable;
  FrameTimeTable frameTimeTable;
  MaskTable maskTable;
  std::map<ResourceKey, TextureList> textures;
  std::map<ResourceKey, MeshEntry> meshes;
  std::map<MaskKey, EditTargetPtr, MaskKeyOrder> editTargets;
  std::map<ResourceKey, ComRef<ID3DXEffect>> effects;
  FrameTable workingSet;
  std::map<MaskKey, ComRef<IDirect3DTexture9>, MaskKeyOrder> editTextures;

  // Whether any map holds the key (a new serial key must not be one of them).
  bool HoldsKey(const ResourceKey& key) const;

  void ReleaseDeviceObjects();
};
