// Meshes made from DirectX .x files (text or binary) over the program-wide
// device. The mesh is loaded with managed buffers, cloned to the position +
// normal + one texture coordinate format (32 bytes a vertex), given computed
// normals and optimised in place (compact, attribute sort, vertex cache) with
// its adjacency; then its indices are copied into a new write-only managed
// 16-bit index buffer and its vertices into a new write-only managed vertex
// buffer, the bounding sphere of the vertices is computed, and the D3DX mesh
// objects are released. Without a device, for bytes that are not a mesh, or a
// mesh too large for 16-bit indices, the entry is empty.
#pragma once

#include <cstddef>
#include <span>

#include "DeviceResources.h"
#include "QN_String.h"

MeshEntry MakeMeshFromXBytes(std::span<const std::byte> bytes);

// Only a file that the user chose in this run is read (MayReadNamedFile,
// UserChosenFiles.h): a path that a project names stands for nothing, as a
// missing file does.
MeshEntry MakeMeshFromXFile(const qn_string& path);
