#include "QN_MouseEventHandler.h"

QN_MouseEventHandler::~QN_MouseEventHandler() {
  ActiveEventHandler& active = TheActiveEventHandler();
  if (active.handler != this) return;
  active.handler = nullptr;
  active.dragging = false;
}

ActiveEventHandler& TheActiveEventHandler() {
  static ActiveEventHandler active;
  return active;
}

void SimpleDrager::MoveTo(POINT point) {
  SetCursor();
  // Stored even when equal: every observer hears of each move.
  position.StoreQuietly(point);
  position.NotifyObservers(nullptr);
}
