/*
 * Fills a TextureInfo from a raw texture, deriving the aspect, or from a texture list summary,
 * whose aspect is copied as given.
 */
#include "TextureInfo.h"

void TextureInfo::Set(IDirect3DTexture9* newTexture, std::uint32_t newWidth, std::uint32_t newHeight) {
  texture = ComRef<IDirect3DTexture9>::Share(newTexture);
  width = newWidth;
  height = newHeight;
  aspect = width != 0 ? static_cast<float>(height) / static_cast<float>(width) : 1.0f;
}

void TextureInfo::Clear() { *this = TextureInfo{}; }

TextureInfo TextureInfo::FromTextureList(const TextureListSummary& list) {
  TextureInfo info;
  // An empty list gives the default: no texture, size 0, aspect 1.
  if (!list.firstTexture) return info;
  info.texture = ComRef<IDirect3DTexture9>::Share(list.firstTexture);
  info.width = list.width;
  info.height = list.height;
  info.aspect = list.aspect;
  return info;
}
