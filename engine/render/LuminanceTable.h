// A picture's brightness on a fixed 256 x 256 grid: each entry is
// 0.299 R + 0.587 G + 0.114 B with the channels in 0..1, row by row from the
// top. The falling-code light takes its glyphs' brightness from it when it
// shows the picture as luminance on black.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <d3d9.h>

class LuminanceTable {
 public:
  static constexpr std::size_t kSide = 256;

  // From the picture's top level, filtered down (or up) to 256 x 256. Without
  // a picture or a device, or when Direct3D refuses, the table is empty.
  bool Build(IDirect3DTexture9* picture);
  void Clear() { values_.clear(); }

  bool IsEmpty() const { return values_.empty(); }
  // Needs a built table; row and column below kSide.
  float At(std::size_t row, std::size_t column) const { return values_[row * kSide + column]; }

 private:
  // Rows of 4-byte texels (blue, green, red, unused), pitch bytes apart.
  void ReadTexels(const std::uint8_t* rows, std::size_t pitch);

  std::vector<float> values_;
};
