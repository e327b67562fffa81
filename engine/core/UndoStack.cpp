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

void UndoStack::Forget(const UndoCtrl* controller) {
  steps_.RemoveIf([controller](const UndoCtrl* step) { return step == controller; });
}

void UndoStack::RefreshCommands() const {
  if (hooks_.refreshCommands) hooks_.refreshCommands();
}

UndoCtrl* UndoStack::Take(UndoDirection direction) {
  UndoCtrl** step = steps_.Step(direction);
  return step ? *step : nullptr;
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

bool UpdateUndoRedoState() {
  UndoStack& stack = TheUndoStack();
  const bool canUndo = stack.CanUndo();
  if (stack.Hooks().setDocumentModified) stack.Hooks().setDocumentModified(canUndo);
  return canUndo;
}

bool CanRedoStep() { return TheUndoStack().CanRedo(); }

void ClearUndoStack() { TheUndoStack().Clear(); }
