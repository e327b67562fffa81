// What every engine test that draws needs: a hidden window with its own
// Direct3D 9 HAL device (software vertex processing) installed as the
// program-wide device while it lives, pixels read back from surfaces and
// textures, and one-colour textures.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <windows.h>
#include <d3d9.h>

#include "core/ComRef.h"

class TestDevice {
 public:
  TestDevice(UINT width, UINT height);
  ~TestDevice();
  TestDevice(const TestDevice&) = delete;
  TestDevice& operator=(const TestDevice&) = delete;

  bool Ok() const { return static_cast<bool>(device_); }
  IDirect3DDevice9* Get() const { return device_.Get(); }
  IDirect3DDevice9* operator->() const { return device_.Get(); }
  // Resets the device with its creation parameters, or with another back-buffer
  // size (every default-pool object must have been released).
  HRESULT Reset();
  HRESULT Reset(UINT width, UINT height);

 private:
  HWND window_ = nullptr;
  ComRef<IDirect3D9> d3d_;
  ComRef<IDirect3DDevice9> device_;
  D3DPRESENT_PARAMETERS params_{};
};

struct Pixels {
  UINT width = 0;
  UINT height = 0;
  std::vector<std::uint32_t> argb;  // row by row

  std::uint32_t At(UINT x, UINT y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t RgbAt(UINT x, UINT y) const { return At(x, y) & 0x00FFFFFFu; }
  // How many pixels of the rectangle [x0, x1) x [y0, y1) have this RGB.
  std::size_t CountRgb(std::uint32_t rgb, UINT x0, UINT y0, UINT x1, UINT y1) const;
};

// Pixels of a render-target surface or of any surface with 32-bit texels.
Pixels ReadSurface(IDirect3DSurface9* surface);
Pixels ReadRenderTarget();
Pixels ReadTexture(IDirect3DTexture9* texture);

// One frame on the program-wide device: the render target cleared to clear,
// draw run inside a scene, and the render target read back.
Pixels DrawnFrame(D3DCOLOR clear, const std::function<void()>& draw);

// The colour of texel (x, y).
using TexelFunction = std::function<D3DCOLOR(UINT x, UINT y)>;

// A managed A8R8G8B8 texture of one level, filled by the function or with one
// colour.
ComRef<IDirect3DTexture9> MakeTexture(UINT width, UINT height, const TexelFunction& texel);
ComRef<IDirect3DTexture9> MakeSolidTexture(UINT width, UINT height, D3DCOLOR colour);
// Fills the top level of a texture of 32-bit texels.
void FillTexture(IDirect3DTexture9* texture, const TexelFunction& texel);
void FillTexture(IDirect3DTexture9* texture, D3DCOLOR colour);

// Stage and render states for drawing vertex colours or texture colours as
// they are, opaque, without depth, culling or blending.
void UseDiffuseColour();
void UseTextureColour();
