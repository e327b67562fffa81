// Where the geometry layer gets the program's own "KQB" pictures by id. The
// device-resource cache of the object-model layer serves them; it registers
// itself here, so that this layer needs nothing of the cache but this one
// question. Without a registered source every id yields no texture, and the
// quads that asked for one simply draw untextured.
#pragma once

#include <d3d9.h>

class OwnTextureSource {
 public:
  virtual ~OwnTextureSource() = default;
  // The cached texture of the picture (borrowed: the source keeps it), or null
  // when the program has no picture under that id.
  virtual IDirect3DTexture9* GetOwnTexture(int id) = 0;
};

// The source stays registered until it is replaced or cleared with null.
void SetOwnTextureSource(OwnTextureSource* source);
// Borrowed, may be null.
IDirect3DTexture9* FindOwnTexture(int id);
