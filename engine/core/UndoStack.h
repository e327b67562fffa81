// Undo controllers and the program-wide undo stack.
//
// Each undoable parameter owns a controller, an observer that keeps the values
// it can restore (its own history). The stack only records which controller
// made each step, newest first, with the same cursor and cap as a history
// (UndoHistory.h). Undo steps the stack's cursor back and lets that controller
// exchange its parameter's value with its history; redo the same forward.
//
// The stack does not own its controllers. A controller leaves the stack when it
// dies or its parameter does, so the stack never names a freed controller.
//
// The editor learns about the stack through UndoEditorHooks: refreshCommands
// after every recorded step (toolbar states), setDocumentModified whenever
// UpdateUndoRedoState runs (a project is modified exactly while a step can be
// undone). Until the editor installs them nothing is told.
#pragma once

#include <functional>

#include "MediaParam.h"
#include "UndoHistory.h"

class UndoCtrl : public MediaControl {
 public:
  ~UndoCtrl() override;

  void OnParamDestroyed() override;
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  // Saves the value from before the change being recorded.
  virtual void SaveState() = 0;

  // A change by source becomes one step: this controller goes on the stack and
  // saves its state, and the editor refreshes its commands. Nothing happens for
  // a change without a source or one whose source suppresses undo.
  void Record(MediaControl* source);
};

struct UndoEditorHooks {
  std::function<void()> refreshCommands;
  std::function<void(bool modified)> setDocumentModified;
};

class UndoStack {
 public:
  void Push(UndoCtrl* controller) { steps_.Push(controller); }
  UndoCtrl* StepBack() { return Take(UndoDirection::Back); }
  UndoCtrl* StepForward() { return Take(UndoDirection::Forward); }
  bool CanUndo() const { return steps_.CanStep(UndoDirection::Back); }
  bool CanRedo() const { return steps_.CanStep(UndoDirection::Forward); }
  std::size_t Size() const { return steps_.Size(); }
  void Clear() { steps_.Clear(); }
  // Drops every step of the controller.
  void Forget(const UndoCtrl* controller);

  UndoEditorHooks& Hooks() { return hooks_; }
  void RefreshCommands() const;

 private:
  UndoCtrl* Take(UndoDirection direction);

  CursorList<UndoCtrl*> steps_;
  UndoEditorHooks hooks_;
};

// The one stack of the program. It is never destroyed: controllers live in
// objects whose static destruction order nobody fixes, and each of them leaves
// the stack when it dies.
UndoStack& TheUndoStack();

// The controller whose step comes next, with the cursor moved past it; null
// when there is none.
UndoCtrl* UndoStepBack();
UndoCtrl* UndoStepForward();

// The editor's Undo and Redo commands: step the stack, let the controller
// restore its state, refresh the commands.
void UndoLastStep();
void RedoNextStep();

// Whether a step can be undone; the editor's modified flag is set to the same.
bool UpdateUndoRedoState();
bool CanRedoStep();

// Before a project is read, when the scene root dies and at exit.
void ClearUndoStack();
