// The mesh templates built on QN_Frame: a vertex buffer with its draw counts
// (QN_SimpleMesh), plus a 16-bit index buffer (QN_IndexedMesh), plus a texture
// and a flags word for sprite arrays (QN_SpriteArrayT), and a textured
// four-vertex quad (TexturedQuad).
//
// Buffers and textures are counted references: a copy shares them with an
// added reference, destruction releases them. A lock pointer is valid only
// between a lock and its unlock on the same object, so a copy starts unlocked.
#pragma once

#include <cstdint>
#include <utility>

#include <d3d9.h>

#include "ComRef.h"
#include "QN_Frame.h"

template <class V>
class QN_SimpleMesh : public QN_Frame {
 public:
  using Vertex = V;

  QN_SimpleMesh() = default;
  QN_SimpleMesh(const QN_SimpleMesh& other)
      : QN_Frame(other),
        vertexBuffer(other.vertexBuffer),
        vertexCount(other.vertexCount),
        primitiveType(other.primitiveType),
        primitiveCount(other.primitiveCount) {}
  QN_SimpleMesh(QN_SimpleMesh&& other) noexcept
      : QN_Frame(std::move(other)),
        vertexBuffer(std::move(other.vertexBuffer)),
        lockedVertices(std::exchange(other.lockedVertices, nullptr)),
        vertexCount(other.vertexCount),
        primitiveType(other.primitiveType),
        primitiveCount(other.primitiveCount) {}
  QN_SimpleMesh& operator=(const QN_SimpleMesh&) = delete;
  ~QN_SimpleMesh() { UnlockVertices(); }

  // The whole buffer, or null when there is none or Direct3D refuses the lock.
  // Locking a locked mesh returns the pointer it already has.
  V* LockVertices(DWORD flags = 0) {
    if (lockedVertices || !vertexBuffer) return lockedVertices;
    void* data = nullptr;
    if (SUCCEEDED(vertexBuffer->Lock(0, 0, &data, flags))) lockedVertices = static_cast<V*>(data);
    return lockedVertices;
  }
  void UnlockVertices() {
    if (!lockedVertices) return;
    lockedVertices = nullptr;
    if (vertexBuffer) vertexBuffer->Unlock();
  }
  // Drops the buffer and the counts (the mesh then draws nothing).
  void ReleaseVertices() {
    UnlockVertices();
    vertexBuffer.Reset();
    vertexCount = 0;
    primitiveCount = 0;
  }

  ComRef<IDirect3DVertexBuffer9> vertexBuffer;
  V* lockedVertices = nullptr;
  std::uint32_t vertexCount = 0;
  D3DPRIMITIVETYPE primitiveType = D3DPT_TRIANGLESTRIP;
  std::uint32_t primitiveCount = 0;
};

template <class V>
class QN_IndexedMesh : public QN_SimpleMesh<V> {
 public:
  QN_IndexedMesh() = default;
  QN_IndexedMesh(const QN_IndexedMesh& other)
      : QN_SimpleMesh<V>(other), indexBuffer(other.indexBuffer), indexPrimitiveCount(other.indexPrimitiveCount) {}
  QN_IndexedMesh(QN_IndexedMesh&& other) noexcept
      : QN_SimpleMesh<V>(std::move(other)),
        indexBuffer(std::move(other.indexBuffer)),
        indexPrimitiveCount(other.indexPrimitiveCount),
        lockedIndices(std::exchange(other.lockedIndices, nullptr)) {}
  QN_IndexedMesh& operator=(const QN_IndexedMesh&) = delete;
  ~QN_IndexedMesh() { UnlockIndices(); }

  std::uint16_t* LockIndices(DWORD flags = 0) {
    if (lockedIndices || !indexBuffer) return lockedIndices;
    void* data = nullptr;
    if (SUCCEEDED(indexBuffer->Lock(0, 0, &data, flags))) lockedIndices = static_cast<std::uint16_t*>(data);
    return lockedIndices;
  }
  void UnlockIndices() {
    if (!lockedIndices) return;
    lockedIndices = nullptr;
    if (indexBuffer) indexBuffer->Unlock();
  }
  void ReleaseIndices() {
    UnlockIndices();
    indexBuffer.Reset();
    indexPrimitiveCount = 0;
  }

  ComRef<IDirect3DIndexBuffer9> indexBuffer;
  // The primitive count handed to the indexed draw.
  std::uint32_t indexPrimitiveCount = 0;
  std::uint16_t* lockedIndices = nullptr;
};

template <class V>
class QN_SpriteArrayT : public QN_IndexedMesh<V> {
 public:
  QN_SpriteArrayT() = default;
  QN_SpriteArrayT(const QN_SpriteArrayT&) = default;
  QN_SpriteArrayT(QN_SpriteArrayT&&) noexcept = default;
  QN_SpriteArrayT& operator=(const QN_SpriteArrayT&) = delete;

  ComRef<IDirect3DTexture9> texture;
  // Meaning given by the derived geometry classes.
  std::uint32_t flags = 0;
};

template <class V>
class TexturedQuad : public QN_SimpleMesh<V> {
 public:
  TexturedQuad() = default;
  TexturedQuad(const TexturedQuad&) = default;
  TexturedQuad(TexturedQuad&&) noexcept = default;
  TexturedQuad& operator=(const TexturedQuad&) = delete;

  ComRef<IDirect3DTexture9> texture;
};
