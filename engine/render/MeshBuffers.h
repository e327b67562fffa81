// Making the buffers of a mesh, binding them to the device and drawing them.
// All of it goes through the program-wide device (RenderDevice.h): without a
// device, a buffer or anything to draw, these do nothing and report false.
#pragma once

#include <cstdint>

#include <d3d9.h>

#include "QN_SimpleMesh.h"
#include "VertexFormats.h"

// Releases the holder's previous buffer, stores n as its vertex count and
// makes a buffer of n vertices. On failure the holder has no buffer.
template <class V>
bool CreateVertexBuffer(QN_SimpleMesh<V>& holder, std::uint32_t n, DWORD usage, D3DPOOL pool);

bool CreateVertexBufferPT(QN_SimpleMesh<DX_V::PT>& holder, std::uint32_t n, DWORD usage, D3DPOOL pool);
bool CreateVertexBufferPCT(QN_SimpleMesh<DX_V::PCT>& holder, std::uint32_t n, DWORD usage, D3DPOOL pool);
bool CreateVertexBufferRHWPCT(QN_SimpleMesh<DX_V::RHWPCT>& holder, std::uint32_t n, DWORD usage, D3DPOOL pool);
bool CreateVertexBufferRHWPC(QN_SimpleMesh<DX_V::RHWPC>& holder, std::uint32_t n, DWORD usage, D3DPOOL pool);
bool CreateVertexBufferPC(QN_SimpleMesh<DX_V::PC>& holder, std::uint32_t n, DWORD usage, D3DPOOL pool);

// A write-only managed buffer of one four-vertex triangle strip (managed, so
// that it survives a device reset).
template <class V>
bool CreateQuadBuffer(QN_SimpleMesh<V>& mesh);

bool CreateQuadBufferPT(QN_SimpleMesh<DX_V::PT>& mesh);
bool CreateQuadBufferPC(QN_SimpleMesh<DX_V::PC>& mesh);
bool CreateQuadBufferRHWPC(QN_SimpleMesh<DX_V::RHWPC>& mesh);
bool CreateQuadBufferRHWPCT(QN_SimpleMesh<DX_V::RHWPCT>& mesh);

// The mesh's four-vertex strip, made only when it has none or when its strip
// belongs to a device other than the current one. The strip is managed, so a
// reset keeps it; a new device needs a new one.
bool KeepQuadBufferPT(QN_SimpleMesh<DX_V::PT>& mesh);

// Puts a new buffer (a reference the caller owns) into the mesh as its
// four-vertex strip.
template <class V>
void InstallQuadBuffer(QN_SimpleMesh<V>& mesh, ComRef<IDirect3DVertexBuffer9> buffer);

// A 16-bit index buffer of the given size in bytes, replacing the previous one.
template <class V>
bool CreateIndexBuffer(QN_IndexedMesh<V>& mesh, std::uint32_t bytes, DWORD usage, D3DPOOL pool);

// No vertex shader, the format's FVF, stream 0 = the mesh's buffer.
template <class V>
bool BindStream(const QN_SimpleMesh<V>& mesh);

bool BindStreamPT(const QN_SimpleMesh<DX_V::PT>& mesh);
bool BindStreamPCT(const QN_SimpleMesh<DX_V::PCT>& mesh);
bool BindStreamPNT(const QN_SimpleMesh<DX_V::PNT>& mesh);
bool BindStreamRHWPC(const QN_SimpleMesh<DX_V::RHWPC>& mesh);
bool BindStreamRHWPCT(const QN_SimpleMesh<DX_V::RHWPCT>& mesh);

// Texture stage 0 := the array's current frame texture (kept by the animated
// geometry that derives from the array), then its indices and its stream.
bool BindSpriteArrayBuffers(const QN_SpriteArrayT<DX_V::PCT>& array, IDirect3DTexture9* frameTexture);

// A plain draw of the mesh's primitives from its bound stream.
template <class V>
bool DrawBoundPrimitives(const QN_SimpleMesh<V>& mesh);
// An indexed draw from its bound stream and indices.
template <class V>
bool DrawBoundIndexed(const QN_IndexedMesh<V>& mesh);

// Binds and draws in one step.
template <class V>
bool DrawMesh(const QN_SimpleMesh<V>& mesh) {
  return BindStream(mesh) && DrawBoundPrimitives(mesh);
}
template <class V>
bool DrawIndexedMesh(const QN_IndexedMesh<V>& mesh);
