// Small texture helpers over the program-wide device: copies with D3DX
// filtering, a texture as an in-memory DirectDraw Surface file, and the back
// buffer's description.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <d3d9.h>

#include "ComRef.h"

// A new texture of width x height with a full mip chain (usage 0) whose top
// level holds the source's top level, triangle-filtered. Null without a source,
// a device, or when Direct3D refuses.
ComRef<IDirect3DTexture9> CopySurfaceToNewTexture(IDirect3DTexture9* source, std::uint32_t width,
                                                  std::uint32_t height, D3DFORMAT format, D3DPOOL pool);

// The largest k that CreateScaledTextureCopy accepts (a side of 8192 texels).
inline constexpr unsigned kMaxScaledCopyStep = 6;
// A copy of the source in a new managed square texture of side 128 x 2^k in the
// source's format, stored in slot (emptied when nothing could be made).
bool CreateScaledTextureCopy(unsigned k, ComRef<IDirect3DTexture9>& slot, IDirect3DTexture9* source);

// The texture as a DirectDraw Surface file in memory; empty on failure.
std::vector<std::byte> SaveTextureToMemoryImage(IDirect3DTexture9* texture);

// Back buffer 0 of the device; all zero without a device.
D3DSURFACE_DESC GetBackBufferDesc();

// The nearest integer, ties to even; values beyond int's range give its limit.
int RoundToInt(double x);

// Top level of a texture, with a reference of its own; null without a texture.
ComRef<IDirect3DSurface9> TopLevelSurface(IDirect3DTexture9* texture);
