// What the tests of drag handlers and of the editing wrappers share: a
// rectangle placed without notifications, and the mouse messages of one whole
// drag as the view and the scene root pass them on.
#pragma once

#include <windows.h>

#include "QN_MouseHandler.h"
#include "core/MediaRectangle.h"

// The four edges, stored quietly; returns the rectangle.
inline MediaRectangle& PlaceRectangle(MediaRectangle& rect, int left, int right, int top, int bottom) {
  rect.left.StoreQuietly(left);
  rect.right.StoreQuietly(right);
  rect.top.StoreQuietly(top);
  rect.bottom.StoreQuietly(bottom);
  return rect;
}

// Hover at from, press, move with the button held to to, release, hover.
inline void SimulateDrag(POINT from, POINT to) {
  DragStep(from, 0);
  BeginHandlerDrag(from);
  DragStep(from, MK_LBUTTON);
  DragStep(to, MK_LBUTTON);
  EndHandlerDrag(to);
  DragStep(to, 0);
}
