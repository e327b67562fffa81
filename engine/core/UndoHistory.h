// The capped list with a cursor that every undo history and the program-wide
// undo stack are made of.
//
// Entries are kept newest first. The cursor is either an entry, the one the next
// step back uses, or the end (past the oldest entry). Entries in front of the
// cursor were stepped back over and are what a step forward reaches again.
//
// Pushing drops those entries (a new change ends the redo tail), puts the value
// in front, drops the oldest entry beyond the cap and puts the cursor on the new
// entry. The cap of 20 holds at all times: the list never holds 21 entries.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

enum class UndoDirection { Back, Forward };

template <class T>
class CursorList {
 public:
  static constexpr std::size_t kCapacity = 20;

  void Push(T value) {
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(cursor_));
    entries_.push_front(std::move(value));
    if (entries_.size() > kCapacity) entries_.pop_back();
    cursor_ = 0;
  }

  // The entry the step passes, or null when there is nothing in that direction.
  T* Step(UndoDirection direction) {
    if (!CanStep(direction)) return nullptr;
    return direction == UndoDirection::Back ? &entries_[cursor_++] : &entries_[--cursor_];
  }

  bool CanStep(UndoDirection direction) const {
    return direction == UndoDirection::Back ? cursor_ < entries_.size() : cursor_ > 0;
  }

  // Removes the matching entries; the cursor stays on the entry it was on (or
  // at the end).
  template <class Predicate>
  void RemoveIf(Predicate matches) {
    for (std::size_t i = 0; i < entries_.size();) {
      if (!matches(entries_[i])) {
        ++i;
        continue;
      }
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      if (i < cursor_) --cursor_;
    }
  }

  void Clear() {
    entries_.clear();
    cursor_ = 0;
  }

  std::size_t Size() const { return entries_.size(); }
  // Entries newest first.
  const std::deque<T>& Entries() const { return entries_; }

 private:
  std::deque<T> entries_;
  std::size_t cursor_ = 0;  // == entries_.size() at the end
};

// A history of values that undo and redo exchange with the live value: the
// value a step replaces stays in the entry, so the opposite step puts it back.
template <class T>
class UndoHistory {
 public:
  // Saves the value from before a change.
  void Push(T value) { list_.Push(std::move(value)); }

  // Exchanges current with the entry the step passes; false (and current
  // unchanged) when there is nothing in that direction.
  bool Step(UndoDirection direction, T& current) {
    T* entry = list_.Step(direction);
    if (!entry) return false;
    using std::swap;
    swap(current, *entry);
    return true;
  }
  bool StepBack(T& current) { return Step(UndoDirection::Back, current); }
  bool StepForward(T& current) { return Step(UndoDirection::Forward, current); }

  bool CanStep(UndoDirection direction) const { return list_.CanStep(direction); }
  bool CanUndo() const { return CanStep(UndoDirection::Back); }
  bool CanRedo() const { return CanStep(UndoDirection::Forward); }

  std::size_t Size() const { return list_.Size(); }
  void Clear() { list_.Clear(); }
  // Every saved value, newest first (an owner that must reach objects kept
  // alive only by its history, after a lost device for example).
  const std::deque<T>& Entries() const { return list_.Entries(); }

 private:
  CursorList<T> list_;
};
