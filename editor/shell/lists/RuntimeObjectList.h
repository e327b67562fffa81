// What the editor's object list and sound list share: both edit a slide's
// vector of runtime objects, add the runtime object of an editable object that
// a chooser returns, show the names of the objects and switch their objects
// off around every undo or redo step.
#pragma once

#include <functional>
#include <memory>

#include "core/ListMediaParam.h"
#include "objects/QN_ABObj.h"

// Lets the user pick an editable object (from the add-object catalogue or the
// sound library); null when nothing was chosen.
using ObjectChooser = std::function<std::unique_ptr<QN_ABObj_Constructor>()>;

class RuntimeObjectList : public RefListMediaParam_Impl<QN_ABObj> {
 public:
  void AddItem() override { AddChosenObject(); }
  void RemoveItem(int index) override { RemoveAt(index); }
  void GetItemText(qn_string& out, int index) override;

  // Asks the chooser and inserts the chosen object's runtime object at the
  // selection; false (and the list unchanged) when nothing was chosen.
  virtual bool AddChosenObject();

  // Installed by whoever owns the list; without one, adding does nothing.
  ObjectChooser chooseObject;

 protected:
  explicit RuntimeObjectList(Items* items) : RefListMediaParam_Impl(items) {}

  // The chooser's answer, or null.
  std::unique_ptr<QN_ABObj_Constructor> ChooseObject() const;
  // The runtime object of chosen, inserted at the selection; null (and the
  // list unchanged) when the object makes no runtime object.
  QN_ABObj* InsertRuntimeObject(QN_ABObj_Constructor& chosen);
  void SetAllActive(bool active);

  void BeforeUndoStep() override { SetAllActive(false); }
  void AfterUndoStep() override { SetAllActive(true); }
};
