/*
 * Draws the edit handles of preview objects as textured squares and ties each control to its drag
 * handlers. Each control holds handlers that move its parameters, plus HandleImages that choose a
 * normal or lit picture depending on whether that handler is the active mouse handler. Rectangle
 * controls draw four corner images at the rectangle's edges. The resize control lights only the
 * corner being dragged, or all four corners while the whole rectangle is moved.
 */
#include "PreviewControls.h"

#include "render/QN_ABRender.h"
#include "render/QuadOps.h"

namespace {

// The editor's handle pictures.
constexpr int kBoltEnd = 62;
constexpr int kBoltEndLit = 63;
// The four corner pictures have consecutive ids starting at this base, and the lit ones start at
// the next base.
constexpr int kCornerImages = 64;     // top-left, top-right, bottom-left, bottom-right
constexpr int kCornerImagesLit = 68;  // the same order
constexpr int kCentre = 72;
constexpr int kCentreLit = 74;
constexpr float kPointSide = 50;
constexpr float kCornerSide = 60;

// A handler counts as active when it is the very object the shared drag state points at.
bool IsActive(const QN_MouseHandler& handler) { return ActiveMouseHandler() == &handler; }

}  // namespace

HandleImages::HandleImages(int normalId, int highlightedId, float side) {
  SetTexturedSquare(normal_, normalId, side);
  SetTexturedSquare(highlighted_, highlightedId, side);
}

void HandleImages::Draw(QN_ABRender& renderer, const D3DXVECTOR3& at, bool highlighted) {
  // The translation is written into the chosen quad on every draw, so one quad pair serves every
  // position it is drawn at.
  TexturedQuad<DX_V::PT>& quad = highlighted ? highlighted_ : normal_;
  D3DXMatrixTranslation(&quad.local, at.x, at.y, at.z);
  renderer.DrawIconQuad(quad, nullptr, !highlighted);
}

PointEdidCtrl::PointEdidCtrl(MediaParamTB<D3DXVECTOR3>& point)
    : handler(point), image_(kCentre, kCentreLit, kPointSide) {}

void PointEdidCtrl::DrawEditHandles(QN_ABRender* renderer, bool /*handlesOnly*/) {
  // Nothing is drawn without a renderer.
  if (renderer) image_.Draw(*renderer, handler.Point().Value(), IsActive(handler));
}

StringEdidCtrl::StringEdidCtrl(MediaParamTB<D3DXVECTOR3>& start, MediaParamTB<D3DXVECTOR3>& end)
    : startHandler(start), endHandler(end), image_(kBoltEnd, kBoltEndLit, kPointSide) {}

void StringEdidCtrl::DrawEditHandles(QN_ABRender* renderer, bool /*handlesOnly*/) {
  if (!renderer) return;
  // Both ends share one image pair, and each end is lit only while its own handler is active.
  for (QN_DXPointHandler* end : {&startHandler, &endHandler}) image_.Draw(*renderer, end->Point().Value(), IsActive(*end));
}

RectangleDragCtrl::RectangleDragCtrl(MediaRectangle& rect, MediaParamTB<D3DXVECTOR3>& position)
    : moveHandler(position),
      rect_(rect),
      corners_{HandleImages(kCornerImages, kCornerImagesLit, kCornerSide),
               HandleImages(kCornerImages + 1, kCornerImagesLit + 1, kCornerSide),
               HandleImages(kCornerImages + 2, kCornerImagesLit + 2, kCornerSide),
               HandleImages(kCornerImages + 3, kCornerImagesLit + 3, kCornerSide)} {}

QN_MouseHandler* RectangleDragCtrl::HitTest(POINT point) {
  // A point outside the rectangle leaves the active handler unchanged, and whatever handler is
  // active gets returned.
  if (rect_.ContainsScreenPoint(static_cast<float>(point.x), static_cast<float>(point.y)))
    SetActiveHandler(&moveHandler);
  return ActiveMouseHandler();
}

D3DXVECTOR3 RectangleDragCtrl::CornerPoint(Corner corner) const {
  // For example, kBottomRight sets both flags and gives (right, bottom), while kTopLeft gives
  // (left, top).
  const bool right = corner == kTopRight || corner == kBottomRight;
  const bool bottom = corner == kBottomLeft || corner == kBottomRight;
  return D3DXVECTOR3(static_cast<float>(right ? rect_.right.Value() : rect_.left.Value()),
                     static_cast<float>(bottom ? rect_.bottom.Value() : rect_.top.Value()), 0);
}

void RectangleDragCtrl::DrawCorner(QN_ABRender& renderer, Corner corner, bool highlighted) {
  corners_[corner].Draw(renderer, CornerPoint(corner), highlighted);
}

void RectangleDragCtrl::DrawEditHandles(QN_ABRender* renderer, bool /*handlesOnly*/) {
  if (!renderer) return;
  const bool moving = IsActive(moveHandler);
  // While the rectangle is being moved, all four corners are drawn lit; otherwise none are.
  for (Corner corner : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) DrawCorner(*renderer, corner, moving);
}

ResizeRectCtrl::ResizeRectCtrl(MediaRectangle& rect, MediaParamTB<D3DXVECTOR3>& position)
    : RectangleDragCtrl(rect, position), resizeHandler(rect) {}

void ResizeRectCtrl::DrawEditHandles(QN_ABRender* renderer, bool handlesOnly) {
  if (!renderer) return;
  // While the whole rectangle moves, the base drawing lights all four corners.
  if (IsActive(moveHandler)) {
    RectangleDragCtrl::DrawEditHandles(renderer, handlesOnly);
    return;
  }
  // Otherwise each corner is lit only while its own resize handler is active.
  DrawCorner(*renderer, kTopLeft, IsActive(resizeHandler.topLeft));
  DrawCorner(*renderer, kTopRight, IsActive(resizeHandler.topRight));
  DrawCorner(*renderer, kBottomLeft, IsActive(resizeHandler.bottomLeft));
  DrawCorner(*renderer, kBottomRight, IsActive(resizeHandler.bottomRight));
}
