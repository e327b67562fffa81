/*
 * Keeps a loaded mesh's bounds as raw float bits in a frame's user[0..3], installs a library mesh
 * entry's shared buffers, counts and bounds into an indexed mesh, fills an instanced mesh from the
 * current document, and deletes frame trees depth first.
 */
#include "MeshInstances.h"

#include <bit>
#include <cstdint>

#include "FirstFrameTexture.h"
#include "core/QN_DocResManager.h"

void SetMeshBounds(QN_Frame& frame, float radius, const D3DXVECTOR3& centre) {
  // bit_cast keeps the exact float bits, so MeshRadius and MeshCentre read back the very values
  // stored, in the order radius, x, y, z.
  frame.user[0] = std::bit_cast<std::uint32_t>(radius);
  frame.user[1] = std::bit_cast<std::uint32_t>(centre.x);
  frame.user[2] = std::bit_cast<std::uint32_t>(centre.y);
  frame.user[3] = std::bit_cast<std::uint32_t>(centre.z);
}

void CopyMeshBounds(const QN_Frame& from, QN_Frame& to) {
  for (int i = 0; i < 4; ++i) to.user[i] = from.user[i];
}

float MeshRadius(const QN_Frame& frame) { return std::bit_cast<float>(frame.user[0]); }

D3DXVECTOR3 MeshCentre(const QN_Frame& frame) {
  return {std::bit_cast<float>(frame.user[1]), std::bit_cast<float>(frame.user[2]),
          std::bit_cast<float>(frame.user[3])};
}

void InstallMeshEntry(QN_IndexedMesh<DX_V::PNT>& mesh, const MeshEntry& entry) {
  // The old buffers go first, so an empty entry leaves no geometry rather than the previous mesh.
  mesh.ReleaseVertices();
  mesh.ReleaseIndices();
  mesh.primitiveType = D3DPT_TRIANGLELIST;
  if (!entry) return;
  mesh.vertexBuffer = entry.vertices;
  mesh.indexBuffer = entry.indices;
  mesh.vertexCount = static_cast<std::uint32_t>(entry.vertexCount);
  mesh.primitiveCount = static_cast<std::uint32_t>(entry.faceCount);
  // One triangle per face, both as the drawn primitives and as the indexed primitives.
  mesh.indexPrimitiveCount = static_cast<std::uint32_t>(entry.faceCount);
  SetMeshBounds(mesh, entry.radius, entry.centre);
}

void LoadInstancedMesh(InstancedMesh& mesh, const QN_ImageFileLink& picture, const QN_MeshFile& meshLink) {
  mesh.texture = FirstFrameTexture(picture);
  QN_DocResManager* manager = CurrentDocResManager();
  const MeshEntry* entry = manager ? manager->GetMesh(meshLink.Key()) : nullptr;
  // Without a document or an entry for the key, an empty entry is installed, which clears the
  // mesh.
  InstallMeshEntry(mesh, entry ? *entry : MeshEntry{});
}

void DeleteFrameTree(QN_Frame* root) {
  if (!root) return;
  // Children are deleted before their parent, so no child is reached through a freed node.
  for (QN_Frame* child : root->children) DeleteFrameTree(child);
  delete root;
}
