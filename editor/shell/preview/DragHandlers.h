// The drag handlers of the preview: each binds one position of an object to
// the mouse. Points are output pixels of the preview; the rectangle and point
// parameters they move are picture pixels, converted through the program's
// screen mapping.
#pragma once

#include <d3dx9math.h>
#include <windows.h>

#include <array>

#include "QN_MouseHandler.h"
#include "core/MediaParamT.h"
#include "core/MediaQuad.h"
#include "core/MediaRectangle.h"

// A height 0..100 dragged vertically: 4 pixels per step.
class QN_HeightHandler : public QN_MouseHandler {
 public:
  explicit QN_HeightHandler(MediaParamTB<unsigned int>& value, int cursorId = kMoveCursor)
      : QN_MouseHandler(cursorId), value_(value) {}
  // value = 100 + y / 4, limited to 0..100, stored with no source.
  void MoveTo(POINT point) override;
  // (0, 4 x value - 400).
  POINT GetPosition() override;

 private:
  MediaParamTB<unsigned int>& value_;
};

class QN_MovePointHandler : public QN_MouseHandler {
 public:
  explicit QN_MovePointHandler(MediaParamTB<POINT>& point) : point_(point) {}
  // Every observer but this handler is told.
  void MoveTo(POINT point) override;
  POINT GetPosition() override { return point_.Value(); }

 private:
  MediaParamTB<POINT>& point_;
};

// A point of its own that follows the mouse: every move is stored and told
// to every observer (no source), and a drag of it is no undo step.
class SimpleDrager final : public QN_MouseHandler {
 public:
  bool SuppressUndo() override { return true; }
  void MoveTo(POINT point) override;
  POINT GetPosition() override { return position.Value(); }

  MediaParamTB<POINT> position{POINT{0, 0}};
};

// Moves a rectangle's position (its centre point).
class QN_MoveObjHandler : public QN_MouseHandler {
 public:
  explicit QN_MoveObjHandler(MediaRectangle& rect) : rect_(rect) {}
  void MoveTo(POINT point) override;
  POINT GetPosition() override;

 private:
  MediaRectangle& rect_;
};

// One corner of a rectangle: the two edges that meet there.
class QN_CornerDragHandler : public QN_MouseHandler {
 public:
  using SetCorner = void (MediaRectangle::*)(float outX, float outY);
  using GetCorner = PointF (MediaRectangle::*)() const;

  QN_CornerDragHandler(MediaRectangle& rect, SetCorner set, GetCorner get, int cursorId)
      : QN_MouseHandler(cursorId), rect_(rect), set_(set), get_(get) {}
  void MoveTo(POINT point) override;
  POINT GetPosition() override;

 private:
  MediaRectangle& rect_;
  SetCorner set_;
  GetCorner get_;
};

// Resizes a rectangle by whichever corner the mouse takes.
class QN_ReSizeObjHandler : public QN_MouseHandler {
 public:
  // The corners clear the active handler themselves when they die.
  explicit QN_ReSizeObjHandler(MediaRectangle& rect);

  void MoveTo(POINT /*point*/) override {}
  POINT GetPosition() override { return POINT{0, 0}; }

  // Unless the active handler is being dragged, the first corner within reach
  // (top-left, top-right, bottom-right, bottom-left) becomes active, or none.
  // The active handler's cursor is shown; it is returned.
  QN_MouseHandler* HitTest(POINT point);

  QN_CornerDragHandler topLeft;
  QN_CornerDragHandler bottomRight;
  QN_CornerDragHandler bottomLeft;
  QN_CornerDragHandler topRight;
};

// A point in the scene (picture pixels) dragged in output pixels.
class QN_DXPointHandler : public QN_MouseHandler {
 public:
  explicit QN_DXPointHandler(MediaParamTB<D3DXVECTOR3>& point) : point_(point) {}
  // Stored (z 0) with no source when it differs.
  void MoveTo(POINT point) override;
  POINT GetPosition() override;

  // Becomes active within reach of the point, else clears the active handler.
  QN_MouseHandler* HitTest(POINT point);

  MediaParamTB<D3DXVECTOR3>& Point() const { return point_; }

 private:
  MediaParamTB<D3DXVECTOR3>& point_;
};

// The four free corners of a quad.
class QN_DXQuadHandler : public QN_MouseHandler {
 public:
  explicit QN_DXQuadHandler(MediaQuad& quad);

  void MoveTo(POINT /*point*/) override {}
  POINT GetPosition() override { return POINT{0, 0}; }
  // As the resize handler's, over the corners in order.
  QN_MouseHandler* HitTest(POINT point);

  std::array<QN_DXPointHandler, MediaQuad::kCorners> corners;
};

// Picture pixels to output pixels and back, as the point handlers map them.
POINT SceneToPixels(const D3DXVECTOR3& scene);
D3DXVECTOR3 PixelsToScene(POINT pixels);
