// A textured indexed mesh that is drawn once per node at the node's world
// matrix (the copies of a 3D object). The nodes belong to the object's frame
// hierarchy, never to the mesh.
#pragma once

#include <vector>

#include <d3d9.h>

#include "ComRef.h"
#include "QN_Frame.h"
#include "QN_SimpleMesh.h"
#include "VertexFormats.h"

class InstancedMesh : public QN_IndexedMesh<DX_V::PNT> {
 public:
  ComRef<IDirect3DTexture9> texture;
  // Drawn blended and with both faces.
  bool blend = false;
  std::vector<QN_Frame*> nodes;
};
