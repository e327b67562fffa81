/*
 * Reads the counted lists stored in the tables, answers whether a resource key is taken, and
 * releases the device objects while leaving the stored tables untouched.
 */
#include "ResourceTable.h"

#include "QN_IOF_Virtual.h"
#include "StreamChecks.h"

FrameRecords ReadFrameRecords(QN_IOF_Virtual& stream) {
  // kMinFileLinkBytes is the minimum size per element handed to ReadCountedVector.
  return ReadCountedVector<ResourceFileLink>(stream, kMinFileLinkBytes, [](QN_IOF_Virtual& in) {
    ResourceFileLink record;
    in.ReadFileLink(record);
    return record;
  });
}

std::vector<float> ReadFloatList(QN_IOF_Virtual& stream) {
  return ReadCountedVector<float>(stream, sizeof(float), [](QN_IOF_Virtual& in) {
    float value = 0;
    in.ReadFloat(value);
    return value;
  });
}

bool ResourceTable::HoldsKey(const ResourceKey& key) const {
  // Only the maps keyed by ResourceKey are searched; maskTable, editTargets and editTextures are
  // keyed by MaskKey.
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
