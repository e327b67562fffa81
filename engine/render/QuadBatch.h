// Many screen-space quads drawn with one index pattern: each batch holds at
// most 16383 quads, so that its 4 x 16383 vertices stay below 65536 and 16-bit
// indices suffice; a list splits larger sets over several batches. Buffers are
// write-only in the managed pool (they survive a device reset) and the owner
// rewrites the quads in place between LockAll and UnlockAll.
#pragma once

#include <cstdint>
#include <vector>

#include <d3d9.h>
#include <d3dx9math.h>

#include "ComRef.h"
#include "QN_SimpleMesh.h"
#include "VertexFormats.h"

class QuadBatch : public QN_IndexedMesh<DX_V::RHWPCT> {
 public:
  static constexpr std::uint32_t kMaxQuads = 16383;

  // Buffers for q quads (at most kMaxQuads), the index pattern 4k, 4k+1, 4k+2,
  // 4k+2, 4k+1, 4k+3 per quad, and every vertex at the origin, rhw 1, colour 0,
  // with the unit square's texture coordinates. False when Direct3D refuses.
  bool Init(std::uint32_t quads);
  bool CreateBuffers(std::uint32_t quads);
  // Needs the vertices locked.
  void SetQuadUVs();

  std::uint32_t QuadCount() const { return vertexCount / 4; }

  ComRef<IDirect3DTexture9> texture;

 private:
  bool WriteIndices();
};

class QuadBatchList {
 public:
  QuadBatchList();

  // ceil(n / 16383) batches (none for n = 0); every batch takes the texture
  // that the first batch had.
  void Build(std::uint32_t n);
  void LockAll();
  void UnlockAll();

  // Quad `index` (0-based over the whole list) with corners P - U + V,
  // P - U - V, P + U + V, P + U - V in strip order. Needs LockAll; an index
  // beyond the list or an unlocked batch is ignored.
  void SetQuad(std::uint32_t index, const D3DXVECTOR3& p, const D3DXVECTOR3& u, const D3DXVECTOR3& v);
  void SetQuadColour(std::uint32_t index, D3DCOLOR colour);
  // Texture coordinates of quad `index`: u from left to right, v from top to
  // bottom, on the corners in SetQuad's order.
  void SetQuadUVs(std::uint32_t index, float left, float top, float right, float bottom);
  void SetTexture(IDirect3DTexture9* texture);

  // Each batch with its texture on stage 0 and culling off (the quads are in
  // screen space); colour, alpha and blend states are the caller's.
  void Draw() const;

  std::uint32_t QuadCount() const { return quadCount_; }
  const std::vector<QuadBatch>& Batches() const { return batches_; }
  std::vector<QuadBatch>& Batches() { return batches_; }

 private:
  DX_V::RHWPCT* QuadVertices(std::uint32_t index);

  std::uint32_t quadCount_ = 0;
  std::vector<QuadBatch> batches_;
};
