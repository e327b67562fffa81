/*
 * Turns a picture resource's bytes into a frame set: first as frame times plus frame records,
 * otherwise as one bare picture frame.
 */
#include "PictureFrameSet.h"

#include "QN_IOF_BufferStream.h"
#include "QN_StreamError.h"
#include "StreamChecks.h"

namespace {

std::optional<PictureFrameSet> ParseFrameSet(std::span<const std::byte> bytes) {
  ResourceBuffer buffer(bytes);
  QN_IOF_R<ResourceBuffer> stream(&buffer);
  PictureFrameSet set;
  try {
    set.frameTimes = ReadFloatList(stream);
    set.frames = ReadFrameRecords(stream);
  } catch (const QN_StreamError&) {
    // A stream error means the bytes are not a frame set, and the caller falls back to a bare
    // picture.
    return std::nullopt;
  }
  if (buffer.Remaining() != 0) return std::nullopt;
  return set;
}

}  // namespace

std::optional<PictureFrameSet> ReadPictureFrameSet(std::span<const std::byte> bytes) {
  if (bytes.empty()) return std::nullopt;
  if (auto set = ParseFrameSet(bytes)) return set;
  PictureFrameSet still;
  // The whole bytes become one frame record with resource id 0, empty module and name, and no
  // frame times.
  still.frames.push_back(ResourceFileLink{QN_FileLink(L"", bytes), 0, L""});
  return still;
}
