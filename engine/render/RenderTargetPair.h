// Two render-target textures of one size used in ping-pong: a slide draws
// into the current one, and each full-screen effect that needs the image drawn
// so far gets the current texture while drawing continues into the other,
// freshly cleared to opaque black.
//
// The textures live in the default pool, so a lost device invalidates them:
// Invalidate releases every device object of the pair (textures and the saved
// surfaces of an open Begin) and Create makes the textures again. A pair
// without textures, or without a device, draws nothing useful but never fails
// the frame.
#pragma once

#include <cstdint>

#include <d3d9.h>

#include "ComRef.h"

class RenderTargetPair {
 public:
  RenderTargetPair() = default;
  RenderTargetPair(const RenderTargetPair&) = delete;
  RenderTargetPair& operator=(const RenderTargetPair&) = delete;
  ~RenderTargetPair() = default;

  // Stores the size and makes both A8R8G8B8 one-level targets; the one at the
  // current index becomes current. A pair is whole or empty: when either
  // cannot be made, neither is kept and the result is false.
  bool Create(std::uint32_t width, std::uint32_t height);
  // Create, then the source's top level into the current target
  // (triangle-filtered) when a source is given.
  bool CreateFromTexture(IDirect3DTexture9* source, std::uint32_t width, std::uint32_t height);
  // Releases the textures and any saved surfaces; the size and index stay.
  void Invalidate();

  // Render target 0 := the current texture, no depth-stencil surface; the
  // previous target and depth-stencil surface are kept for End. False when the
  // pair has nothing to draw into (drawing then stays where it was).
  bool Begin();
  // Switches to the other texture, clears it to opaque black and returns the
  // one that holds everything drawn so far (borrowed: the pair keeps it). An
  // empty pair changes nothing and returns null.
  IDirect3DTexture9* Advance();
  // Restores what Begin saved.
  void End();

  // A copy of the current target in a new system-memory texture of the pair's
  // size (full mip chain); null when there is nothing to copy.
  ComRef<IDirect3DTexture9> ReadBack() const;

  // Borrowed; null when the pair has no textures.
  IDirect3DTexture9* Current() const { return current_.Get(); }
  std::uint32_t Width() const { return width_; }
  std::uint32_t Height() const { return height_; }
  int Index() const { return index_; }

 private:
  void ReleaseTextures();
  void ReleaseSavedSurfaces();

  ComRef<IDirect3DTexture9> current_;
  ComRef<IDirect3DTexture9> textures_[2];
  ComRef<IDirect3DSurface9> savedTarget_;
  ComRef<IDirect3DSurface9> savedDepth_;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
  int index_ = 0;
};
