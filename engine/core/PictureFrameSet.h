// The one form of a "KQB" picture resource, in a resource library or in the
// program's own file: a frame set.
//
//   int32 n                  number of frame times
//   n floats                 display time of each frame, in seconds
//   int32 m                  number of frames
//   m file link records      the frames: int32 resource id (0), module name
//                            (empty), then a blob record whose bytes are one
//                            whole picture file (PNG, JPEG, BMP or DDS) and whose
//                            name is free text
//
// A still picture is n = 0, m = 1; an animation has n = m. The encodings are the
// stream's (little-endian, archive strings in the Unicode form), so a frame set
// reads through the memory stream like any record.
//
// Who reads it: a picture link to (library, id) takes every frame with its time
// (QN_ImageFileLink::LoadFromModule); a single frame record that names a library
// resource (resource id not 0) stands for the set's first frame, whether its
// bytes come from the library or, when the library cannot be used, from the copy
// stored in the project; the program's own pictures (LoadKQBResourceTexture)
// take the first frame.
//
// Bytes that are not exactly one frame set (every count in range, every record
// whole, nothing left over) are taken as a bare picture file, a set of that one
// frame with no times; no picture file starts like a frame set (a PNG, JPEG or
// DDS signature read as n is negative or larger than any resource).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "ResourceTable.h"

struct PictureFrameSet {
  std::vector<float> frameTimes;
  FrameRecords frames;
};

// None only for empty bytes.
std::optional<PictureFrameSet> ReadPictureFrameSet(std::span<const std::byte> bytes);
