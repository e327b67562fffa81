// The sound objects of a slide as the editor's sound list. While the list is
// muted, or its slide is not the one shown, its sounds are kept stopped:
// through adds, removals, undo and redo (an undo step may well belong to a
// slide that is not shown).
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

  // Whether the list's slide is the one shown; without it, it is.
  std::function<bool()> isShown;

 protected:
  void AfterUndoStep() override { SetAllActive(ShouldPlay()); }

 private:
  bool ShouldPlay() const { return !muted_ && (!isShown || isShown()); }

  bool muted_ = false;
};
