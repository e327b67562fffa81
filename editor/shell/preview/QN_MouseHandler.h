// Dragging in the preview. A drag handler reads and sets one position (a
// point, an object's place, a corner, a height); the view feeds it the mouse
// through DragStep. The handler is itself an undo controller with a history of
// positions, so a whole drag is one step of the program-wide undo stack: the
// step is recorded at the first move with the button held, before the handle
// moves, and saves the position from before the drag.
//
// One handler is active at a time: the one under the mouse (the hit tests of
// the objects' wrappers choose it while the button is up) or the one being
// dragged. The drag state below is the program's; it lives on the
// user-interface thread only.
#pragma once

#include <windows.h>

#include "QN_MouseEventHandler.h"
#include "core/UndoHistory.h"
#include "core/UndoStack.h"

class QN_MouseHandler : public QN_MouseEventHandler, public UndoCtrl {
 public:
  // Cursor resources of the editor.
  static constexpr int kMoveCursor = 189;
  static constexpr int kDiagonalCursor = 196;      // top-left / bottom-right
  static constexpr int kAntiDiagonalCursor = 197;  // bottom-left / top-right

  explicit QN_MouseHandler(int cursorId = kMoveCursor) : cursorId_(cursorId) {}
  // Stops being the active handler, ending a drag of it.
  ~QN_MouseHandler() override;

  void OnParamDestroyed() override {}
  void OnParamChanged(MediaControl* /*source*/) override {}
  // Exchange the position with the history entry and move there.
  void Undo() override;
  void Redo() override;
  // Keeps the position from before the drag.
  void SaveState() override;

  // Shows the handler's cursor (the standard arrow when the program has no
  // cursor resource of that id).
  void SetCursor() override;
  virtual void BeginDrag(POINT /*point*/) {}
  virtual void EndDrag(POINT /*point*/) {}

  // The left button was held at the last mouse move.
  bool Dragging() const { return dragging_; }
  void SetDragging(bool dragging) { dragging_ = dragging; }
  int CursorId() const { return cursorId_; }
  const UndoHistory<POINT>& History() const { return history_; }

 private:
  void Step(UndoDirection direction);

  bool dragging_ = false;
  UndoHistory<POINT> history_;
  int cursorId_;
};

struct DragState {
  QN_MouseHandler* activeHandler = nullptr;
  // Set by the scene root's mouse-down while a handler is active, cleared at
  // button up.
  bool dragInProgress = false;
  // Mouse point minus handler position, taken while the button is up.
  POINT grabOffset{0, 0};
  // A step is to be recorded at the next move with the button held.
  bool recordPending = false;
  // Key-state flags (MK_*) of the previous mouse move.
  int lastFlags = 0;
};

DragState& TheDragState();
QN_MouseHandler* ActiveMouseHandler();
// Makes handler active and shows its cursor; null clears it.
void SetActiveHandler(QN_MouseHandler* handler);
// What a wrapper's GetMouseHandler does with the handler under the mouse: it
// becomes active (dragging cleared) unless another handler is being dragged;
// the active handler's cursor is shown and the active handler returned.
QN_MouseHandler* ActivateHandler(QN_MouseHandler& handler);
// Whether a handle at handle takes the mouse at point: closer than 30 pixels
// in x and in y.
bool WithinReach(POINT handle, POINT point);

// The preview's cursor query: while no drag is in progress the active handler
// is cleared, so that the hit tests that follow choose the one under the
// mouse; during a drag it stays. True when the hit tests are to run.
bool BeginCursorQuery();

// The view's mouse move: moves the active handler by the mouse, keeping the
// distance at which it was grabbed. True when a handler is active.
bool DragStep(POINT point, int flags);
// The scene root's left-button press: begins a drag of the active handler.
void BeginHandlerDrag(POINT point);
// The view's left-button release: ends a drag in progress.
void EndHandlerDrag(POINT point);
