/*
 * Builds fixed-size batches of indexed screen quads and lets a list address them by one running
 * index. A QuadBatch makes its buffers, writes the shared two-triangle index pattern once and
 * starts every vertex at the origin with unit-square texture coordinates. QuadBatchList cuts a
 * quad count into such batches, carries the texture over and maps a global index to a batch and
 * slot. Setters work only between LockAll and UnlockAll.
 */
#include "QuadBatch.h"

#include <algorithm>

#include "MeshBuffers.h"
#include "RenderDevice.h"

namespace {

// The index buffer reserves this much per quad (six 16-bit indices are used).
constexpr std::uint32_t kIndexBytesPerQuad = 32;

}  // namespace

bool QuadBatch::CreateBuffers(std::uint32_t quads) {
  // Any old buffers go first, so a refused or out-of-range count leaves the batch with none rather
  // than stale ones of another size.
  ReleaseIndices();
  ReleaseVertices();
  if (quads == 0 || quads > kMaxQuads) return false;
  if (!CreateVertexBuffer(*this, 4 * quads, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED) ||
      !CreateIndexBuffer(*this, kIndexBytesPerQuad * quads, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED)) {
    ReleaseVertices();
    ReleaseIndices();
    return false;
  }
  primitiveType = D3DPT_TRIANGLELIST;
  primitiveCount = 2 * quads;
  indexPrimitiveCount = 2 * quads;
  return true;
}

bool QuadBatch::WriteIndices() {
  std::uint16_t* out = LockIndices();
  if (!out) return false;
  for (std::uint32_t k = 0; k < QuadCount(); ++k) {
    // The last quad of a full batch has base 4 x 16382 = 65528, so base + 3 = 65531 still fits.
    const auto base = static_cast<std::uint16_t>(4 * k);  // below 65536 by kMaxQuads
    // Quad 2 gives 8, 9, 10, 10, 9, 11: both triangles share the edge between its vertices 1 and
    // 2.
    const std::uint16_t pattern[6] = {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                                      static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 1),
                                      static_cast<std::uint16_t>(base + 3)};
    std::copy(std::begin(pattern), std::end(pattern), out + 6 * k);
  }
  UnlockIndices();
  return true;
}

void QuadBatch::SetQuadUVs() {
  if (!lockedVertices) return;
  constexpr float kU[4] = {0, 0, 1, 1};
  constexpr float kV[4] = {1, 0, 1, 0};
  for (std::uint32_t i = 0; i < vertexCount; ++i) {
    lockedVertices[i].u = kU[i % 4];
    lockedVertices[i].v = kV[i % 4];
  }
}

// A batch whose buffers cannot be filled holds none: drawn vertices that were
// never written would be whatever the driver left in them.
bool QuadBatch::Init(std::uint32_t quads) {
  DX_V::RHWPCT* v = CreateBuffers(quads) && WriteIndices() ? LockVertices() : nullptr;
  if (!v) {
    ReleaseIndices();
    ReleaseVertices();
    return false;
  }
  std::fill(v, v + vertexCount, DX_V::RHWPCT{0, 0, 0, 1, 0, 0, 0});
  SetQuadUVs();
  UnlockVertices();
  return true;
}

// With one empty batch from the start, a texture set before the first Build is kept on it and
// carried over by Build.
QuadBatchList::QuadBatchList() : batches_(1) {}

void QuadBatchList::Build(std::uint32_t n) {
  ComRef<IDirect3DTexture9> texture;
  // Taken before clear, which destroys the batches and their references; after Build(0) no batch
  // is left, so a later Build starts untextured.
  if (!batches_.empty()) texture = batches_.front().texture;
  batches_.clear();
  const std::uint32_t count = n / QuadBatch::kMaxQuads + (n % QuadBatch::kMaxQuads != 0 ? 1 : 0);
  batches_.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    // For n = 20000, this makes two batches of 16383 and 3617 quads; a batch whose Init fails has
    // no buffers, and Draw skips it.
    batches_[i].Init(std::min(QuadBatch::kMaxQuads, n - QuadBatch::kMaxQuads * i));
    batches_[i].texture = texture;
  }
  quadCount_ = n;
}

void QuadBatchList::LockAll() {
  for (QuadBatch& batch : batches_) batch.LockVertices();
}

void QuadBatchList::UnlockAll() {
  for (QuadBatch& batch : batches_) batch.UnlockVertices();
}

DX_V::RHWPCT* QuadBatchList::QuadVertices(std::uint32_t index) {
  if (index >= quadCount_) return nullptr;
  // Index 16385 falls in batch 1, slot 2, whose vertices start 8 into that batch's lock.
  const std::uint32_t batch = index / QuadBatch::kMaxQuads;
  const std::uint32_t slot = index % QuadBatch::kMaxQuads;
  if (batch >= batches_.size()) return nullptr;
  QuadBatch& b = batches_[batch];
  // An unlocked batch yields null, so the setters below write nothing outside LockAll.
  if (!b.lockedVertices || slot >= b.QuadCount()) return nullptr;
  return b.lockedVertices + 4 * slot;
}

void QuadBatchList::SetQuad(std::uint32_t index, const D3DXVECTOR3& p, const D3DXVECTOR3& u, const D3DXVECTOR3& v) {
  DX_V::RHWPCT* q = QuadVertices(index);
  if (!q) return;
  const D3DXVECTOR3 corners[4] = {p - u + v, p - u - v, p + u + v, p + u - v};
  for (int i = 0; i < 4; ++i) {
    q[i].x = corners[i].x;
    q[i].y = corners[i].y;
    q[i].z = corners[i].z;
    q[i].rhw = 1;
  }
}

void QuadBatchList::SetQuadColour(std::uint32_t index, D3DCOLOR colour) {
  DX_V::RHWPCT* q = QuadVertices(index);
  if (!q) return;
  for (int i = 0; i < 4; ++i) q[i].diffuse = colour;
}

void QuadBatchList::SetQuadUVs(std::uint32_t index, float left, float top, float right, float bottom) {
  DX_V::RHWPCT* q = QuadVertices(index);
  if (!q) return;
  const float u[4] = {left, left, right, right};
  const float v[4] = {bottom, top, bottom, top};
  for (int i = 0; i < 4; ++i) {
    q[i].u = u[i];
    q[i].v = v[i];
  }
}

void QuadBatchList::SetTexture(IDirect3DTexture9* texture) {
  for (QuadBatch& batch : batches_) batch.texture = ComRef<IDirect3DTexture9>::Share(texture);
}

void QuadBatchList::Draw() const {
  if (!g_D3DDevice) return;
  g_D3DDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  for (const QuadBatch& batch : batches_) {
    if (!batch.vertexBuffer || !batch.indexBuffer) continue;
    g_D3DDevice->SetTexture(0, batch.texture.Get());
    DrawIndexedMesh(batch);
  }
}
