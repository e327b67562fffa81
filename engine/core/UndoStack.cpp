#include "UndoStack.h"

UndoCtrl::~UndoCtrl() { TheUndoStack().Forget(this); }

// Without its parameter the controller's steps could restore nothing.
void UndoCtrl::OnParamDestroyed() { TheUndoStack().Forget(this); }

void UndoCtrl::Record(MediaControl* source) {
  if (!source || source->SuppressUndo()) return;
  UndoStack& stack = TheUndoStack();
  stack.Push(this);
  SaveState();
  stack.RefreshCommands();
}

// A push after undos drops the redo tail: when the saved state lay in it, no
// sequence of steps leads back there. A saved state below the oldest step
// that the cap keeps needs no care: undo never goes below that step.
void UndoStack::Push(UndoCtrl* controller) {
  if (cleanLevel_ > level_) ForgetCleanState();
  steps_.Push(controller);
  ++level_;
}

void UndoStack::Clear() {
  const bool clean = IsClean();
  steps_.Clear();
  level_ = 0;
  cleanLevel_ = clean ? 0 : kUnreachable;
}

// Without the controller's steps the levels between here and the saved state
// no longer mean the same states.
void UndoStack::Forget(const UndoCtrl* controller) {
  const std::size_t before = steps_.Size();
  steps_.RemoveIf([controller](const UndoCtrl* step) { return step == controller; });
  if (steps_.Size() != before && !IsClean()) ForgetCleanState();
}

void UndoStack::RefreshCommands() const {
  if (hooks_.refreshCommands) hooks_.refreshCommands();
}

UndoCtrl* UndoStack::Take(UndoDirection direction) {
  UndoCtrl** step = steps_.Step(direction);
  if (!step) return nullptr;
  level_ += direction == UndoDirection::Back ? -1 : 1;
  return *step;
}

UndoStack& TheUndoStack() {
  static UndoStack* const stack = new UndoStack;
  return *stack;
}

UndoCtrl* UndoStepBack() { return TheUndoStack().StepBack(); }
UndoCtrl* UndoStepForward() { return TheUndoStack().StepForward(); }

void UndoLastStep() {
  if (UndoCtrl* controller = UndoStepBack()) controller->Undo();
  TheUndoStack().RefreshCommands();
}

void RedoNextStep() {
  if (UndoCtrl* controller = UndoStepForward()) controller->Redo();
  TheUndoStack().RefreshCommands();
}

bool UpdateUndoRedoState() { return TheUndoStack().CanUndo(); }

bool CanRedoStep() { return TheUndoStack().CanRedo(); }

void ClearUndoStack() { TheUndoStack().Clear(); }
