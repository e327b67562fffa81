// The picture layout that the current 2D light publishes when it is resized:
// where the fitted picture lies in back-buffer pixels and how big the picture
// is. Sprites, parameter rectangles and edit handles convert between picture
// pixels and back-buffer pixels through it.
#pragma once

#include <cstdint>

#include <d3dx9math.h>

#include "ScreenQuad.h"

struct PictureLayout {
  // Back-buffer pixels per output pixel.
  float scaleX = 1;
  float scaleY = 1;
  // The fitted picture in back-buffer pixels.
  ScreenQuad quad;
  std::uint32_t pictureWidth = 0;
  std::uint32_t pictureHeight = 0;
};

// The published record (made on first use).
PictureLayout& PublishedPictureLayout();

// scale := back-buffer size / (w, h) (1 without a back buffer), then the quad
// and the picture size.
void PublishPictureLayout(const ScreenQuad& quad, float w, float h, std::uint32_t pictureWidth,
                          std::uint32_t pictureHeight);

// Picture point -> back-buffer point over the fitted picture (z unchanged).
// The zoom is not applied: this is where the point lies on the unzoomed fit.
D3DXVECTOR3 ScreenToView(const D3DXVECTOR3& picturePoint);
// Back-buffer point -> the picture point drawn there, the layout's zoom taken
// into account. An empty picture or fitted quad maps everything to 0 - offset.
D3DXVECTOR3 ViewToScreen(const D3DXVECTOR3& viewPoint);
