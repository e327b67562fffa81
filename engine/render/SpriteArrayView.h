// What the renderer needs of a sprite object to draw it: its quads, the frame
// texture in use, an optional glow texture drawn over them, and the owner's
// blend mode (0 blended, otherwise additive). The renderer depends on this
// view only, so that it does not depend on the sprite classes.
#pragma once

#include <d3d9.h>

#include "ComRef.h"
#include "QN_SimpleMesh.h"
#include "VertexFormats.h"

struct SpriteArrayView {
  const QN_SpriteArrayT<DX_V::PCT>* geometry = nullptr;
  IDirect3DTexture9* frameTexture = nullptr;
  ComRef<IDirect3DTexture9> glowTexture;
  int blendMode = 0;
};
