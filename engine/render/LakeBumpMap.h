// The ripple bump map of a lake-mirror light. A wave height picture (its red
// channel) is drawn with a grey gradient over it that levels the waves towards
// its top edge, where the bump map meets the waterline, so that the far water
// ripples less; its normal map then becomes the du, dv offsets of a V8U8
// texture that the bump-environment-map stage reads.
#pragma once

#include <d3d9.h>

#include <cstdint>
#include <span>
#include <vector>

#include "ComRef.h"

// Texels of a V8U8 bump map (u in the low byte, v in the high byte, each a
// signed fraction times 127) for a height field of width x height bytes, row
// by row, 0..255 standing for heights 0..1. Each texel holds the x and y of the
// surface normal (-amplitude dh/dx, -amplitude dh/dy, 1) normalised, with the
// slopes taken between the texel's two neighbours, wrapping at the edges so
// that a tiling height picture gives a tiling bump map. Empty when the sizes do
// not match the heights.
std::vector<std::uint16_t> BumpOffsetsFromHeights(std::span<const std::uint8_t> heights, std::uint32_t width,
                                                  std::uint32_t height, float amplitude);

// A managed V8U8 texture of the picture's size: the picture drawn into a render
// target with a 0x808080 quad over it, blended with alpha 0 at the bottom and
// fade at the top, then BumpOffsetsFromHeights of its red channel. Null without
// a picture or a device, or when Direct3D refuses a target or a texture. The
// device's render target, depth surface and viewport are restored.
ComRef<IDirect3DTexture9> MakeLakeBumpMap(IDirect3DTexture9* heightPicture, float fade, float amplitude);
