/*
 * An event handler that dies while it is the active handler clears the shared drag state.
 */
#include "QN_MouseEventHandler.h"

#include "QN_MouseHandler.h"

QN_MouseEventHandler::~QN_MouseEventHandler() {
  DragState& state = TheDragState();
  if (static_cast<QN_MouseEventHandler*>(state.activeHandler) != this) return;
  state.activeHandler = nullptr;
  state.dragInProgress = false;
}
