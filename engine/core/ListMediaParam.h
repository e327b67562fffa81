// List parameters: lists that the user edits with add, remove, move-up and
// move-down buttons, and selects items of.
//
// A list is set through Invoke: an index of 0 or more selects that item, a
// negative value is a command (ListCommand). Every change of the items is one
// undo step that restores the whole previous list; a selection is never one.
//
// The items are shared handles, so an undo history that holds an earlier list
// keeps removed objects alive, and undoing a removal brings back the very same
// object at its old place.
//
// ListMediaParam_Impl<T> owns its vector; RefListMediaParam_Impl<T> edits a
// vector that another object owns. The derived editor lists supply AddItem,
// RemoveItem and GetItemText.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "MediaParam.h"
#include "QN_String.h"
#include "SharedRef.h"
#include "UndoHistory.h"
#include "UndoStack.h"

enum ListCommand : int { kListAdd = -1, kListRemove = -2, kListMoveUp = -3, kListMoveDown = -4 };

class AListMediaParam : public MediaParam {
 public:
  AListMediaParam() = default;
  AListMediaParam(const AListMediaParam&) = delete;

  void Invoke(int index, MediaControl* source) override;

  virtual void AddItem() = 0;
  virtual void RemoveItem(int index) = 0;
  virtual bool MoveUp(int index) = 0;
  virtual bool MoveDown(int index) = 0;
  virtual int GetCount() const = 0;
  virtual void GetItemText(qn_string& out, int index) = 0;
  // Removes every item and selects none, without notifying; the list keeps
  // no undo step and no earlier list (what it held before is gone for good).
  virtual void Clear() = 0;
  virtual void OnSelecting(int) {}

  // The selected index, -1 for none.
  int CurrentIndex() const { return current_; }
  // Selects an existing item as the program's own change (no undo step). An
  // empty list selects none, and its observers are told as well: a list the
  // program emptied must reach those that show what it holds.
  void SelectItem(int index);
  qn_string ItemText(int index);

 protected:
  bool HasItem(int index) const { return index >= 0 && index < GetCount(); }

  int current_ = -1;

 private:
  void RunCommand(int command);
};

// True when both hold the same objects (not equal copies) in the same order.
template <class T>
bool ItemVectorsEqual(const std::vector<SharedRef<T>>& a, const std::vector<SharedRef<T>>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const SharedRef<T>& x, const SharedRef<T>& y) { return x.get() == y.get(); });
}

// What both list templates share: the commands on a vector of shared items,
// wherever that vector lives, and the undo controller of such a list.
template <class T>
class SharedItemListParam : public AListMediaParam {
 public:
  using Items = std::vector<SharedRef<T>>;
  class UndoList;

  // A selection is never an undo step. Items that differ from the snapshot
  // here were put in by the program without telling (a slide's objects made
  // from its records): they are what the list holds from now on.
  void Invoke(int index, MediaControl* source) override {
    if (index >= 0) undo_.TakeItemsAsTheyAre();
    AListMediaParam::Invoke(index, source);
  }

  int GetCount() const override { return static_cast<int>(items_->size()); }
  bool MoveUp(int index) override { return SwapWithNeighbour(index, index - 1); }
  bool MoveDown(int index) override { return SwapWithNeighbour(index, index + 1); }
  void Clear() override {
    items_->clear();
    current_ = -1;
    undo_.Forget();
  }

  const Items& GetItems() const { return *items_; }
  // A new reference to item index, or an empty handle.
  SharedRef<T> ItemAt(int index) const { return HasItem(index) ? (*items_)[index] : SharedRef<T>(); }
  SharedRef<T> CurrentItem() const { return ItemAt(current_); }

  // Appends and selects, without notifying: the caller's notification carries
  // the source. Returns the new item's index.
  int AppendItem(SharedRef<T> item) {
    items_->push_back(std::move(item));
    current_ = GetCount() - 1;
    return current_;
  }
  int AppendItem(std::unique_ptr<T> item) { return AppendItem(SharedRef<T>(std::move(item))); }

  // Inserts before the selected item, without notifying: the selection then
  // names the new item. An empty list, or one with no selection, gets the item
  // in front, and it is selected.
  void InsertAtSelection(SharedRef<T> item) {
    const int at = HasItem(current_) ? current_ : 0;
    items_->insert(items_->begin() + at, std::move(item));
    current_ = at;
  }

  // Erases item index (releasing the list's reference); false when there is none.
  bool RemoveAt(int index) {
    if (!HasItem(index)) return false;
    items_->erase(items_->begin() + index);
    return true;
  }

  UndoList& UndoController() { return undo_; }
  // The program has filled the list without telling (a project read, a
  // slide rebuilt): its items now are its starting content, and the next
  // step restores them, not what the list held before it was filled.
  void TakeItemsAsFilled() { undo_.TakeItemsAsTheyAre(); }

  class UndoList final : public MediaControlT<SharedItemListParam, UndoCtrl> {
   public:
    void OnParamChanged(MediaControl* source) override {
      if (!this->param || ItemVectorsEqual(*this->param->items_, snapshot_)) return;
      this->Record(source);
      snapshot_ = *this->param->items_;
    }
    void SaveState() override { history_.Push(snapshot_); }
    void Undo() override { Step(UndoDirection::Back); }
    void Redo() override { Step(UndoDirection::Forward); }

    const UndoHistory<Items>& History() const { return history_; }

    // The list starts afresh: no step of it stays on the undo stack, no
    // earlier list in its history, and the snapshot is the list as it is
    // now, so the next step cannot bring back what it held before.
    void Forget() {
      TheUndoStack().Forget(this);
      history_.Clear();
      TakeItemsAsTheyAre();
    }

    // The snapshot becomes the list as it is now, with no step recorded; the
    // history stays.
    void TakeItemsAsTheyAre() { snapshot_ = this->param ? *this->param->items_ : Items(); }

   private:
    void Step(UndoDirection direction);

    Items snapshot_;  // the items as they were after the last recorded change
    UndoHistory<Items> history_;
  };

 protected:
  explicit SharedItemListParam(Items* items) : items_(items) { BindControl(*this, undo_); }

  // Called around every undo or redo step that changes the items (the editor
  // lists switch their objects off and on around it).
  virtual void BeforeUndoStep() {}
  virtual void AfterUndoStep() {}

 private:
  // Both must exist: a move off either end changes nothing.
  bool SwapWithNeighbour(int index, int neighbour) {
    if (!HasItem(index) || !HasItem(neighbour)) return false;
    std::swap((*items_)[index], (*items_)[neighbour]);
    return true;
  }

  Items* items_;
  UndoList undo_;
};

template <class T>
void SharedItemListParam<T>::UndoList::Step(UndoDirection direction) {
  SharedItemListParam* list = this->param;
  if (!list || !history_.CanStep(direction)) return;
  list->BeforeUndoStep();
  history_.Step(direction, *list->items_);
  snapshot_ = *list->items_;
  const int count = list->GetCount();
  if (count == 0) list->current_ = -1;
  list->NotifyObservers(this);
  // The selection may now point past the end, or at nothing in a list that
  // has items again: the last item is selected.
  if (count > 0 && (list->current_ == -1 || list->current_ >= count)) list->Invoke(count - 1, this);
  list->AfterUndoStep();
}

// Base-from-member: the owned vector must exist before the list base takes its
// first snapshot of it.
template <class T>
struct OwnedListItems {
  std::vector<SharedRef<T>> ownedItems;
};

template <class T>
class ListMediaParam_Impl : private OwnedListItems<T>, public SharedItemListParam<T> {
 protected:
  ListMediaParam_Impl() : SharedItemListParam<T>(&this->ownedItems) {}
};

template <class T>
class RefListMediaParam_Impl : public SharedItemListParam<T> {
 protected:
  // items belongs to another object and must outlive the list.
  explicit RefListMediaParam_Impl(std::vector<SharedRef<T>>* items) : SharedItemListParam<T>(items) {}
};
