/*
 * Implements the drag handler's whole-drag undo and the one program-wide drag state that the view
 * and the wrappers' hit tests drive. Every free function reads or changes the static DragState.
 * The hit tests activate a handler, and BeginHandlerDrag and EndHandlerDrag bracket a press and
 * its release. Between them DragStep moves the handler by the mouse and records one undo step.
 * Undo and Redo go through Step, which swaps the current position with the history and moves the
 * handle only when the history had an entry.
 */
#include "QN_MouseHandler.h"

#include <cstdlib>

#include "EditorCursor.h"

// Compared as the handler it is, before any of it is gone: the active
// handler is never converted to a part of a handler that no longer exists.
QN_MouseHandler::~QN_MouseHandler() {
  DragState& state = TheDragState();
  if (state.activeHandler != this) return;
  state.activeHandler = nullptr;
  state.dragInProgress = false;
}

void QN_MouseHandler::Undo() { Step(UndoDirection::Back); }
void QN_MouseHandler::Redo() { Step(UndoDirection::Forward); }

// position is handed to the history and comes back as the place to move to; with nothing to step
// to, the handle stays.
void QN_MouseHandler::Step(UndoDirection direction) {
  POINT position = GetPosition();
  if (history_.Step(direction, position)) MoveTo(position);
}

void QN_MouseHandler::SaveState() { history_.Push(GetPosition()); }

void QN_MouseHandler::SetCursor() { ShowEditorCursor(cursorId_); }

// A function-local static gives the state one instance, made on first use.
DragState& TheDragState() {
  static DragState state;
  return state;
}

QN_MouseHandler* ActiveMouseHandler() { return TheDragState().activeHandler; }

void SetActiveHandler(QN_MouseHandler* handler) {
  TheDragState().activeHandler = handler;
  if (handler) handler->SetCursor();
}

QN_MouseHandler* ActivateHandler(QN_MouseHandler& handler) {
  DragState& state = TheDragState();
  // A handler being dragged keeps the mouse. Otherwise the offered handler replaces the active
  // one, and its dragging flag is cleared so that a button it saw earlier does not carry over.
  if (!state.activeHandler || !state.activeHandler->Dragging()) {
    state.activeHandler = &handler;
    handler.SetDragging(false);
  }
  state.activeHandler->SetCursor();
  return state.activeHandler;
}

// The comparison is strict: a handle at x 100 takes the mouse at 129 but not at 130.
bool WithinReach(POINT handle, POINT point) {
  constexpr long kReach = 30;
  return std::labs(handle.x - point.x) < kReach && std::labs(handle.y - point.y) < kReach;
}

bool BeginCursorQuery() {
  DragState& state = TheDragState();
  if (state.dragInProgress) return false;
  state.activeHandler = nullptr;
  return true;
}

bool DragStep(POINT point, int flags) {
  DragState& state = TheDragState();
  QN_MouseHandler* handler = state.activeHandler;
  if (!handler) {
    state.lastFlags = flags;
    return false;
  }
  const bool held = (flags & MK_LBUTTON) != 0;
  // Only a move with the button held now and at the previous move drags. For example, a handle at
  // (10, 20) hovered at (15, 25) gets the grab offset (5, 5), and a later held move to (45, 65)
  // puts it at (40, 60).
  if (held && (state.lastFlags & MK_LBUTTON) != 0) {
    if (state.recordPending) {
      state.recordPending = false;
      // The step is recorded before the first MoveTo, so it keeps the position from before the
      // drag. A press and release with no held move in between records nothing.
      handler->Record(handler);
    }
    handler->MoveTo(POINT{point.x - state.grabOffset.x, point.y - state.grabOffset.y});
  } else {
    const POINT position = handler->GetPosition();
    // Taken while the button is up, and again at the press's first held move, because lastFlags
    // then still lacks MK_LBUTTON.
    state.grabOffset = POINT{point.x - position.x, point.y - position.y};
    state.recordPending = true;
  }
  // MoveTo may have let an object drop its handler.
  if (state.activeHandler == handler) handler->SetDragging(held);
  state.lastFlags = flags;
  return true;
}

void BeginHandlerDrag(POINT point) {
  DragState& state = TheDragState();
  if (!state.activeHandler) return;
  state.activeHandler->BeginDrag(point);
  state.dragInProgress = true;
}

void EndHandlerDrag(POINT point) {
  DragState& state = TheDragState();
  // The drag flag is cleared even when no handler is active, so a release always ends the drag.
  if (state.dragInProgress && state.activeHandler) state.activeHandler->EndDrag(point);
  state.dragInProgress = false;
}
