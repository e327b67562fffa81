#include "FireMaskEditor.h"

#include "objects/QN_FireFX.h"

namespace {

// Corner order of the fire's quad.
enum Corner : std::size_t { kTopLeft = 0, kBottomLeft = 1, kTopRight = 2, kBottomRight = 3 };

void SetCorner(MediaQuad& quad, Corner corner, float x, float y) {
  quad.corners[corner].SetValue(D3DXVECTOR3(x, y, 0.0f), nullptr);
}

// The edge of corners a and b moves out to value along the axis (0 x, 1 y)
// when the square reaches past it: past a larger edge when outwards is up the
// axis, past a smaller one otherwise. Corner a tells where the edge is.
void WidenEdge(MediaQuad& quad, Corner a, Corner b, int axis, float value, bool outwardsUp) {
  const D3DXVECTOR3 probe = quad.corners[a].Value();
  const float edge = axis == 0 ? probe.x : probe.y;
  if (outwardsUp ? edge >= value : edge <= value) return;
  for (const Corner corner : {a, b}) {
    D3DXVECTOR3 at = quad.corners[corner].Value();
    (axis == 0 ? at.x : at.y) = value;
    quad.corners[corner].SetValue(at, nullptr);
  }
}

}  // namespace

void FireMaskEditor::DrawDot(PointF point, float factor) {
  QN_TextureEditor::DrawDot(point, factor);
  if (tool.Value() == kEraser) return;
  stamping_ = true;
  const D3DXVECTOR3 at = PreviewToPicture(point);
  FollowDot(at.x, at.y, static_cast<float>(brushSize.Value()) * 0.5f);
  stamping_ = false;
}

void FireMaskEditor::FollowDot(float x, float y, float h) {
  MediaQuad& quad = fire_.area;
  switch (fire_.quadMode.Value()) {
    case kQuadNotPlaced:
      SetCorner(quad, kTopLeft, x - h, y - h);
      SetCorner(quad, kBottomLeft, x - h, y + h);
      SetCorner(quad, kTopRight, x + h, y - h);
      SetCorner(quad, kBottomRight, x + h, y + h);
      fire_.quadMode.StoreQuietly(kQuadFollowsPainting);
      break;
    case kQuadFollowsPainting:
      WidenEdge(quad, kBottomRight, kTopRight, 0, x + h, true);
      WidenEdge(quad, kTopLeft, kBottomLeft, 0, x - h, false);
      WidenEdge(quad, kBottomRight, kBottomLeft, 1, y + h, true);
      WidenEdge(quad, kTopLeft, kTopRight, 1, y - h, false);
      break;
    default:  // placed by the user
      break;
  }
}

void FireMaskEditor::SaveState() {
  QN_TextureEditor::SaveState();
  Corners corners;
  for (std::size_t i = 0; i < corners.size(); ++i) corners[i] = fire_.area.corners[i].Value();
  quadHistory_.Push(corners);
}

void FireMaskEditor::Undo() {
  QN_TextureEditor::Undo();
  StepQuad(UndoDirection::Back);
}

void FireMaskEditor::Redo() {
  QN_TextureEditor::Redo();
  StepQuad(UndoDirection::Forward);
}

// The corners are exchanged as they are, without telling the quad's
// observers, which would take the change for the user's.
void FireMaskEditor::StepQuad(UndoDirection direction) {
  Corners corners;
  for (std::size_t i = 0; i < corners.size(); ++i) corners[i] = fire_.area.corners[i].Value();
  if (!quadHistory_.Step(direction, corners)) return;
  for (std::size_t i = 0; i < corners.size(); ++i) fire_.area.corners[i].StoreQuietly(corners[i]);
  fire_.UpdateQuadTransform();
}
