// The regular vertex grids of the effect meshes: (n1 + 1) x (n2 + 1) vertices
// spread bilinearly over a four-cornered area, row by row of n1 + 1, and the
// index pattern of an 8 x 8 cell grid.
#pragma once

#include <cstdint>
#include <span>

#include "QN_SimpleMesh.h"
#include "ScreenQuad.h"
#include "VertexFormats.h"

// The vertex i (0..n1, bottom edge to top edge) of line j (0..n2, left edge
// to right edge), with c0..c3 the quad's corners in strip order. Position and
// texture coordinates interpolate alike: A = c0 + (c2 - c0) j / n2,
// B = c1 + (c3 - c1) j / n2, vertex = A + (B - A) i / n1. A count of 0 keeps
// that direction at its first corner.
GridVertex GridPoint(const ScreenQuad& corners, std::uint32_t i, std::uint32_t j, std::uint32_t n1, std::uint32_t n2);

// Fills vertices[i + (n1 + 1) j]; false (and nothing written) when there are
// too few vertices.
bool FillGridFromCorners(std::span<GridVertex> vertices, std::uint32_t n1, std::uint32_t n2, const ScreenQuad& corners);
// The same into a mesh's vertex buffer, locked for the purpose unless its
// owner holds it locked already.
bool FillGridFromCorners(QN_SimpleMesh<DX_V::PT>& mesh, std::uint32_t n1, std::uint32_t n2, const ScreenQuad& corners);

// The 8 x 8 cell grid over 9 x 9 vertices: for row r and column c,
// a = 9r + c and b = 9(r + 1) + c give the triangles a, a+1, b and b, a+1, b+1.
inline constexpr std::uint32_t kGrid8x8Triangles = 128;
inline constexpr std::uint32_t kGrid8x8IndexBytes = 2048;
static_assert(kGrid8x8Triangles * 3 * sizeof(std::uint16_t) <= kGrid8x8IndexBytes);
void WriteGridIndices8x8(std::span<std::uint16_t, kGrid8x8Triangles * 3> indices);
// A write-only managed index buffer of 2048 bytes with that pattern; the mesh's
// indexed primitive count becomes 128. False when no buffer could be made.
bool CreateGridIndexBuffer8x8(QN_IndexedMesh<DX_V::PT>& mesh);
