// A hidden window with its own Direct3D 9 HAL device (software vertex
// processing), installed as the program-wide device while it lives, and reading
// back what the device holds.
#pragma once

#include <windows.h>
#include <d3d9.h>
#include <d3dx9effect.h>

#include <cstddef>
#include <cstdint>

#include "core/ComRef.h"

class TestDevice3D {
 public:
  static constexpr UINT kSide = 64;

  TestDevice3D();
  ~TestDevice3D();
  TestDevice3D(const TestDevice3D&) = delete;
  TestDevice3D& operator=(const TestDevice3D&) = delete;

  bool Ok() const { return static_cast<bool>(device_); }
  IDirect3DDevice9* Get() const { return device_.Get(); }
  // Resets the device with its creation parameters (every default-pool object
  // must have been released).
  HRESULT Reset();

 private:
  HWND window_ = nullptr;
  ComRef<IDirect3D9> d3d_;
  ComRef<IDirect3DDevice9> device_;
  D3DPRESENT_PARAMETERS params_{};
};

// Texel (x, y) of the top level as 0xAARRGGBB: a managed or system-memory
// texture of 32-bit texels, or a render target; 0 when it cannot be read.
std::uint32_t TexelAt(IDirect3DTexture9* texture, UINT x, UINT y);
inline std::uint32_t RgbAt(IDirect3DTexture9* texture, UINT x, UINT y) { return TexelAt(texture, x, y) & 0xFFFFFF; }
// Back buffer pixel (x, y), RGB only.
std::uint32_t BackBufferRgb(UINT x, UINT y);
// Back buffer pixels of this RGB in the rectangle [x0, x1) x [y0, y1).
std::size_t CountBackBufferRgb(std::uint32_t rgb, UINT x0, UINT y0, UINT x1, UINT y1);

// A managed A8R8G8B8 texture of one level filled with one colour.
ComRef<IDirect3DTexture9> SolidTexture(UINT side, D3DCOLOR colour);
// Fills the texture's top level with one colour (a mask painter storing its
// work).
void FillTexture(IDirect3DTexture9* texture, D3DCOLOR colour);

// Every pass of the technique over a quad that covers the back buffer.
void DrawFullScreen(ID3DXEffect* effect, const char* technique);
