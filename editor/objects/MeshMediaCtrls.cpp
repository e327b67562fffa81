/*
 * Registers readers that produce the editor's butterfly and clock wrappers for their constructors,
 * and gives each wrapper its own mouse handling and the clock its page.
 */
#include "MeshMediaCtrls.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"
#include "pages/ScenePages.h"

static IOF_OverrideVirtualReader<QN_ButterflyMediaCtrl, QN_ButterflyConstructor> butterflyReader(
    L"QN_ButterflyConstructor");
static IOF_OverrideVirtualReader<QN_ClockMediaCtrl, QN_ClockConstructor> clockReader(L"QN_ClockConstructor");

QN_MouseHandler* QN_ButterflyMediaCtrl::GetMouseHandler(POINT point) {
  // While the bounds page is hidden, no handler is returned, so the press is not taken.
  return BoundsShown() ? resizeHandler.HitTest(point) : nullptr;
}

QN_MouseHandler* QN_ClockMediaCtrl::GetMouseHandler(POINT point) {
  // A point outside the rectangle gets no handler; one inside activates the move handler.
  if (!rect.ContainsScreenPoint(static_cast<float>(point.x), static_cast<float>(point.y))) return nullptr;
  return ActivateHandler(moveHandler);
}

void QN_ClockMediaCtrl::BuildPages(PropertyPagePanel& panel) { CreateClockPage(panel, *this); }

EDITOR_READER_ANCHOR(MeshMediaCtrls)
