#include "ScreenQuad.h"

#include "TextureInfo.h"
#include "TextureUtils.h"

void ScreenQuad::Init() {
  corner[kLeftBottom] = {0, 0, 1, 0, 1};
  corner[kLeftTop] = {0, 0, 1, 0, 0};
  corner[kRightBottom] = {0, 0, 1, 1, 1};
  corner[kRightTop] = {0, 0, 1, 1, 0};
}

void ScreenQuad::SetRect(float left, float top, float right, float bottom) {
  Init();
  corner[kLeftBottom].x = left;
  corner[kLeftBottom].y = bottom;
  corner[kLeftTop].x = left;
  corner[kLeftTop].y = top;
  corner[kRightBottom].x = right;
  corner[kRightBottom].y = bottom;
  corner[kRightTop].x = right;
  corner[kRightTop].y = top;
}

void ScreenQuad::MakeFullScreen() {
  const D3DSURFACE_DESC desc = GetBackBufferDesc();
  MakeFullScreen(static_cast<float>(desc.Width), static_cast<float>(desc.Height));
}

void ScreenQuad::MakeFullScreen(float backBufferWidth, float backBufferHeight) {
  SetRect(0, 0, backBufferWidth, backBufferHeight);
}

void ScreenQuad::FitPicture(const TextureInfo& picture, float w, float h) {
  const float e = picture.aspect;
  float left = 0, top = 0, fittedWidth = w, fittedHeight = h;
  if (w > 0 && h / w < e) {
    // The output is relatively wider than the picture: fill the height.
    fittedWidth = h / e;
    left = (w - fittedWidth) / 2;
  } else {
    fittedHeight = w * e;
    top = (h - fittedHeight) / 2;
  }
  SetRect(left, top, left + fittedWidth, top + fittedHeight);
}

void ScreenQuad::ScaleToBackBuffer(float w, float h) {
  const D3DSURFACE_DESC desc = GetBackBufferDesc();
  // Without a back buffer the output is the only size there is.
  if (desc.Width == 0 || desc.Height == 0) return;
  ScaleToBackBuffer(w, h, static_cast<float>(desc.Width), static_cast<float>(desc.Height));
}

void ScreenQuad::ScaleToBackBuffer(float w, float h, float backBufferWidth, float backBufferHeight) {
  // A zero-sized output has no scale to speak of: leave the quad as it is.
  const float sx = w != 0 ? backBufferWidth / w : 1.0f;
  const float sy = h != 0 ? backBufferHeight / h : 1.0f;
  for (GridVertex& v : corner) {
    v.x *= sx;
    v.y *= sy;
  }
}
