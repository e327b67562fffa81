// The sound objects of a slide as the editor's sound list. While the list is
// muted its sounds are kept stopped: through adds, removals, undo and redo.
#pragma once

#include "RuntimeObjectList.h"

class EditableSoundList : public RuntimeObjectList {
 public:
  explicit EditableSoundList(Items* items) : RuntimeObjectList(items) {}

  // The sounds are stopped while the library runs (its preview plays), then
  // play again unless muted; the new sound plays unless muted.
  bool AddChosenObject() override;
  // The removed sound stops: an undo history may keep it alive.
  void RemoveItem(int index) override;
  void Clear() override;

  bool IsMuted() const { return muted_; }
  void SetMuted(bool muted);

 protected:
  void AfterUndoStep() override { SetAllActive(!muted_); }

 private:
  bool muted_ = false;
};
