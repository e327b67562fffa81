/*
 * Builds the lake bump map as a chain of four steps. First the height picture and a fading grey
 * quad are drawn into a new render target, under a TargetScope that puts back the device's target,
 * depth surface and viewport. Then the target is copied to system memory and its red channel read
 * out. BumpOffsetsFromHeights turns those bytes into signed du, dv pairs, and a managed V8U8
 * texture receives them row by row. Any failed Direct3D call ends the chain with a null texture.
 */
#include "LakeBumpMap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "DrawStates.h"
#include "MeshBuffers.h"
#include "QuadOps.h"
#include "RenderDevice.h"
#include "ScreenQuad.h"
#include "TextureUtils.h"

namespace {

// Both the clear colour and the levelling quad's colour; a stretch of constant height has zero
// slope, so the more grey the blend lets through, the flatter the bump map there.
constexpr D3DCOLOR kLevelGrey = 0x00808080u;

// A signed fraction in [-1, 1] as the byte of a V8U8 channel.
std::uint16_t SignedByte(float fraction) {
  // Clamped first so the scaled value stays in -127..127; e.g. -0.5 gives lround(-63.5) = -64,
  // rounding away from zero.
  const long value = std::lround(std::clamp(fraction, -1.0f, 1.0f) * 127.0f);
  // Going through int8 to uint8 keeps the two's-complement byte only (-64 becomes 0xC0); widening
  // a negative long straight to 16 bits would set the high byte and spoil the other channel when
  // the caller ORs them.
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(static_cast<std::int8_t>(value)));
}

// Draws into one render target for a while: the device's target, depth
// surface and viewport come back when the scope ends, however it ends.
class TargetScope {
 public:
  // The saved viewport, target and depth surface are taken before anything is switched.
  explicit TargetScope(IDirect3DSurface9* target) {
    IDirect3DDevice9* d = g_D3DDevice;
    d->GetViewport(&viewport_);
    d->GetRenderTarget(0, savedTarget_.Put());
    d->GetDepthStencilSurface(savedDepth_.Put());
    // If the switch fails nothing has been changed, so the destructor restores nothing and Entered
    // reports false.
    entered_ = SUCCEEDED(d->SetRenderTarget(0, target));
    // No depth surface while drawing here, so the saved one, whatever its size, is not paired with
    // this target.
    if (entered_) d->SetDepthStencilSurface(nullptr);
    // Inside a scene that a caller began, drawing goes into that scene.
    ownScene_ = entered_ && SUCCEEDED(d->BeginScene());
  }
  // Ends the scene only if this scope began it, then puts back the saved target, depth surface and
  // viewport.
  ~TargetScope() {
    IDirect3DDevice9* d = g_D3DDevice;
    if (ownScene_) d->EndScene();
    if (!entered_) return;
    d->SetRenderTarget(0, savedTarget_.Get());
    d->SetDepthStencilSurface(savedDepth_.Get());
    d->SetViewport(&viewport_);
  }
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;

  bool Entered() const { return entered_; }

 private:
  D3DVIEWPORT9 viewport_{};
  ComRef<IDirect3DSurface9> savedTarget_;
  ComRef<IDirect3DSurface9> savedDepth_;
  bool entered_ = false;
  bool ownScene_ = false;
};

// The picture, then the levelling gradient, into the target.
void DrawLevelledHeights(IDirect3DTexture9* picture, UINT width, UINT height, float fade) {
  // Half a pixel up and left, so that each texel lands on its own pixel.
  ScreenQuad full;
  full.SetRect(-0.5f, -0.5f, static_cast<float>(width) - 0.5f, static_cast<float>(height) - 0.5f);
  // Cleared to opaque mid grey first, so if the picture quad cannot be made the target still reads
  // as flat.
  g_D3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | kLevelGrey, 1.0f, 0);
  TexturedQuad<DX_V::RHWPCT> heights;
  if (SetTexturedQuad(heights, picture, full)) {
    SetFlatStates(false);
    SetTextureCopyStages();
    g_D3DDevice->SetTexture(0, picture);
    DrawMesh(heights);
  }
  QN_SimpleMesh<DX_V::RHWPC> level;
  // Alpha 0 on the bottom corners and fade on the top ones: the bottom rows stay as drawn and the
  // top rows mix up to fade of grey in, e.g. fade 0.5 turns a red of 200 into 200 x 0.5 + 128 x
  // 0.5 = 164.
  if (FillColorQuadRHW(level, kLevelGrey, full) && SetCornerAlphasRHW(level, 0, 0, fade, fade)) {
    SetBlendedDiffuseStates();
    DrawMesh(level);
    // Blending goes back off so that later draws start unblended.
    g_D3DDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  }
}

// The red channel of an A8R8G8B8 render target.
std::vector<std::uint8_t> ReadRedChannel(IDirect3DSurface9* target, UINT width, UINT height) {
  std::vector<std::uint8_t> red;
  ComRef<IDirect3DSurface9> copy;
  // A render target cannot be locked for reading, so it is copied into a system-memory surface of
  // the same size and format first.
  if (FAILED(g_D3DDevice->CreateOffscreenPlainSurface(width, height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, copy.Put(),
                                                      nullptr)) ||
      FAILED(g_D3DDevice->GetRenderTargetData(target, copy.Get()))) {
    // Empty on failure; BumpOffsetsFromHeights then finds 0 bytes against a nonzero height and the
    // whole build fails.
    return red;
  }
  D3DLOCKED_RECT locked{};
  if (FAILED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return red;
  red.resize(static_cast<std::size_t>(width) * height);
  for (UINT y = 0; y < height; ++y) {
    // Rows lie Pitch bytes apart, which may be more than 4 x width.
    const auto* row = static_cast<const std::uint8_t*>(locked.pBits) + static_cast<std::ptrdiff_t>(y) * locked.Pitch;
    for (UINT x = 0; x < width; ++x) {
      std::uint32_t texel = 0;
      // memcpy avoids an unaligned read; in A8R8G8B8 the red byte is bits 16..23 of the texel.
      std::memcpy(&texel, row + 4 * static_cast<std::size_t>(x), sizeof texel);
      red[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>((texel >> 16) & 0xFF);
    }
  }
  copy->UnlockRect();
  return red;
}

// One level, managed so it survives a device reset; each row copies width two-byte texels into its
// pitched row.
ComRef<IDirect3DTexture9> MakeV8U8Texture(std::span<const std::uint16_t> texels, UINT width, UINT height) {
  ComRef<IDirect3DTexture9> texture;
  if (FAILED(g_D3DDevice->CreateTexture(width, height, 1, 0, D3DFMT_V8U8, D3DPOOL_MANAGED, texture.Put(), nullptr)))
    return {};
  D3DLOCKED_RECT locked{};
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) return {};
  for (UINT y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(locked.pBits) + static_cast<std::ptrdiff_t>(y) * locked.Pitch;
    std::memcpy(row, texels.data() + static_cast<std::size_t>(y) * width, width * sizeof(std::uint16_t));
  }
  texture->UnlockRect(0);
  return texture;
}

}  // namespace

std::vector<std::uint16_t> BumpOffsetsFromHeights(std::span<const std::uint8_t> heights, std::uint32_t width,
                                                  std::uint32_t height, float amplitude) {
  std::vector<std::uint16_t> texels;
  // The heights must fill exactly width x height, e.g. 12 bytes at width 4 need height 3.
  if (width == 0 || height == 0 || heights.size() % width != 0 || heights.size() / width != height) return texels;
  texels.resize(heights.size());
  const auto at = [&](std::uint32_t x, std::uint32_t y) {
    return static_cast<float>(heights[static_cast<std::size_t>(y) * width + x]) / 255.0f;
  };
  for (std::uint32_t y = 0; y < height; ++y) {
    // At y = 0, up wraps to height - 1; adding height before subtracting keeps the unsigned value
    // from going below zero.
    const std::uint32_t up = (y + height - 1) % height, down = (y + 1) % height;
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t left = (x + width - 1) % width, right = (x + 1) % width;
      // Central difference over two texels, halved to a per-texel slope; a rise to the right gives
      // a negative x, the normal leaning away from the rise.
      const float nx = -amplitude * (at(right, y) - at(left, y)) / 2;
      const float ny = -amplitude * (at(x, down) - at(x, up)) / 2;
      // Normalising (nx, ny, 1): with amplitude 2 and heights 0 on the left and 1 on the right, nx
      // = -1 and length = sqrt 2, so u stores round(-0.707 x 127) = -90.
      const float length = std::sqrt(nx * nx + ny * ny + 1);
      texels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint16_t>(SignedByte(nx / length) | (SignedByte(ny / length) << 8));
    }
  }
  return texels;
}

ComRef<IDirect3DTexture9> MakeLakeBumpMap(IDirect3DTexture9* heightPicture, float fade, float amplitude) {
  D3DSURFACE_DESC desc{};
  if (!g_D3DDevice || !heightPicture || FAILED(heightPicture->GetLevelDesc(0, &desc))) return {};
  ComRef<IDirect3DSurface9> target;
  // The same size as the picture's top level, so each texel becomes one pixel.
  if (FAILED(g_D3DDevice->CreateRenderTarget(desc.Width, desc.Height, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE,
                                             target.Put(), nullptr))) {
    return {};
  }
  {
    TargetScope scope(target.Get());
    // Without the switch nothing was drawn, so no map is made.
    if (!scope.Entered()) return {};
    DrawLevelledHeights(heightPicture, desc.Width, desc.Height, fade);
  }
  const std::vector<std::uint8_t> red = ReadRedChannel(target.Get(), desc.Width, desc.Height);
  const std::vector<std::uint16_t> texels = BumpOffsetsFromHeights(red, desc.Width, desc.Height, amplitude);
  // Empty when the read-back failed.
  if (texels.empty()) return {};
  return MakeV8U8Texture(texels, desc.Width, desc.Height);
}
