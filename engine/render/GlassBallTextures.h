// The glass ball's own textures, computed rather than loaded: the sphere's
// bump map (how far each point of the ball bends the view through it), the
// disc mask that hides the square corners of the ball quad, and the
// background gradient. The texel functions are the definitions; the makers
// fill managed textures with them, so a device reset keeps them.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <cstdint>

#include "ComRef.h"

namespace glass_ball {

inline constexpr unsigned kBumpSide = 256;
inline constexpr unsigned kDiscSide = 1024;
inline constexpr unsigned kGradientSide = 256;

// V16U16: du in the low half, dv in the high half, each the slope of a
// hemisphere of radius 128 texels towards the next column (du) or row (dv),
// bent through atan and scaled so that a right angle stays inside 16 bits.
std::uint32_t SphereBumpTexel(unsigned column, unsigned row);
// 255 outside the disc of radius 508 about the centre of the 1024 square.
std::uint8_t DiscMaskTexel(unsigned x, unsigned y);
// Row `row` of the vertical gradient from top to bottom (Windows colours, red
// in the low byte) as an A8R8G8B8 texel with alpha 0.
std::uint32_t GradientTexel(COLORREF top, COLORREF bottom, unsigned row);

ComRef<IDirect3DTexture9> MakeSphereBumpTexture();
ComRef<IDirect3DTexture9> MakeDiscMaskTexture();
ComRef<IDirect3DTexture9> MakeGradientTexture();
// Rewrites the gradient texture's texels; false when it cannot be locked.
bool FillGradientTexture(IDirect3DTexture9* texture, COLORREF top, COLORREF bottom);

}  // namespace glass_ball
