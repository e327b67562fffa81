/*
 * Implements the preview's drag handlers: each MoveTo writes a mouse point into the parameter or
 * rectangle it is bound to, and each GetPosition reads it back in the same output-pixel space so
 * that hit tests can compare it with the mouse. The resize and quad handlers never move anything
 * themselves; their HitTest picks one child handler through the shared drag state, and the dragged
 * handler stays active until its drag ends. Scene points pass through the current screen mapping
 * and its output scale in both directions.
 */
#include "DragHandlers.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/ScreenMapping.h"

namespace {

// The cast truncates toward zero, so -2.7 becomes -2 rather than -3.
POINT Truncated(PointF point) { return POINT{static_cast<LONG>(point.x), static_cast<LONG>(point.y)}; }

// The first handler within reach becomes active unless the active one is being
// dragged; none in reach clears it. The active handler's cursor is shown.
QN_MouseHandler* HitTestAll(std::initializer_list<QN_MouseHandler*> handlers, POINT point) {
  // The drag state is shared by all handlers: while the active one is dragging, no other handler
  // in reach can take over.
  DragState& state = TheDragState();
  if (!state.activeHandler || !state.activeHandler->Dragging()) {
    state.activeHandler = nullptr;
    for (QN_MouseHandler* handler : handlers) {
      if (WithinReach(handler->GetPosition(), point)) {
        state.activeHandler = handler;
        break;
      }
    }
  }
  if (state.activeHandler) state.activeHandler->SetCursor();
  return state.activeHandler;
}

}  // namespace

POINT SceneToPixels(const D3DXVECTOR3& scene) {
  const ScreenMapping& mapping = CurrentScreenMapping();
  const PointF view = mapping.ScreenToView({scene.x, scene.y});
  const PointF scale = mapping.OutputScale();
  // The view point is divided by the output scale, so a view x of 200 at scale 2 gives pixel 100;
  // PixelsToScene multiplies first, so the two are inverses up to truncation.
  return Truncated({view.x / scale.x, view.y / scale.y});
}

D3DXVECTOR3 PixelsToScene(POINT pixels) {
  const ScreenMapping& mapping = CurrentScreenMapping();
  const PointF scale = mapping.OutputScale();
  const PointF scene =
      mapping.ViewToScreen({static_cast<float>(pixels.x) * scale.x, static_cast<float>(pixels.y) * scale.y});
  return D3DXVECTOR3(scene.x, scene.y, 0);
}

void QN_HeightHandler::MoveTo(POINT point) {
  // Integer division truncates toward zero: y = -40 gives 100 - 10 = 90, y = -402 gives 100 - 100
  // = 0, and any y of 0 or more is clamped to 100. GetPosition maps 90 back to -40.
  const long height = std::clamp(100L + point.y / 4, 0L, 100L);
  value_.SetValue(static_cast<unsigned int>(height), nullptr);
}

POINT QN_HeightHandler::GetPosition() { return POINT{0, 4 * static_cast<LONG>(value_.Value()) - 400}; }

void QN_MovePointHandler::MoveTo(POINT point) { point_.SetValue(point, this); }

void SimpleDrager::MoveTo(POINT point) {
  SetCursor();
  // Stored even when equal: every observer hears of each move.
  position.StoreQuietly(point);
  position.NotifyObservers(nullptr);
}

void QN_MoveObjHandler::MoveTo(POINT point) {
  rect_.SetPositionFromScreen(static_cast<float>(point.x), static_cast<float>(point.y));
}

POINT QN_MoveObjHandler::GetPosition() { return Truncated(rect_.GetScreenPosition()); }

// The member-function pointers fixed at construction decide which corner this handler sets and
// reads.
void QN_CornerDragHandler::MoveTo(POINT point) {
  (rect_.*set_)(static_cast<float>(point.x), static_cast<float>(point.y));
}

POINT QN_CornerDragHandler::GetPosition() { return Truncated((rect_.*get_)()); }

// Top-left and bottom-right use the diagonal cursor, and the other two corners use the
// anti-diagonal cursor.
QN_ReSizeObjHandler::QN_ReSizeObjHandler(MediaRectangle& rect)
    : topLeft(rect, &MediaRectangle::SetTopLeft, &MediaRectangle::GetTopLeft, kDiagonalCursor),
      bottomRight(rect, &MediaRectangle::SetBottomRight, &MediaRectangle::GetBottomRight, kDiagonalCursor),
      bottomLeft(rect, &MediaRectangle::SetBottomLeft, &MediaRectangle::GetBottomLeft, kAntiDiagonalCursor),
      topRight(rect, &MediaRectangle::SetTopRight, &MediaRectangle::GetTopRight, kAntiDiagonalCursor) {}

QN_MouseHandler* QN_ReSizeObjHandler::HitTest(POINT point) {
  // When several corners are in reach, this order decides which one wins.
  return HitTestAll({&topLeft, &topRight, &bottomRight, &bottomLeft}, point);
}

void QN_DXPointHandler::MoveTo(POINT point) { point_.SetValue(PixelsToScene(point), nullptr); }

POINT QN_DXPointHandler::GetPosition() { return SceneToPixels(point_.Value()); }

QN_MouseHandler* QN_DXPointHandler::HitTest(POINT point) {
  // Unlike HitTestAll, this replaces the active handler on every call, even during a drag, and it
  // shows no cursor.
  SetActiveHandler(WithinReach(GetPosition(), point) ? this : nullptr);
  return ActiveMouseHandler();
}

namespace {

// The pack expansion builds each handler in place, bound to corner I; the handlers have no default
// constructor because they hold a reference.
template <std::size_t... I>
std::array<QN_DXPointHandler, sizeof...(I)> CornerHandlers(MediaQuad& quad, std::index_sequence<I...>) {
  return {QN_DXPointHandler(quad.corners[I])...};
}

}  // namespace

QN_DXQuadHandler::QN_DXQuadHandler(MediaQuad& quad)
    : corners(CornerHandlers(quad, std::make_index_sequence<MediaQuad::kCorners>{})) {}

QN_MouseHandler* QN_DXQuadHandler::HitTest(POINT point) {
  // The corners are tried in array order.
  return HitTestAll({&corners[0], &corners[1], &corners[2], &corners[3]}, point);
}
