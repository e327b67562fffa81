/*
 * Reads one light record from the given bytes through an in-memory stream, returning the light and
 * optionally the unread byte count.
 */
#include "LightRecords.h"

#include "core/ReaderRegistry.h"

std::unique_ptr<QN_2D_Light> ReadLightThroughMemory(const Bytes& bytes, std::uint64_t* remaining) {
  std::unique_ptr<QN_2D_Light> light;
  const std::uint64_t left =
      ReadThroughMemory(bytes, [&](QN_IOF_Virtual& stream) { light.reset(ReadLightRecord(stream)); });
  if (remaining) *remaining = left;
  return light;
}
