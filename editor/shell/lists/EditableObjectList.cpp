/*
 * Hit testing runs from the highest index down, so the topmost object is found first. Before that
 * search, the selected object is tested with HitTest's flag set; when it is hit, a press keeps the
 * current selection. While a drag is active, neither selecting nor picking does anything.
 */
#include "EditableObjectList.h"

int EditableObjectList::FindHit(POINT point) const {
  for (int index = GetCount() - 1; index >= 0; --index) {
    const SharedRef<QN_ABObj> item = ItemAt(index);
    if (item && item->HitTest(&point, false)) return index;
  }
  return -1;
}

bool EditableObjectList::SelectedIsHit(POINT point) const {
  const SharedRef<QN_ABObj> selected = CurrentItem();
  return selected && selected->HitTest(&point, true);
}

void EditableObjectList::SelectAtPoint(POINT point) {
  if (SelectedIsHit(point) || IsDragActive()) return;
  SelectItem(FindHit(point));
}

QN_ABObj* EditableObjectList::PickObjectUnderCursor() {
  if (IsDragActive() || !preview.cursorInView) return nullptr;
  const POINT point = preview.cursorInView();
  if (SelectedIsHit(point)) return CurrentItem().get();
  return ItemAt(FindHit(point)).get();
}
