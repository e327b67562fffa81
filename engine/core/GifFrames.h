// Animated GIF pictures, decoded with DevIL into one in-memory PNG file per
// frame (8-bit RGBA), with the display time of each frame.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

struct GifFrames {
  std::vector<std::vector<std::byte>> pngFrames;
  // Seconds, one per frame (the first frame included).
  std::vector<float> frameTimes;
  int width = 0;
  int height = 0;
};

// None when DevIL cannot read the bytes as a GIF or a frame cannot be saved.
std::optional<GifFrames> DecodeGifFrames(std::span<const std::byte> bytes);
