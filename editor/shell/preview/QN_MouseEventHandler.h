// The simpler drag family of the 2D-light editors: a handler that only moves
// a point, with no undo of its own. The light editors make one active while
// the mouse is over their handle and drive it.
#pragma once

#include <windows.h>

#include "EditorCursor.h"
#include "core/MediaParamT.h"

class QN_MouseEventHandler {
 public:
  QN_MouseEventHandler() = default;
  QN_MouseEventHandler(const QN_MouseEventHandler&) = delete;
  QN_MouseEventHandler& operator=(const QN_MouseEventHandler&) = delete;
  // Stops being the active event handler.
  virtual ~QN_MouseEventHandler();
  virtual void MoveTo(POINT point) = 0;
  virtual void SetCursor() = 0;
  virtual POINT GetPosition() = 0;
};

// The program-wide active event handler and whether it is being dragged.
struct ActiveEventHandler {
  QN_MouseEventHandler* handler = nullptr;
  bool dragging = false;
};
ActiveEventHandler& TheActiveEventHandler();

class SimpleDrager : public QN_MouseEventHandler {
 public:
  static constexpr int kCursor = 189;

  // Stores the point and tells every observer of the position (no source).
  void MoveTo(POINT point) override;
  void SetCursor() override { ShowEditorCursor(kCursor); }
  POINT GetPosition() override { return position.Value(); }

  MediaParamTB<POINT> position{POINT{0, 0}};
};
