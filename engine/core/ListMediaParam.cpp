#include "ListMediaParam.h"

void AListMediaParam::Invoke(int index, MediaControl* source) {
  OnSelecting(index);
  if (index >= 0)
    current_ = index;
  else
    RunCommand(index);
  NotifyObservers(source);
}

// Remove and the moves act on the selected item only when it exists; otherwise
// the items stay as they are, and an unchanged list records no undo step.
void AListMediaParam::RunCommand(int command) {
  switch (command) {
    case kListAdd:
      AddItem();
      break;
    case kListRemove:
      if (!HasItem(current_)) break;
      RemoveItem(current_);
      if (current_ >= GetCount()) current_ = GetCount() - 1;
      break;
    case kListMoveUp:
      if (HasItem(current_) && MoveUp(current_)) --current_;
      break;
    case kListMoveDown:
      if (HasItem(current_) && MoveDown(current_)) ++current_;
      break;
    default:
      break;
  }
}

void AListMediaParam::SelectItem(int index) {
  const int count = GetCount();
  if (count > 0 && index >= count) return;
  current_ = count > 0 ? index : -1;
  NotifyObservers(nullptr);
}

qn_string AListMediaParam::ItemText(int index) {
  qn_string text;
  GetItemText(text, index);
  return text;
}
