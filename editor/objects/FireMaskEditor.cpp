#include "FireMaskEditor.h"

#include "objects/QN_FireFX.h"

namespace {

// Corner order of the fire's quad.
enum Corner : std::size_t { kTopLeft = 0, kBottomLeft = 1, kTopRight = 2, kBottomRight = 3 };

void SetCorner(MediaQuad& quad, Corner corner, float x, float y) {
  quad.corners[corner].SetValue(D3DXVECTOR3(x, y, 0.0f), nullptr);
}

void SetCornerX(MediaQuad& quad, Corner corner, float x) {
  const D3DXVECTOR3 at = quad.corners[corner].Value();
  SetCorner(quad, corner, x, at.y);
}

void SetCornerY(MediaQuad& quad, Corner corner, float y) {
  const D3DXVECTOR3 at = quad.corners[corner].Value();
  SetCorner(quad, corner, at.x, y);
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
      if (quad.corners[kBottomRight].Value().x < x + h) {
        SetCornerX(quad, kTopRight, x + h);
        SetCornerX(quad, kBottomRight, x + h);
      }
      if (quad.corners[kTopLeft].Value().x > x - h) {
        SetCornerX(quad, kTopLeft, x - h);
        SetCornerX(quad, kBottomLeft, x - h);
      }
      if (quad.corners[kBottomRight].Value().y < y + h) {
        SetCornerY(quad, kBottomLeft, y + h);
        SetCornerY(quad, kBottomRight, y + h);
      }
      if (quad.corners[kTopLeft].Value().y > y - h) {
        SetCornerY(quad, kTopLeft, y - h);
        SetCornerY(quad, kTopRight, y - h);
      }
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
