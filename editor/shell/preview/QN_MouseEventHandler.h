// What the preview's mouse drives in every drag handler: a position that
// moves to a point of the preview, the cursor shown over its handle, and
// where the position is now.
//
// There is one drag mechanism. Every handler is a QN_MouseEventHandler through
// QN_MouseHandler, which adds the handler's own undo of whole drags; the view
// drives the one program-wide active handler (DragStep, QN_MouseHandler.h),
// whether a scene object's wrapper or a 2D light's editor offered it. A
// handler that dies stops being the active one.
#pragma once

#include <windows.h>

class QN_MouseEventHandler {
 public:
  QN_MouseEventHandler() = default;
  QN_MouseEventHandler(const QN_MouseEventHandler&) = delete;
  QN_MouseEventHandler& operator=(const QN_MouseEventHandler&) = delete;
  // Only a QN_MouseHandler can be the active handler; its own destructor
  // stops being it, while the whole handler still exists.
  virtual ~QN_MouseEventHandler() = default;
  // Output pixels of the preview.
  virtual void MoveTo(POINT point) = 0;
  virtual void SetCursor() = 0;
  virtual POINT GetPosition() = 0;
};
