/*
 * Keeps the runtime objects of a list in shared slots. AddChosenObject asks the chooseObject
 * callback for a constructor, makes that constructor's runtime object and inserts it at the
 * selection. The list shows each item by its owner's name.
 */
#include "RuntimeObjectList.h"

void RuntimeObjectList::GetItemText(qn_string& out, int index) {
  const SharedRef<QN_ABObj> item = ItemAt(index);
  // An empty slot, or an object with no owner, shows as empty text.
  out = item && item->Owner() ? item->Owner()->name : qn_string();
}

bool RuntimeObjectList::AddChosenObject() {
  const std::unique_ptr<QN_ABObj_Constructor> chosen = ChooseObject();
  if (!chosen) return false;
  InsertRuntimeObject(*chosen);
  return true;
}

std::unique_ptr<QN_ABObj_Constructor> RuntimeObjectList::ChooseObject() const {
  // With no callback set nothing is chosen, so AddChosenObject returns false and adds nothing.
  return chooseObject ? chooseObject() : nullptr;
}

QN_ABObj& RuntimeObjectList::InsertRuntimeObject(QN_ABObj_Constructor& chosen) {
  SharedRef<QN_ABObj> runtime(std::unique_ptr<QN_ABObj>(chosen.CreateRuntimeObject()));
  QN_ABObj& object = *runtime;
  InsertAtSelection(std::move(runtime));
  return object;
}

void RuntimeObjectList::SetAllActive(bool active) {
  for (const SharedRef<QN_ABObj>& item : GetItems())
    if (item) item->SetActive(active);
}
