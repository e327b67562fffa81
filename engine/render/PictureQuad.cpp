/*
 * Builds and refreshes the four-vertex picture strip. CreateBuffer makes the buffer and sizes it
 * to the picture already held. Every texture change here goes through SetTexture, which stores the
 * TextureInfo and rewrites the corner positions to its width and height. Keyed loads go through
 * the registered picture source, and embedded bytes become a texture directly.
 */
#include "PictureQuad.h"

#include "MeshBuffers.h"
#include "PictureSource.h"
#include "core/DeviceResources.h"
#include "core/DocPictures.h"
#include "core/TextureLoading.h"

bool PictureQuad::CreateBuffer() {
  if (!CreateQuadBufferPT(*this)) return false;
  return SetSize(Width(), Height());
}

void PictureQuad::ReleaseBuffer() { ReleaseVertices(); }

bool PictureQuad::SetSize(std::uint32_t w, std::uint32_t h) {
  DX_V::PT* v = LockVertices();
  if (!v) return false;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Texture v is 1 at y = h and 0 at y = 0, so the image's top row lies along y = 0.
  v[0] = {0, fh, 0, 0, 1};
  v[1] = {0, 0, 0, 0, 0};
  v[2] = {fw, fh, 0, 1, 1};
  v[3] = {fw, 0, 0, 1, 0};
  UnlockVertices();
  return true;
}

void PictureQuad::SetTexture(const TextureInfo& info) {
  picture_ = info;
  SetSize(info.width, info.height);
}

void PictureQuad::ClearTexture() { SetTexture(TextureInfo{}); }

void PictureQuad::LoadFromLink(const ResourceKey& key) { SetTexture(LoadPictureTexture(key)); }

void PictureQuad::LoadFromEmbedded(const ResourceFileLink& record) {
  if (record.blob.Size() <= 0) {
    LoadFromLink(StockPictureKey());
    return;
  }
  const TextureEntry made = MakeTextureFromBytes(record.blob.Bytes());
  TextureInfo info;
  // A failed or zero-sized texture leaves info empty, so the quad gets size 0 x 0 rather than a
  // bad size.
  if (made && made.width > 0 && made.height > 0)
    info.Set(made.texture.Get(), static_cast<std::uint32_t>(made.width), static_cast<std::uint32_t>(made.height));
  SetTexture(info);
}
