// The water mesh of the water-rings light on the device: the height field, a
// dynamic vertex buffer rewritten from it every frame and a 16-bit index
// buffer holding its triangle strip. Both buffers live in the default pool:
// ReleaseBuffers before a device reset, Setup after it.
#pragma once

#include <d3d9.h>

#include "ComRef.h"
#include "RippleField.h"

class RippleSimulation {
 public:
  // A fresh level field (RippleField::Setup) and new buffers for its grid.
  // Without a device, or when Direct3D refuses, the field still runs but
  // nothing is written or drawn.
  void Setup(float width, float height, float rowsFactor, float density);
  void AddDrop() { field_.AddDrop(); }
  // The frame's sub-steps, then the vertex rewrite seen from eye.
  void Step(const WaterPoint& eye);
  // Rewrites the vertices from the field as it is.
  void UpdateVertices(const WaterPoint& eye);
  // One indexed triangle strip over the whole mesh with the texture, states
  // and transforms that the caller has set.
  void Draw() const;
  void ReleaseBuffers();
  // Buffers made again for the surface as it is (after a lost device); true
  // when the simulation has its buffers.
  bool RestoreBuffers();

  bool HasBuffers() const { return vertexBuffer_ && indexBuffer_; }
  RippleField& Field() { return field_; }
  const RippleField& Field() const { return field_; }
  RippleSettings& Settings() { return field_.settings; }
  IDirect3DVertexBuffer9* VertexBuffer() const { return vertexBuffer_.Get(); }

 private:
  bool CreateBuffers();
  bool FillIndices();

  RippleField field_;
  ComRef<IDirect3DIndexBuffer9> indexBuffer_;
  ComRef<IDirect3DVertexBuffer9> vertexBuffer_;
  UINT indexCount_ = 0;
};
