/*
 * Keeps one program-wide picture layout that PublishPictureLayout updates. It converts points
 * between picture pixels and the quad the picture fills in view space.
 */
#include "PictureLayout.h"

#include "ScreenLayout.h"
#include "TextureUtils.h"

namespace {

// Gives 0 for a zero denominator, so a layout without sizes maps points to the quad's left or top
// edge.
float Quotient(float num, float den) { return den != 0 ? num / den : 0.0f; }

}  // namespace

PictureLayout& PublishedPictureLayout() {
  // Built once, on first use, with an initialised quad.
  static PictureLayout layout = [] {
    PictureLayout initial;
    initial.quad.Init();
    return initial;
  }();
  return layout;
}

void PublishPictureLayout(const ScreenQuad& quad, float w, float h, std::uint32_t pictureWidth,
                          std::uint32_t pictureHeight) {
  PictureLayout& layout = PublishedPictureLayout();
  const D3DSURFACE_DESC bb = GetBackBufferDesc();
  // Back-buffer size over the layout size, e.g. 1920 / 960 = 2; 1 when either is zero.
  layout.scaleX = bb.Width != 0 && w != 0 ? static_cast<float>(bb.Width) / w : 1.0f;
  layout.scaleY = bb.Height != 0 && h != 0 ? static_cast<float>(bb.Height) / h : 1.0f;
  layout.quad = quad;
  layout.pictureWidth = pictureWidth;
  layout.pictureHeight = pictureHeight;
}

D3DXVECTOR3 ScreenToView(const D3DXVECTOR3& p) {
  const PictureLayout& layout = PublishedPictureLayout();
  const ScreenQuad& q = layout.quad;
  const float pw = static_cast<float>(layout.pictureWidth);
  const float ph = static_cast<float>(layout.pictureHeight);
  // Picture pixel to quad: e.g. x 100 of a 400-wide picture on a quad from 200 to 600 gives 200 +
  // 0.25 x 400 = 300.
  return {q.Left() + Quotient(p.x, pw) * q.Width(), q.Top() + Quotient(p.y, ph) * q.Height(), p.z};
}

D3DXVECTOR3 ViewToScreen(const D3DXVECTOR3& p) {
  const PictureLayout& layout = PublishedPictureLayout();
  const ScreenLayout& screen = ScreenLayout::Instance();
  const ScreenQuad& q = layout.quad;
  const float pw = static_cast<float>(layout.pictureWidth);
  const float ph = static_cast<float>(layout.pictureHeight);
  // The reverse mapping, then scaled by the screen's inverse zoom and shifted back by its zoom
  // offsets.
  const float x = pw * Quotient(p.x - q.Left(), q.Width()) * screen.InverseZoom().x - screen.ZoomOffsets().x;
  const float y = ph * Quotient(p.y - q.Top(), q.Height()) * screen.InverseZoom().y - screen.ZoomOffsets().y;
  return {x, y, p.z};
}
