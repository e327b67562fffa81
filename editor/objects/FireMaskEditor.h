// The fire's mask painter: it paints like every effect's, and while the fire's
// drawing quad has not been placed by the user the quad follows the painting:
// the first dot's square becomes the quad, later dots (not the eraser's) widen
// it. Undo and redo take the quad back with the mask.
#pragma once

#include <array>

#include <d3dx9math.h>

#include "QN_TextureEditor.h"
#include "core/MediaQuad.h"

class QN_FireFX;

class FireMaskEditor final : public QN_TextureEditor {
 public:
  // Quad modes of the fire.
  static constexpr int kQuadNotPlaced = 0;
  static constexpr int kQuadFollowsPainting = 1;
  static constexpr int kQuadPlacedByUser = 2;

  explicit FireMaskEditor(QN_FireFX& fire) : fire_(fire) {}

  void Undo() override;
  void Redo() override;
  void SaveState() override;
  void DrawDot(PointF point, float factor) override;

  // While a dot moves the quad: corner changes then are the painter's, not
  // the user's.
  bool Stamping() const { return stamping_; }

 private:
  using Corners = std::array<D3DXVECTOR3, MediaQuad::kCorners>;

  // The quad takes in the dot's square of half side h around (x, y).
  void FollowDot(float x, float y, float h);
  void StepQuad(UndoDirection direction);

  QN_FireFX& fire_;
  bool stamping_ = false;
  UndoHistory<Corners> quadHistory_;
};
