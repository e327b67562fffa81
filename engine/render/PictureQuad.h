// The background picture as a mesh: a four-vertex strip in picture pixels,
// (0, h), (0, 0), (w, h), (w, 0) with the full texture, which the screen layout
// maps to the output. It keeps the picture's TextureInfo beside the buffer.
#pragma once

#include <cstdint>

#include <d3d9.h>

#include "QN_SimpleMesh.h"
#include "core/QN_FileLink.h"
#include "core/ResourceKey.h"
#include "TextureInfo.h"
#include "VertexFormats.h"

class PictureQuad : public QN_SimpleMesh<DX_V::PT> {
 public:
  // A managed buffer, so a device reset keeps it.
  bool CreateBuffer();
  void ReleaseBuffer();
  // Corner positions for a picture of w x h pixels.
  bool SetSize(std::uint32_t w, std::uint32_t h);
  // The quad draws info's texture (its own reference) at info's size.
  void SetTexture(const TextureInfo& info);
  void ClearTexture();
  // The first frame of the key's picture (PictureSource.h); an empty picture
  // when the key names nothing loadable.
  void LoadFromLink(const ResourceKey& key);
  // A texture made from the record's own bytes, or the resource library's
  // stock picture for a record without bytes.
  void LoadFromEmbedded(const ResourceFileLink& record);

  const TextureInfo& Picture() const { return picture_; }
  IDirect3DTexture9* Texture() const { return picture_.texture.Get(); }
  std::uint32_t Width() const { return picture_.width; }
  std::uint32_t Height() const { return picture_.height; }

 private:
  TextureInfo picture_;
};
