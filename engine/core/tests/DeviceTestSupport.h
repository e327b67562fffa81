// The core's device tests draw on the engine's shared test device; these are
// the few read-backs and the full-screen effect draw that they add to it.
#pragma once

#include <windows.h>
#include <d3d9.h>
#include <d3dx9effect.h>

#include <cstdint>

#include "TestDevice.h"

// The side of the square back buffer of the core's device tests.
constexpr UINT kDeviceSide = 64;

// Texel (x, y) of the top level as 0xAARRGGBB: a managed or system-memory
// texture of 32-bit texels, or a render target; 0 when it cannot be read.
std::uint32_t TexelAt(IDirect3DTexture9* texture, UINT x, UINT y);
inline std::uint32_t RgbAt(IDirect3DTexture9* texture, UINT x, UINT y) { return TexelAt(texture, x, y) & 0xFFFFFF; }
// Back buffer pixel (x, y), RGB only; 0 outside.
std::uint32_t BackBufferRgb(UINT x, UINT y);

// Every pass of the technique over a quad that covers the back buffer.
void DrawFullScreen(ID3DXEffect* effect, const char* technique);
