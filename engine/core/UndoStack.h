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
// after every recorded step, undo and redo (toolbar states). Until the editor
// installs it nothing is told.
//
// The stack also remembers the state that was last saved (MarkClean): it is
// clean while undo and redo have brought it back to exactly that state. Being
// able to undo says nothing about that: a save after some edits leaves steps
// to undo, and the cap or undone steps leave none while the file differs.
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
};

class UndoStack {
 public:
  void Push(UndoCtrl* controller);
  UndoCtrl* StepBack() { return Take(UndoDirection::Back); }
  UndoCtrl* StepForward() { return Take(UndoDirection::Forward); }
  bool CanUndo() const { return steps_.CanStep(UndoDirection::Back); }
  bool CanRedo() const { return steps_.CanStep(UndoDirection::Forward); }
  std::size_t Size() const { return steps_.Size(); }
  // Forgets every step; the state stays clean only when it was.
  void Clear();
  // Drops every step of the controller.
  void Forget(const UndoCtrl* controller);

  // The present state is the saved one (a save, an open, a new document).
  void MarkClean() { cleanLevel_ = level_; }
  // Whether undo and redo have led back to the state marked clean.
  bool IsClean() const { return cleanLevel_ == level_; }

  UndoEditorHooks& Hooks() { return hooks_; }
  void RefreshCommands() const;

 private:
  UndoCtrl* Take(UndoDirection direction);

  void ForgetCleanState() { cleanLevel_ = kUnreachable; }

  // Levels count the steps applied since the stack began: a push or a redo
  // adds one, an undo takes one away. The clean state is a level; once the
  // steps that led there are gone it can never be reached again.
  static constexpr long long kUnreachable = -1;
  CursorList<UndoCtrl*> steps_;
  UndoEditorHooks hooks_;
  long long level_ = 0;
  long long cleanLevel_ = 0;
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

// Whether a step can be undone.
bool UpdateUndoRedoState();
bool CanRedoStep();

// Before a project is read, when the scene root dies and at exit.
void ClearUndoStack();
