/*
 * Fills the table by having the picture resampled into a 256 x 256 X8R8G8B8 copy. The copy must
 * come out in exactly that format and size. Its texels are then read through a locked rectangle as
 * weighted luminance values.
 */
#include "LuminanceTable.h"

#include <cstdint>

#include "ComRef.h"
#include "TextureUtils.h"

namespace {

// Texels of four bytes, blue, green, red and an unused fourth: asked for as
// such, so that the rows are read with the size they really have.
constexpr D3DFORMAT kCopyFormat = D3DFMT_X8R8G8B8;
constexpr std::size_t kTexelBytes = 4;
constexpr auto kCopySide = static_cast<std::uint32_t>(LuminanceTable::kSide);

float LuminanceOf(const std::uint8_t* texel) {
  // White gives 1 and pure blue 0.114.
  return (0.299f * texel[2] + 0.587f * texel[1] + 0.114f * texel[0]) / 255.0f;
}

}  // namespace

bool LuminanceTable::Build(IDirect3DTexture9* picture) {
  // Cleared first so that any failure leaves the table empty.
  values_.clear();
  const ComRef<IDirect3DTexture9> copy =
      CopySurfaceToNewTexture(picture, kCopySide, kCopySide, kCopyFormat, D3DPOOL_MANAGED);
  if (!copy) return false;
  D3DSURFACE_DESC desc{};
  if (FAILED(copy->GetLevelDesc(0, &desc)) || desc.Format != kCopyFormat || desc.Width != kCopySide ||
      desc.Height != kCopySide) {
    return false;
  }
  D3DLOCKED_RECT locked{};
  if (FAILED(copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return false;
  // A pitch under 1024 bytes could not hold a whole row.
  const bool usable = locked.pBits && locked.Pitch >= static_cast<INT>(kSide * kTexelBytes);
  if (usable) ReadTexels(static_cast<const std::uint8_t*>(locked.pBits), static_cast<std::size_t>(locked.Pitch));
  copy->UnlockRect(0);
  return usable;
}

void LuminanceTable::ReadTexels(const std::uint8_t* rows, std::size_t pitch) {
  values_.resize(kSide * kSide);
  for (std::size_t y = 0; y < kSide; ++y) {
    const std::uint8_t* row = rows + y * pitch;
    for (std::size_t x = 0; x < kSide; ++x) values_[y * kSide + x] = LuminanceOf(row + x * kTexelBytes);
  }
}
