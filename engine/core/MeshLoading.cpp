/*
 * Both loaders share one path: D3DX loads the mesh with its adjacency, and EntryOf clones it with
 * normals, checks its stride and counts, then copies indices and vertices into new device buffers.
 * Any failure on the way returns an empty MeshEntry, never a partly filled one. The file loader
 * first asks MayReadNamedFile; the byte loader only checks the size.
 */
#include "MeshLoading.h"

#include <d3dx9mesh.h>

#include <climits>
#include <cstring>
#include <vector>

#include "D3DDevice.h"
#include "UserChosenFiles.h"

namespace {

// The loaded mesh and the adjacency that D3DX produced with it; EntryOf needs both.
struct LoadedMesh {
  ComRef<ID3DXMesh> mesh;
  ComRef<ID3DXBuffer> adjacency;
};

ComRef<ID3DXMesh> CloneWithNormals(const LoadedMesh& loaded) {
  ComRef<ID3DXMesh> clone;
  // The clone takes kFvf in managed memory; any failure here yields an empty mesh, which EntryOf
  // turns into an empty entry.
  if (FAILED(loaded.mesh->CloneMeshFVF(D3DXMESH_MANAGED, MeshEntry::kFvf, g_D3DDevice, clone.Put()))) return {};
  // Cloning keeps the faces in order, so the loaded adjacency still fits.
  const auto* adjacency = static_cast<const DWORD*>(loaded.adjacency->GetBufferPointer());
  if (FAILED(D3DXComputeNormals(clone.Get(), adjacency))) return {};
  // The optimisation only speeds drawing up; a mesh it declines is still whole.
  clone->OptimizeInplace(D3DXMESHOPT_COMPACT | D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE, adjacency, nullptr,
                         nullptr, nullptr);
  return clone;
}

bool CopyIndices(ID3DXMesh& mesh, MeshEntry& entry) {
  // 32-bit indices would not fit the 16-bit buffer made below, so such a mesh is refused.
  if (mesh.GetOptions() & D3DXMESH_32BIT) return false;
  // A mesh of 1000 faces needs 1000 × 3 × 2 = 6000 bytes of 16-bit indices.
  const UINT bytes = static_cast<UINT>(entry.faceCount) * 3 * sizeof(WORD);
  if (FAILED(g_D3DDevice->CreateIndexBuffer(bytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                            entry.indices.Put(), nullptr))) {
    return false;
  }
  void* from = nullptr;
  void* to = nullptr;
  if (FAILED(mesh.LockIndexBuffer(D3DLOCK_READONLY, &from))) return false;
  // The source buffer is unlocked whether or not the destination locked, and the result reports
  // only the copy.
  const bool locked = SUCCEEDED(entry.indices->Lock(0, bytes, &to, 0));
  if (locked) std::memcpy(to, from, bytes);
  if (locked) entry.indices->Unlock();
  mesh.UnlockIndexBuffer();
  return locked;
}

bool CopyVertices(ID3DXMesh& mesh, MeshEntry& entry) {
  const UINT bytes = static_cast<UINT>(entry.vertexCount) * MeshEntry::kStride;
  if (FAILED(g_D3DDevice->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, MeshEntry::kFvf, D3DPOOL_MANAGED,
                                             entry.vertices.Put(), nullptr))) {
    return false;
  }
  void* from = nullptr;
  void* to = nullptr;
  if (FAILED(mesh.LockVertexBuffer(D3DLOCK_READONLY, &from))) return false;
  const bool locked = SUCCEEDED(entry.vertices->Lock(0, bytes, &to, 0));
  if (locked) {
    std::memcpy(to, from, bytes);
    // The sphere is taken from the source vertices while they are still locked, stepping kStride
    // bytes per vertex.
    D3DXComputeBoundingSphere(static_cast<const D3DXVECTOR3*>(from), static_cast<DWORD>(entry.vertexCount),
                              MeshEntry::kStride, &entry.centre, &entry.radius);
    entry.vertices->Unlock();
  }
  mesh.UnlockVertexBuffer();
  return locked;
}

MeshEntry EntryOf(const LoadedMesh& loaded) {
  if (!loaded.mesh || !loaded.adjacency) return {};
  const ComRef<ID3DXMesh> mesh = CloneWithNormals(loaded);
  // The copy moves vertexCount × kStride bytes, so a clone with another vertex size is refused.
  if (!mesh || mesh->GetNumBytesPerVertex() != MeshEntry::kStride) return {};
  MeshEntry entry;
  entry.vertexCount = static_cast<int>(mesh->GetNumVertices());
  entry.faceCount = static_cast<int>(mesh->GetNumFaces());
  if (entry.vertexCount == 0 || entry.faceCount == 0) return {};
  if (!CopyIndices(*mesh.Get(), entry) || !CopyVertices(*mesh.Get(), entry)) return {};
  return entry;
}

}  // namespace

MeshEntry MakeMeshFromXBytes(std::span<const std::byte> bytes) {
  // The size must fit the DWORD length that D3DX takes.
  if (!g_D3DDevice || bytes.empty() || bytes.size() > UINT_MAX) return {};
  LoadedMesh loaded;
  if (FAILED(D3DXLoadMeshFromXInMemory(bytes.data(), static_cast<DWORD>(bytes.size()), D3DXMESH_MANAGED,
                                       g_D3DDevice, loaded.adjacency.Put(), nullptr, nullptr, nullptr,
                                       loaded.mesh.Put()))) {
    return {};
  }
  return EntryOf(loaded);
}

MeshEntry MakeMeshFromXFile(const qn_string& path) {
  if (!g_D3DDevice || !MayReadNamedFile(path)) return {};
  LoadedMesh loaded;
  if (FAILED(D3DXLoadMeshFromXW(path.c_str(), D3DXMESH_MANAGED, g_D3DDevice, loaded.adjacency.Put(), nullptr,
                                nullptr, nullptr, loaded.mesh.Put()))) {
    return {};
  }
  return EntryOf(loaded);
}
