/*
 * An item's text is its owner's name, or empty when there is no item or no owner. Adding asks the
 * installed chooser, makes the chosen object's runtime object and inserts it at the selection. The
 * list holds that object by SharedRef, while callers get only a raw pointer to it.
 */
#include "RuntimeObjectList.h"

void RuntimeObjectList::GetItemText(qn_string& out, int index) {
  const SharedRef<QN_ABObj> item = ItemAt(index);
  out = item && item->Owner() ? item->Owner()->name : qn_string();
}

bool RuntimeObjectList::AddChosenObject() {
  const std::unique_ptr<QN_ABObj_Constructor> chosen = ChooseObject();
  return chosen && InsertRuntimeObject(*chosen);
}

std::unique_ptr<QN_ABObj_Constructor> RuntimeObjectList::ChooseObject() const {
  return chooseObject ? chooseObject() : nullptr;
}

QN_ABObj* RuntimeObjectList::InsertRuntimeObject(QN_ABObj_Constructor& chosen) {
  std::unique_ptr<QN_ABObj> made(chosen.CreateRuntimeObject());
  if (!made) return nullptr;  // e.g. the user gave up choosing its picture
  QN_ABObj* object = made.get();
  // The raw pointer is taken before made is moved into the SharedRef, because made is empty
  // afterwards.
  InsertAtSelection(SharedRef<QN_ABObj>(std::move(made)));
  return object;
}

void RuntimeObjectList::SetAllActive(bool active) {
  for (const SharedRef<QN_ABObj>& item : GetItems())
    if (item) item->SetActive(active);
}
