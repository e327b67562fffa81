// The document's resource tables: the data that the scene's links name.
//
// Persisted in a project (in this order on the stream: frames, frame times, data
// links, masks):
//   frameTable      frame records of picture links; filled while saving from the
//                   working set, emptied after loading
//   frameTimeTable  display time of each frame of an animated picture; kept
//   dataLinkTable   frame records of the other links (meshes, effect sources,
//                   data); kept
//   maskTable       mask pictures (DirectDraw Surface files)
// Held while the document is open:
//   workingSet      the frame records of every key in use
//
// The device objects made from these (textures, meshes, effects, edit targets)
// belong to the device layer and are not kept here.
#pragma once

#include <map>
#include <vector>

#include "QN_FileLink.h"
#include "ResourceKey.h"

using FrameRecords = std::vector<ResourceFileLink>;
using FrameTable = std::map<ResourceKey, FrameRecords>;
using FrameTimeTable = std::map<ResourceKey, std::vector<float>>;
using DataLinkTable = std::map<ResourceKey, FrameRecords>;
using MaskTable = std::map<MaskKey, QN_FileLink, MaskKeyOrder>;

struct ResourceTable {
  DataLinkTable dataLinkTable;
  FrameTable frameTable;
  FrameTimeTable frameTimeTable;
  MaskTable maskTable;
  FrameTable workingSet;
};
