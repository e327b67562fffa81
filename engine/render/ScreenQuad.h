// Four corners of a screen rectangle in triangle-strip order: left-bottom,
// left-top, right-bottom, right-top. Screen y grows downward, so "bottom" is
// the larger y. Each corner carries a texture coordinate pair, and z, which
// the screen-space quads hand on as the reciprocal w (1 after Init).
#pragma once

#include "VertexFormats.h"

class TextureInfo;

struct ScreenQuad {
  enum Corner { kLeftBottom = 0, kLeftTop = 1, kRightBottom = 2, kRightTop = 3 };

  // Positions 0, z 1, and the full texture: (0,1) (0,0) (1,1) (1,0).
  void Init();
  // The axis-aligned rectangle with Init's z and texture coordinates.
  void SetRect(float left, float top, float right, float bottom);
  // The back buffer's rectangle (empty without a device).
  void MakeFullScreen();
  void MakeFullScreen(float backBufferWidth, float backBufferHeight);
  // The picture fitted into w x h, centred, its aspect kept.
  void FitPicture(const TextureInfo& picture, float w, float h);
  // Every x times back-buffer width / w, every y times back-buffer height / h.
  void ScaleToBackBuffer(float w, float h);
  void ScaleToBackBuffer(float w, float h, float backBufferWidth, float backBufferHeight);

  float Left() const { return corner[kLeftTop].x; }
  float Top() const { return corner[kLeftTop].y; }
  float Right() const { return corner[kRightBottom].x; }
  float Bottom() const { return corner[kRightBottom].y; }
  float Width() const { return Right() - Left(); }
  float Height() const { return Bottom() - Top(); }

  GridVertex corner[4] = {};
};
