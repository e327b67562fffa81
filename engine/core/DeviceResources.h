// The device objects that the document's data is made into, as the resource
// tables (ResourceTable.h) and the device-resource cache (ResourceCache.h) keep
// them. Every object is a counted reference: copies share it, and the last copy
// to go releases it.
#pragma once

#include <d3d9.h>
#include <d3dx9math.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ComRef.h"

// One picture's texture with the size of the picture it was made from (not the
// texture's own, which a device may round up); aspect = height / width, 1 until
// known.
struct TextureEntry {
  ComRef<IDirect3DTexture9> texture;
  int width = 0;
  int height = 0;
  float aspect = 1.0f;

  explicit operator bool() const { return static_cast<bool>(texture); }
};

// The textures of a linked picture, one per frame, with the display time of each
// frame in seconds when the picture is animated; the size is the first frame's
// (an animation's, for an imported GIF).
struct TextureList {
  std::vector<TextureEntry> frames;
  std::vector<float> frameTimes;
  int width = 0;
  int height = 0;
  float aspect = 1.0f;

  // Borrowed; null when the list has no texture.
  IDirect3DTexture9* First() const { return frames.empty() ? nullptr : frames.front().texture.Get(); }
  bool HasTextures() const {
    return std::ranges::any_of(frames, [](const TextureEntry& frame) { return static_cast<bool>(frame); });
  }
  // Appends a frame; the first one with a size gives the list its size.
  void Append(TextureEntry frame) {
    if (width == 0 && frame.width != 0) {
      width = frame.width;
      height = frame.height;
      aspect = frame.aspect;
    }
    frames.push_back(std::move(frame));
  }
};

// A loaded mesh in the position + normal + one texture coordinate format,
// 16-bit indexed, in the managed pool.
struct MeshEntry {
  static constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
  static constexpr UINT kStride = 32;

  ComRef<IDirect3DVertexBuffer9> vertices;
  ComRef<IDirect3DIndexBuffer9> indices;
  int vertexCount = 0;
  int faceCount = 0;
  float radius = 0.0f;
  D3DXVECTOR3 centre{0.0f, 0.0f, 0.0f};

  explicit operator bool() const { return vertices && indices; }
};
