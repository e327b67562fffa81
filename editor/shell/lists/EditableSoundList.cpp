/*
 * Keeps the slide's sounds stopped whenever ShouldPlay is false. The chooser runs with every sound
 * stopped, and afterwards all sounds, including the new one, follow ShouldPlay. A removed or
 * cleared sound is stopped before it leaves the list.
 */
#include "EditableSoundList.h"

bool EditableSoundList::AddChosenObject() {
  SetAllActive(false);
  const std::unique_ptr<QN_ABObj_Constructor> chosen = ChooseObject();
  SetAllActive(ShouldPlay());
  QN_ABObj* added = chosen ? InsertRuntimeObject(*chosen) : nullptr;
  if (added) added->SetActive(ShouldPlay());
  return added != nullptr;
}

void EditableSoundList::RemoveItem(int index) {
  if (const SharedRef<QN_ABObj> item = ItemAt(index)) item->SetActive(false);
  RemoveAt(index);
}

void EditableSoundList::Clear() {
  SetAllActive(false);
  RuntimeObjectList::Clear();
}

void EditableSoundList::SetMuted(bool muted) {
  muted_ = muted;
  SetAllActive(ShouldPlay());
}
