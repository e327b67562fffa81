#include "GlassBallTextures.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "RenderDevice.h"

namespace glass_ball {

namespace {

constexpr double kRadiusSquared = 128.0 * 128.0;
constexpr double kCentre = 128.0;
// atan reaches pi/2 at most; this scale keeps that below the 16-bit limit.
constexpr double kSlopeScale = 16297.466;
constexpr long long kDiscRadiusSquared = 508LL * 508LL;

// Height of the hemisphere over texel (x, y); 0 outside its disc.
double Height(unsigned x, unsigned y) {
  const double dx = static_cast<double>(x) - kCentre;
  const double dy = static_cast<double>(y) - kCentre;
  const double d2 = dx * dx + dy * dy;
  return d2 <= kRadiusSquared ? std::sqrt(kRadiusSquared - d2) : 0.0;
}

// The last column and row are their own neighbours: no slope beyond the edge.
unsigned Next(unsigned i) { return i + 1 < kBumpSide ? i + 1 : i; }

std::uint16_t Slope(double from, double to) {
  const auto value = static_cast<std::int16_t>(std::trunc(std::atan(from - to) * kSlopeScale));
  return static_cast<std::uint16_t>(value);
}

std::uint8_t Channel(COLORREF colour, int shift) { return static_cast<std::uint8_t>((colour >> shift) & 0xFF); }

ComRef<IDirect3DTexture9> MakeManagedTexture(unsigned side, D3DFORMAT format) {
  ComRef<IDirect3DTexture9> texture;
  if (!g_D3DDevice) return texture;
  if (FAILED(g_D3DDevice->CreateTexture(side, side, 1, 0, format, D3DPOOL_MANAGED, texture.Put(), nullptr))) return {};
  return texture;
}

// Runs texel(x, y) over the top level, row by row, into texels of type T.
template <class T, class Texel>
bool FillTexels(IDirect3DTexture9* texture, unsigned side, Texel texel) {
  if (!texture) return false;
  D3DLOCKED_RECT locked{};
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) return false;
  auto* bytes = static_cast<unsigned char*>(locked.pBits);
  for (unsigned y = 0; y < side; ++y) {
    T* row = reinterpret_cast<T*>(bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(locked.Pitch));
    for (unsigned x = 0; x < side; ++x) row[x] = texel(x, y);
  }
  texture->UnlockRect(0);
  return true;
}

template <class T, class Texel>
ComRef<IDirect3DTexture9> MakeFilled(unsigned side, D3DFORMAT format, Texel texel) {
  ComRef<IDirect3DTexture9> texture = MakeManagedTexture(side, format);
  if (!FillTexels<T>(texture.Get(), side, texel)) return {};
  return texture;
}

}  // namespace

std::uint32_t SphereBumpTexel(unsigned column, unsigned row) {
  const double h = Height(column, row);
  const std::uint16_t du = Slope(h, Height(Next(column), row));
  const std::uint16_t dv = Slope(h, Height(column, Next(row)));
  return static_cast<std::uint32_t>(du) | (static_cast<std::uint32_t>(dv) << 16);
}

std::uint8_t DiscMaskTexel(unsigned x, unsigned y) {
  const long long dx = static_cast<long long>(x) - kDiscSide / 2;
  const long long dy = static_cast<long long>(y) - kDiscSide / 2;
  return dx * dx + dy * dy > kDiscRadiusSquared ? 255 : 0;
}

std::uint32_t GradientTexel(COLORREF top, COLORREF bottom, unsigned row) {
  const float t = static_cast<float>(row) / 255.0f;
  std::uint32_t texel = 0;  // alpha 0: the gradient is only ever drawn opaque
  // Windows colours keep red in the low byte; the texel wants it high.
  for (int shift = 0; shift < 24; shift += 8) {
    const float c1 = Channel(top, shift), c2 = Channel(bottom, shift);
    const auto value = static_cast<std::uint32_t>(static_cast<int>(c1 + t * (c2 - c1)));
    texel |= (value & 0xFF) << (16 - shift);
  }
  return texel;
}

ComRef<IDirect3DTexture9> MakeSphereBumpTexture() {
  return MakeFilled<std::uint32_t>(kBumpSide, D3DFMT_V16U16, SphereBumpTexel);
}

ComRef<IDirect3DTexture9> MakeDiscMaskTexture() {
  return MakeFilled<std::uint8_t>(kDiscSide, D3DFMT_A8, DiscMaskTexel);
}

ComRef<IDirect3DTexture9> MakeGradientTexture() { return MakeManagedTexture(kGradientSide, D3DFMT_A8R8G8B8); }

bool FillGradientTexture(IDirect3DTexture9* texture, COLORREF top, COLORREF bottom) {
  return FillTexels<std::uint32_t>(texture, kGradientSide,
                                   [top, bottom](unsigned, unsigned y) { return GradientTexel(top, bottom, y); });
}

}  // namespace glass_ball
