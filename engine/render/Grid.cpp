/*
 * Builds grids over a screen quad by blending each vertex from the quad's four corners. Vertices
 * are written with j as the outer loop. An 8x8 grid gets a fixed list of two triangles per cell.
 * Each filler first checks that (n1 + 1) * (n2 + 1) vertices fit.
 */
#include "Grid.h"

#include "MeshBuffers.h"

namespace {

GridVertex Lerp(const GridVertex& a, const GridVertex& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.u + (b.u - a.u) * t,
          a.v + (b.v - a.v) * t};
}

// With zero divisions, every point sits at t = 0.
float Fraction(std::uint32_t k, std::uint32_t n) {
  return n != 0 ? static_cast<float>(k) / static_cast<float>(n) : 0.0f;
}

bool GridFits(std::size_t available, std::uint32_t n1, std::uint32_t n2) {
  // The count is taken in 64 bits, so n1 or n2 near UINT32_MAX cannot wrap the product.
  const std::uint64_t needed = (std::uint64_t{n1} + 1) * (std::uint64_t{n2} + 1);
  return needed <= available;
}

}  // namespace

// j runs left to right and i runs bottom to top. With n1 = n2 = 2, (i, j) = (1, 2) is the midpoint
// of the right edge.
GridVertex GridPoint(const ScreenQuad& q, std::uint32_t i, std::uint32_t j, std::uint32_t n1, std::uint32_t n2) {
  const float tj = Fraction(j, n2);
  const GridVertex a = Lerp(q.corner[ScreenQuad::kLeftBottom], q.corner[ScreenQuad::kRightBottom], tj);
  const GridVertex b = Lerp(q.corner[ScreenQuad::kLeftTop], q.corner[ScreenQuad::kRightTop], tj);
  return Lerp(a, b, Fraction(i, n1));
}

bool FillGridFromCorners(std::span<GridVertex> vertices, std::uint32_t n1, std::uint32_t n2, const ScreenQuad& q) {
  if (!GridFits(vertices.size(), n1, n2)) return false;
  std::size_t k = 0;
  for (std::uint32_t j = 0; j <= n2; ++j) {
    for (std::uint32_t i = 0; i <= n1; ++i) vertices[k++] = GridPoint(q, i, j, n1, n2);
  }
  return true;
}

bool FillGridFromCorners(QN_SimpleMesh<DX_V::PT>& mesh, std::uint32_t n1, std::uint32_t n2, const ScreenQuad& q) {
  if (!GridFits(mesh.vertexCount, n1, n2)) return false;
  // A mesh that the caller had already locked stays locked; only a lock taken here is released.
  const bool wasLocked = mesh.lockedVertices != nullptr;
  DX_V::PT* out = mesh.LockVertices();
  if (!out) return false;
  std::size_t k = 0;
  for (std::uint32_t j = 0; j <= n2; ++j) {
    for (std::uint32_t i = 0; i <= n1; ++i) {
      const GridVertex g = GridPoint(q, i, j, n1, n2);
      out[k++] = {g.x, g.y, g.z, g.u, g.v};
    }
  }
  if (!wasLocked) mesh.UnlockVertices();
  return true;
}

void WriteGridIndices8x8(std::span<std::uint16_t, kGrid8x8Triangles * 3> indices) {
  std::size_t k = 0;
  for (std::uint16_t r = 0; r < 8; ++r) {
    for (std::uint16_t c = 0; c < 8; ++c) {
      // There are 9 vertices per row, and each cell forms the triangles (a, a+1, b) and (b, a+1,
      // b+1). Example: r = 1, c = 2 gives a = 11 and b = 20.
      const std::uint16_t a = static_cast<std::uint16_t>(9 * r + c);
      const std::uint16_t b = static_cast<std::uint16_t>(9 * (r + 1) + c);
      for (std::uint16_t index : {a, static_cast<std::uint16_t>(a + 1), b, b, static_cast<std::uint16_t>(a + 1),
                                  static_cast<std::uint16_t>(b + 1)}) {
        indices[k++] = index;
      }
    }
  }
}

bool CreateGridIndexBuffer8x8(QN_IndexedMesh<DX_V::PT>& mesh) {
  if (!CreateIndexBuffer(mesh, kGrid8x8IndexBytes, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED)) return false;
  std::uint16_t* indices = mesh.LockIndices();
  if (!indices) {
    mesh.ReleaseIndices();
    return false;
  }
  WriteGridIndices8x8(std::span<std::uint16_t, kGrid8x8Triangles * 3>(indices, kGrid8x8Triangles * 3));
  mesh.UnlockIndices();
  mesh.indexPrimitiveCount = kGrid8x8Triangles;
  return true;
}
