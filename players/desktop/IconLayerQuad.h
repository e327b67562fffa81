// The icon layer's device objects: a texture of the host's size that holds the
// icon bitmap, and the full-screen quad that lays it over the scene.
//
// The texture is dynamic and in the default pool (so that GDI can draw into
// it), so it goes with every device loss: CreateDeviceObjects and
// InvalidateDeviceObjects are the one place it is made and released. Between
// the two, uploads and draws do nothing.
#pragma once

#include <d3d9.h>

#include "IconBitmap.h"
#include "core/ComRef.h"
#include "render/QN_2D_Light.h"
#include "render/QN_SimpleMesh.h"
#include "render/VertexFormats.h"

class IconLayerQuad {
 public:
  // The texture (width x height, one level, A8R8G8B8) and the quad over the
  // whole back buffer; false, with nothing kept, when either fails.
  bool CreateDeviceObjects(UINT width, UINT height);
  void InvalidateDeviceObjects();
  bool HasDeviceObjects() const { return static_cast<bool>(texture_); }

  // The bitmap's icons made opaque and copied into the texture (see
  // UploadIconBitmap); S_FALSE without a texture.
  HRESULT Upload(IconBitmap& bitmap, const IconBounds& bounds);

  // Blends the layer over what `light` drew, sampled with `filter`
  // (D3DTEXF_POINT or D3DTEXF_LINEAR); the sampler is left linear, as the
  // scene expects it. Nothing while the last upload held no icon (or there
  // was none since the texture was made): the pass would change no pixel.
  void Draw(QN_2D_Light& light, int filter);

 private:
  bool holdsIcons_ = false;
  ComRef<IDirect3DTexture9> texture_;
  TexturedQuad<DX_V::RHWPCT> quad_;
};
