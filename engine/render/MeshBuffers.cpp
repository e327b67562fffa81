/*
 * Holds the template bodies behind MeshBuffers.h and instantiates them for each vertex format the
 * engine uses, with named wrappers for non-template callers. Creation releases a mesh's old buffer
 * before asking the global device for a new one. Binding clears the vertex shader, sets the FVF
 * and points stream 0 at the mesh. The draw helpers refuse a mesh that is incomplete or still
 * locked. The quad helpers make a four-vertex strip in a scratch holder and move its buffer into
 * the mesh only on success.
 */
#include "MeshBuffers.h"

#include <limits>

#include "RenderDevice.h"

template <class V>
bool CreateVertexBuffer(QN_SimpleMesh<V>& holder, std::uint32_t n, DWORD usage, D3DPOOL pool) {
  holder.ReleaseVertices();
  // Stored even when creation fails below, so the holder keeps the requested count with no buffer.
  holder.vertexCount = n;
  // Caps n so that n x sizeof(V) fits a UINT, e.g. a 20-byte format allows 4294967295 / 20 =
  // 214748364 vertices.
  constexpr std::uint32_t kMaxVertices = std::numeric_limits<UINT>::max() / sizeof(V);
  if (!g_D3DDevice || n == 0 || n > kMaxVertices) return false;
  const UINT bytes = static_cast<UINT>(n * sizeof(V));
  return SUCCEEDED(g_D3DDevice->CreateVertexBuffer(bytes, usage, V::FVF, pool, holder.vertexBuffer.Put(), nullptr));
}

bool CreateVertexBufferPT(QN_SimpleMesh<DX_V::PT>& h, std::uint32_t n, DWORD usage, D3DPOOL pool) {
  return CreateVertexBuffer(h, n, usage, pool);
}
bool CreateVertexBufferPCT(QN_SimpleMesh<DX_V::PCT>& h, std::uint32_t n, DWORD usage, D3DPOOL pool) {
  return CreateVertexBuffer(h, n, usage, pool);
}
bool CreateVertexBufferRHWPCT(QN_SimpleMesh<DX_V::RHWPCT>& h, std::uint32_t n, DWORD usage, D3DPOOL pool) {
  return CreateVertexBuffer(h, n, usage, pool);
}
bool CreateVertexBufferRHWPC(QN_SimpleMesh<DX_V::RHWPC>& h, std::uint32_t n, DWORD usage, D3DPOOL pool) {
  return CreateVertexBuffer(h, n, usage, pool);
}
bool CreateVertexBufferPC(QN_SimpleMesh<DX_V::PC>& h, std::uint32_t n, DWORD usage, D3DPOOL pool) {
  return CreateVertexBuffer(h, n, usage, pool);
}

// The old buffer goes first; with a null buffer the mesh ends up with none.
template <class V>
void InstallQuadBuffer(QN_SimpleMesh<V>& mesh, ComRef<IDirect3DVertexBuffer9> buffer) {
  mesh.ReleaseVertices();
  if (!buffer) return;
  mesh.vertexBuffer = std::move(buffer);
  mesh.vertexCount = 4;
  mesh.primitiveType = D3DPT_TRIANGLESTRIP;
  // Two triangles from four strip vertices.
  mesh.primitiveCount = 2;
}

template <class V>
bool CreateQuadBuffer(QN_SimpleMesh<V>& mesh) {
  // Made in a scratch holder, so the mesh's count and primitive fields change only through
  // InstallQuadBuffer.
  QN_SimpleMesh<V> made;
  if (!CreateVertexBuffer(made, 4, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED)) {
    mesh.ReleaseVertices();
    return false;
  }
  InstallQuadBuffer(mesh, std::move(made.vertexBuffer));
  return true;
}

bool CreateQuadBufferPT(QN_SimpleMesh<DX_V::PT>& mesh) { return CreateQuadBuffer(mesh); }

namespace {

// A resource holds a reference to its device, so a device that still has
// the buffer cannot have been replaced by a new one at the same address.
bool MadeOnCurrentDevice(IDirect3DResource9* resource) {
  if (!resource || !g_D3DDevice) return false;
  ComRef<IDirect3DDevice9> owner;
  // GetDevice adds a reference that owner holds; only the address comparison decides.
  return SUCCEEDED(resource->GetDevice(owner.Put())) && owner.Get() == g_D3DDevice;
}

}  // namespace

bool KeepQuadBufferPT(QN_SimpleMesh<DX_V::PT>& mesh) {
  // A four-vertex strip from the current device is kept as it is; otherwise, e.g. after the device
  // was recreated, a new one replaces it.
  if (mesh.vertexCount == 4 && MadeOnCurrentDevice(mesh.vertexBuffer.Get())) return true;
  return CreateQuadBuffer(mesh);
}
bool CreateQuadBufferPC(QN_SimpleMesh<DX_V::PC>& mesh) { return CreateQuadBuffer(mesh); }
bool CreateQuadBufferRHWPC(QN_SimpleMesh<DX_V::RHWPC>& mesh) { return CreateQuadBuffer(mesh); }
bool CreateQuadBufferRHWPCT(QN_SimpleMesh<DX_V::RHWPCT>& mesh) { return CreateQuadBuffer(mesh); }

template <class V>
bool CreateIndexBuffer(QN_IndexedMesh<V>& mesh, std::uint32_t bytes, DWORD usage, D3DPOOL pool) {
  // The old indices go first, so on failure the mesh has none.
  mesh.ReleaseIndices();
  if (!g_D3DDevice || bytes == 0) return false;
  // Always 16-bit, so at most 65536 vertices can be addressed.
  return SUCCEEDED(g_D3DDevice->CreateIndexBuffer(bytes, usage, D3DFMT_INDEX16, pool, mesh.indexBuffer.Put(), nullptr));
}

template <class V>
bool BindStream(const QN_SimpleMesh<V>& mesh) {
  if (!g_D3DDevice || !mesh.vertexBuffer) return false;
  // With no vertex shader the fixed-function pipeline draws from the FVF.
  g_D3DDevice->SetVertexShader(nullptr);
  g_D3DDevice->SetFVF(V::FVF);
  // The stride is the vertex struct's size.
  return SUCCEEDED(g_D3DDevice->SetStreamSource(0, mesh.vertexBuffer.Get(), 0, sizeof(V)));
}

bool BindStreamPT(const QN_SimpleMesh<DX_V::PT>& mesh) { return BindStream(mesh); }
bool BindStreamPCT(const QN_SimpleMesh<DX_V::PCT>& mesh) { return BindStream(mesh); }
bool BindStreamPNT(const QN_SimpleMesh<DX_V::PNT>& mesh) { return BindStream(mesh); }
bool BindStreamRHWPC(const QN_SimpleMesh<DX_V::RHWPC>& mesh) { return BindStream(mesh); }
bool BindStreamRHWPCT(const QN_SimpleMesh<DX_V::RHWPCT>& mesh) { return BindStream(mesh); }

bool BindSpriteArrayBuffers(const QN_SpriteArrayT<DX_V::PCT>& array, IDirect3DTexture9* frameTexture) {
  // Texture and indices are set before BindStream, which can still fail on a missing vertex
  // buffer.
  if (!g_D3DDevice || !array.indexBuffer) return false;
  g_D3DDevice->SetTexture(0, frameTexture);
  g_D3DDevice->SetIndices(array.indexBuffer.Get());
  return BindStream(array);
}

template <class V>
bool DrawBoundPrimitives(const QN_SimpleMesh<V>& mesh) {
  // A mesh whose vertices are still locked is not drawn.
  if (!g_D3DDevice || !mesh.vertexBuffer || mesh.primitiveCount == 0 || mesh.lockedVertices) return false;
  return SUCCEEDED(g_D3DDevice->DrawPrimitive(mesh.primitiveType, 0, mesh.primitiveCount));
}

template <class V>
bool DrawBoundIndexed(const QN_IndexedMesh<V>& mesh) {
  if (!g_D3DDevice || !mesh.vertexBuffer || !mesh.indexBuffer || mesh.indexPrimitiveCount == 0 ||
      mesh.vertexCount == 0 || mesh.lockedVertices || mesh.lockedIndices) {
    return false;
  }
  // Base vertex and start index 0; the addressed range is the first vertexCount vertices.
  return SUCCEEDED(g_D3DDevice->DrawIndexedPrimitive(mesh.primitiveType, 0, 0, mesh.vertexCount, 0,
                                                     mesh.indexPrimitiveCount));
}

template <class V>
bool DrawIndexedMesh(const QN_IndexedMesh<V>& mesh) {
  // SetIndices comes before BindStream; DrawBoundIndexed then checks the mesh is complete and
  // unlocked.
  if (!g_D3DDevice || !mesh.indexBuffer) return false;
  g_D3DDevice->SetIndices(mesh.indexBuffer.Get());
  return BindStream(mesh) && DrawBoundIndexed(mesh);
}

// Explicit instantiation keeps the template bodies in this file; a vertex format used with these
// templates needs a line below.
#define ORVENDEL_INSTANTIATE_MESH_BUFFERS(V)                                                \
  template bool CreateVertexBuffer<V>(QN_SimpleMesh<V>&, std::uint32_t, DWORD, D3DPOOL);   \
  template bool CreateQuadBuffer<V>(QN_SimpleMesh<V>&);                                     \
  template void InstallQuadBuffer<V>(QN_SimpleMesh<V>&, ComRef<IDirect3DVertexBuffer9>);    \
  template bool CreateIndexBuffer<V>(QN_IndexedMesh<V>&, std::uint32_t, DWORD, D3DPOOL);   \
  template bool BindStream<V>(const QN_SimpleMesh<V>&);                                     \
  template bool DrawBoundPrimitives<V>(const QN_SimpleMesh<V>&);                            \
  template bool DrawBoundIndexed<V>(const QN_IndexedMesh<V>&);                              \
  template bool DrawIndexedMesh<V>(const QN_IndexedMesh<V>&);

ORVENDEL_INSTANTIATE_MESH_BUFFERS(DX_V::PCT)
ORVENDEL_INSTANTIATE_MESH_BUFFERS(DX_V::PT)
ORVENDEL_INSTANTIATE_MESH_BUFFERS(DX_V::PNT)
ORVENDEL_INSTANTIATE_MESH_BUFFERS(DX_V::PC)
ORVENDEL_INSTANTIATE_MESH_BUFFERS(DX_V::RHWPCT)
ORVENDEL_INSTANTIATE_MESH_BUFFERS(DX_V::RHWPC)
ORVENDEL_INSTANTIATE_MESH_BUFFERS(DX_V::PT2)
