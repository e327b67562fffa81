// The vertex formats that the fixed-function pipeline and the effects read.
// These are hardware layouts: field order, sizes and FVF codes must not change,
// and the static_asserts below hold them in place. Colours are 32-bit ARGB
// (alpha in the top byte); every other field is a 32-bit float.
#pragma once

#include <cstddef>
#include <cstdint>

#include <d3d9.h>

namespace DX_V {

// Sprite arrays, particle quads, indexed effect meshes.
struct PCT {
  static constexpr DWORD FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
  float x, y, z;
  std::uint32_t diffuse;
  float u, v;
};

// The picture quad of a 2D light, effect grids, icon quads.
struct PT {
  static constexpr DWORD FVF = D3DFVF_XYZ | D3DFVF_TEX1;
  float x, y, z;
  float u, v;
};

// 3D meshes.
struct PNT {
  static constexpr DWORD FVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};

// Outlines, edit handles, colour quads in scene space.
struct PC {
  static constexpr DWORD FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;
  float x, y, z;
  std::uint32_t diffuse;
};

// Textured screen quads and quad batches (already transformed: x, y in pixels).
struct RHWPCT {
  static constexpr DWORD FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
  float x, y, z, rhw;
  std::uint32_t diffuse;
  float u, v;
};

// Border quads, the fade quad, colour screen quads.
struct RHWPC {
  static constexpr DWORD FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;
  float x, y, z, rhw;
  std::uint32_t diffuse;
};

// Two texture coordinate pairs (the glass ball).
struct PT2 {
  static constexpr DWORD FVF = D3DFVF_XYZ | D3DFVF_TEX2;
  float x, y, z;
  float u0, v0, u1, v1;
};

static_assert(PCT::FVF == 0x142 && sizeof(PCT) == 24);
static_assert(PT::FVF == 0x102 && sizeof(PT) == 20);
static_assert(PNT::FVF == 0x112 && sizeof(PNT) == 32);
static_assert(PC::FVF == 0x42 && sizeof(PC) == 16);
static_assert(RHWPCT::FVF == 0x144 && sizeof(RHWPCT) == 28);
static_assert(RHWPC::FVF == 0x44 && sizeof(RHWPC) == 20);
static_assert(PT2::FVF == 0x202 && sizeof(PT2) == 28);
static_assert(offsetof(PCT, diffuse) == 12 && offsetof(PCT, u) == 16);
static_assert(offsetof(RHWPCT, rhw) == 12 && offsetof(RHWPCT, diffuse) == 16 && offsetof(RHWPCT, u) == 20);
static_assert(offsetof(RHWPC, diffuse) == 16);
static_assert(offsetof(PNT, nx) == 12 && offsetof(PNT, u) == 24);
static_assert(offsetof(PT2, u1) == 20);

}  // namespace DX_V

// One corner of a grid or of a screen quad: a position and a texture
// coordinate pair, laid out like DX_V::PT so that a grid can be written
// straight into a PT vertex buffer.
struct GridVertex {
  float x, y, z;
  float u, v;
};
static_assert(sizeof(GridVertex) == sizeof(DX_V::PT));
