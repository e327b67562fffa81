// A texture together with the size of the picture it holds. An empty one has
// no texture, size 0 and aspect 1, so that fitting it never divides by zero.
#pragma once

#include <cstdint>

#include <d3d9.h>

#include "ComRef.h"

// What the document resource manager knows of a link's texture list that a
// TextureInfo needs: the first frame's texture (borrowed; null for an empty
// list) and the list's size and aspect. The manager fills it from its own
// texture list type, so that this layer does not depend on that type.
struct TextureListSummary {
  IDirect3DTexture9* firstTexture = nullptr;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  float aspect = 1.0f;
};

class TextureInfo {
 public:
  // Takes its own reference to the texture; aspect := height / width (1 when
  // the width is 0).
  void Set(IDirect3DTexture9* texture, std::uint32_t width, std::uint32_t height);
  void Clear();

  static TextureInfo FromTextureList(const TextureListSummary& list);

  // A missing picture: nothing to draw, nothing to fit to.
  bool IsEmpty() const { return !texture || width == 0 || height == 0; }

  ComRef<IDirect3DTexture9> texture;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  float aspect = 1.0f;
};
