// What the 3D objects share: a library mesh and picture made into an
// InstancedMesh, the bounds of the loaded mesh kept in a frame's four free
// fields, and the deletion of a tree of nodes.
//
// The bounds ("the four leading values") are the mesh's bounding radius and
// the three coordinates of its bounding centre, in that order, as the bits of
// four floats.
#pragma once

#include <d3dx9math.h>

#include "core/DeviceResources.h"
#include "core/EngineMath.h"
#include "core/QN_FileLink3.h"
#include "core/QN_ImageFileLink.h"
#include "render/InstancedMesh.h"
#include "render/QN_Frame.h"

void SetMeshBounds(QN_Frame& frame, float radius, const D3DXVECTOR3& centre);
void CopyMeshBounds(const QN_Frame& from, QN_Frame& to);
float MeshRadius(const QN_Frame& frame);
D3DXVECTOR3 MeshCentre(const QN_Frame& frame);

// The entry's buffers (shared), counts and bounds; drawn as a triangle list.
// An empty entry leaves the mesh without geometry.
void InstallMeshEntry(QN_IndexedMesh<DX_V::PNT>& mesh, const MeshEntry& entry);

// The picture's first frame as the current document holds it, and the mesh
// of the mesh link from the current document. Without a document, a device or
// the data, the part that is missing stays empty and the mesh draws nothing.
void LoadInstancedMesh(InstancedMesh& mesh, const QN_ImageFileLink& picture, const QN_MeshFile& meshLink);

// Deletes the node, every node below it and their controllers.
void DeleteFrameTree(QN_Frame* root);
