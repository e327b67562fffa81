// Parameters that hold one value, and the undo controller for such a value.
//
// MediaParamTB<T>: a value with observers. SetValue stores and notifies only
//   when the value changes. Used for unsigned int, int, unsigned long,
//   qn_string, QN_FileLink, D3DXVECTOR3 and POINT.
// MediaParamT<T>: the same with its own UndoCtrlT<T>, the first observer, so
//   that every change with a source becomes one undo step.
// UndoCtrlT<T>: remembers the parameter's value as it last saw it; recording
//   saves that value (the one from before the change) in its history; undo and
//   redo exchange it with the history entry and hand it back to the parameter,
//   naming themselves as the source so that they record nothing.
#pragma once

#include <windows.h>

#include <utility>

#include "MediaParam.h"
#include "QN_FileLink.h"
#include "UndoHistory.h"
#include "UndoStack.h"

// Whether a setter sees a change.
inline bool SameParamValue(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
template <class T>
bool SameParamValue(const T& a, const T& b) {
  return static_cast<bool>(a == b);
}

// Whether an undo step would change anything. A file counts as the same file
// when its name is the same: its bytes are reloaded by name, not compared.
inline bool SameForUndo(const QN_FileLink& a, const QN_FileLink& b) { return a.Name() == b.Name(); }
template <class T>
bool SameForUndo(const T& a, const T& b) {
  return SameParamValue(a, b);
}

template <class T>
class MediaParamTB : public MediaParam {
 public:
  using ValueType = T;

  MediaParamTB() = default;
  explicit MediaParamTB(T value) : value_(std::move(value)) {}
  MediaParamTB(const MediaParamTB& other) : MediaParam(other), value_(other.value_) {}

  const T& Value() const { return value_; }

  // Stores the value and notifies every observer but source, only when it
  // differs from the current one. Returns whether it did.
  bool SetValue(const T& value, MediaControl* source) {
    if (SameParamValue(value_, value)) return false;
    value_ = value;
    NotifyObservers(source);
    return true;
  }

  // Stores the value without telling any observer (reading a record, silent
  // defaults); a parameter with an undo controller takes it as its new baseline.
  void StoreQuietly(T value) {
    value_ = std::move(value);
    OnStoredQuietly();
  }

 private:
  virtual void OnStoredQuietly() {}

  T value_{};
};

template <class T>
class UndoCtrlT final : public MediaControlT<MediaParamTB<T>, UndoCtrl> {
 public:
  // The value from before a change, which is what SaveState keeps.
  const T& Last() const { return last_; }
  const UndoHistory<T>& History() const { return history_; }

  void OnParamChanged(MediaControl* source) override {
    if (!this->param) return;
    this->Record(source);
    last_ = this->param->Value();
  }

  void SaveState() override { history_.Push(last_); }
  void Undo() override { Step(UndoDirection::Back); }
  void Redo() override { Step(UndoDirection::Forward); }

 private:
  void Step(UndoDirection direction) {
    if (!history_.Step(direction, last_) || !this->param) return;
    if (!SameForUndo(last_, this->param->Value())) this->param->SetValue(last_, this);
  }

  T last_{};
  UndoHistory<T> history_;
};

template <class T>
class MediaParamT : public MediaParamTB<T> {
 public:
  MediaParamT() { StartUndo(); }
  explicit MediaParamT(T value) : MediaParamTB<T>(std::move(value)) { StartUndo(); }
  // The copy takes the value only: no observers, a history of its own.
  MediaParamT(const MediaParamT& other) : MediaParamTB<T>(other) { StartUndo(); }

  UndoCtrlT<T>& UndoController() { return undo_; }
  const UndoCtrlT<T>& UndoController() const { return undo_; }

 private:
  // The controller is the first observer and starts from the current value; a
  // change with no source records nothing.
  void StartUndo() { BindControl(*this, undo_); }
  void OnStoredQuietly() override { undo_.OnParamChanged(nullptr); }

  UndoCtrlT<T> undo_;
};
