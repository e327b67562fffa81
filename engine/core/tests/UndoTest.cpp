// Undo histories, the program-wide undo stack and what the editor hears of them.
#include <d3dx9math.h>

#include <cctype>
#include <memory>
#include <vector>
#include <string>

#include "ParamTestSupport.h"
#include "core/FileMediaParam.h"
#include "core/MediaColor.h"
#include "core/MediaDirection.h"
#include "core/MediaParamT.h"
#include "core/MediaSpeedParam.h"
#include "core/UINTSclaleTo.h"
#include "core/UndoHistory.h"

namespace {

// --- the history's cursor on its own ------------------------------------------

TEST(UndoHistoryTest, ExchangeLetsUndoAndRedoWalkBothWays) {
  // A value goes 0 -> 1 -> 2: the history holds 1, 0 and the current value is 2.
  UndoHistory<int> history;
  int current = 0;
  history.Push(current);
  current = 1;
  history.Push(current);
  current = 2;

  // Each step back hands over the held value: 1, then 0. The third fails and leaves current alone,
  // and stepping forward brings back 1 and then the 2 that was current before the first step.
  EXPECT_TRUE(history.StepBack(current));
  EXPECT_EQ(current, 1);
  EXPECT_TRUE(history.StepBack(current));
  EXPECT_EQ(current, 0);
  EXPECT_FALSE(history.StepBack(current));
  EXPECT_EQ(current, 0);
  EXPECT_TRUE(history.StepForward(current));
  EXPECT_EQ(current, 1);
  EXPECT_TRUE(history.StepForward(current));
  EXPECT_EQ(current, 2);
  EXPECT_FALSE(history.StepForward(current));
  EXPECT_EQ(current, 2);
}

TEST(UndoHistoryTest, NeverHoldsMoreThanTwentyEntries) {
  UndoHistory<int> history;
  for (int i = 0; i < 21; ++i) {
    history.Push(i);
    EXPECT_LE(history.Size(), 20u);
  }
  EXPECT_EQ(history.Size(), 20u);
  // Entries run from newest to oldest, so back() is the oldest kept value; 21 pushes of 0..20
  // leave 20..1.
  EXPECT_EQ(history.Entries().back(), 1);  // 0, the oldest, is gone
}

TEST(UndoHistoryTest, PushAfterStepsBackDropsTheRedoTail) {
  UndoHistory<int> history;
  int current = 2;
  history.Push(0);
  history.Push(1);
  history.StepBack(current);
  // Pushing after a step back drops the redo tail; 7 becomes the newest entry ahead of 0.
  history.Push(7);

  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Entries(), (std::deque<int>{7, 0}));
}

// --- every parameter type through the stack -----------------------------------

qn_string Text(int i) { return L"text " + std::to_wstring(i); }

template <class P>
struct Values {
  // The default value is 3i+1 in the parameter's own type, so V(0), V(1) and V(2) are 1, 4 and 7
  // and never equal each other for the indices used here.
  static typename P::ValueType At(int i) { return static_cast<typename P::ValueType>(3 * i + 1); }
};
template <>
struct Values<MediaParamT<qn_string>> {
  static qn_string At(int i) { return Text(i); }
};
template <>
struct Values<FileMediaParam> {
  static qn_string At(int i) { return Text(i); }
};
template <>
struct Values<MediaParamT<QN_FileLink>> {
  static QN_FileLink At(int i) {
    // Both the name and the first byte depend on i, so two indices give links that differ in name
    // and in data.
    const std::byte bytes[] = {std::byte(i), std::byte(0x5A)};
    return QN_FileLink(L"C:\\pictures\\" + std::to_wstring(i) + L".png", bytes);
  }
};
template <>
struct Values<MediaParamT<D3DXVECTOR3>> {
  static D3DXVECTOR3 At(int i) { return D3DXVECTOR3(i * 1.5f, -i * 2.0f, 0.25f * i); }
};

template <class P>
class EveryParamUndoTest : public ParamTest {
 protected:
  using Value = typename P::ValueType;
  static Value V(int i) { return Values<P>::At(i); }
  static bool Same(const Value& a, const Value& b) { return SameParamValue(a, b); }

  // Every typed test starts from V(0) and uses user as the source of its changes.
  P param{V(0)};
  ProbeControl user;
};

using EveryParam =
    ::testing::Types<MediaParamT<unsigned int>, MediaParamT<int>, MediaParamT<unsigned long>, MediaParamT<qn_string>,
                     MediaParamT<QN_FileLink>, MediaParamT<D3DXVECTOR3>, MediaColor, MediaDirection,
                     UINTSclaleTo<float>, UINTSclaleTo<unsigned char>, MediaFloat<unsigned int>, MediaSpeedParam,
                     FileMediaParam>;
// Each typed test runs once for each of the 13 types in EveryParam.
TYPED_TEST_SUITE(EveryParamUndoTest, EveryParam);

TYPED_TEST(EveryParamUndoTest, UndoAndRedoWalkTheValuesBackAndForth) {
  this->param.SetValue(this->V(1), &this->user);
  this->param.SetValue(this->V(2), &this->user);
  // Undo and redo move a position in the stack rather than removing steps, so its size stays 2
  // through every call below.
  EXPECT_EQ(TheUndoStack().Size(), 2u);

  UndoLastStep();
  EXPECT_TRUE(this->Same(this->param.Value(), this->V(1)));
  UndoLastStep();
  EXPECT_TRUE(this->Same(this->param.Value(), this->V(0)));
  // The third undo and the third redo have nothing to act on and must leave the value unchanged.
  UndoLastStep();  // nothing left to undo
  EXPECT_TRUE(this->Same(this->param.Value(), this->V(0)));
  RedoNextStep();
  EXPECT_TRUE(this->Same(this->param.Value(), this->V(1)));
  RedoNextStep();
  EXPECT_TRUE(this->Same(this->param.Value(), this->V(2)));
  RedoNextStep();  // nothing left to redo
  EXPECT_TRUE(this->Same(this->param.Value(), this->V(2)));
  EXPECT_EQ(TheUndoStack().Size(), 2u);
}

TYPED_TEST(EveryParamUndoTest, UndoTellsTheOtherObserversAndRecordsNothing) {
  ProbeControl view;
  BindControl(this->param, view);
  this->param.SetValue(this->V(1), &this->user);
  view.changes = 0;

  UndoLastStep();

  // The undo reaches the view once, with the parameter's undo controller as its source, and that
  // source records no new step, so the size stays 1 and redo stays possible.
  EXPECT_EQ(view.changes, 1);
  EXPECT_EQ(view.lastSource, &this->param.UndoController());
  EXPECT_EQ(TheUndoStack().Size(), 1u);
  EXPECT_TRUE(TheUndoStack().CanRedo());
}

TYPED_TEST(EveryParamUndoTest, ChangeWithoutSourceRecordsNoStep) {
  // A change with no source is not a user's change: no step goes to the stack or to the
  // parameter's own history, and the editor's commands are not refreshed.
  this->param.SetValue(this->V(1), nullptr);

  EXPECT_EQ(TheUndoStack().Size(), 0u);
  EXPECT_EQ(this->param.UndoController().History().Size(), 0u);
  EXPECT_EQ(this->refreshes, 0);
}

TYPED_TEST(EveryParamUndoTest, SuppressedSourceRecordsNoStep) {
  this->user.suppressUndo = true;
  this->param.SetValue(this->V(1), &this->user);

  EXPECT_EQ(TheUndoStack().Size(), 0u);
  // The value still changes; only the step is left out.
  EXPECT_TRUE(this->Same(this->param.Value(), this->V(1)));
}

TYPED_TEST(EveryParamUndoTest, NewChangeAfterUndoDropsTheRedo) {
  this->param.SetValue(this->V(1), &this->user);
  UndoLastStep();
  this->param.SetValue(this->V(2), &this->user);

  // The change from V(0) to V(2) dropped the redo tail, so this redo does nothing, and one undo
  // goes straight back to V(0).
  RedoNextStep();

  EXPECT_TRUE(this->Same(this->param.Value(), this->V(2)));
  EXPECT_FALSE(TheUndoStack().CanRedo());
  UndoLastStep();
  EXPECT_TRUE(this->Same(this->param.Value(), this->V(0)));
}

TYPED_TEST(EveryParamUndoTest, TwentyOneChangesLeaveTwentySteps) {
  for (int i = 1; i <= 21; ++i) this->param.SetValue(this->V(i), &this->user);
  EXPECT_EQ(TheUndoStack().Size(), 20u);
  EXPECT_EQ(this->param.UndoController().History().Size(), 20u);

  // The five undos beyond the 20 kept steps do nothing.
  for (int i = 0; i < 25; ++i) UndoLastStep();

  // The first change (V(0) -> V(1)) can no longer be undone.
  EXPECT_TRUE(this->Same(this->param.Value(), this->V(1)));
}

// --- the stack across parameters ----------------------------------------------

using UndoStackTest = ParamTest;

TEST_F(UndoStackTest, StepsOfSeveralParamsUndoInReverseOrder) {
  MediaParamT<int> a(0);
  MediaParamT<qn_string> b(L"");
  ProbeControl user;
  a.SetValue(1, &user);
  b.SetValue(L"x", &user);
  a.SetValue(2, &user);

  // Steps undo in reverse recording order across parameters: a from 2 to 1, then b back to empty,
  // then a from 1 to 0.
  UndoLastStep();
  EXPECT_EQ(a.Value(), 1);
  EXPECT_EQ(b.Value(), L"x");
  UndoLastStep();
  EXPECT_EQ(b.Value(), L"");
  UndoLastStep();
  EXPECT_EQ(a.Value(), 0);
}

TEST_F(UndoStackTest, StackKeepsTwentyStepsOverManyParams) {
  MediaParamT<int> a(0), b(0);
  ProbeControl user;
  for (int i = 1; i <= 15; ++i) {
    a.SetValue(i, &user);
    b.SetValue(i, &user);
  }
  // Thirty changes leave the last 20 on the stack, while a's own history keeps all 15 of its
  // changes.
  EXPECT_EQ(TheUndoStack().Size(), 20u);
  EXPECT_EQ(a.UndoController().History().Size(), 15u);

  int undone = 0;
  while (TheUndoStack().CanUndo()) {
    UndoLastStep();
    ++undone;
  }
  EXPECT_EQ(undone, 20);
  // The 20 undos cover changes 6 to 15 of each parameter, which leaves both at 5.
  EXPECT_EQ(a.Value(), 5);
  EXPECT_EQ(b.Value(), 5);
}

TEST_F(UndoStackTest, DestroyedParamLeavesTheStack) {
  MediaParamT<int> kept(0);
  auto dying = std::make_unique<MediaParamT<int>>(0);
  ProbeControl user;
  kept.SetValue(1, &user);
  dying->SetValue(1, &user);
  kept.SetValue(2, &user);
  dying->SetValue(2, &user);

  dying.reset();

  // Destroying a parameter removes its two steps and keeps the other's two in their order.
  EXPECT_EQ(TheUndoStack().Size(), 2u);
  UndoLastStep();
  EXPECT_EQ(kept.Value(), 1);
  UndoLastStep();
  EXPECT_EQ(kept.Value(), 0);
  EXPECT_FALSE(TheUndoStack().CanUndo());
}

TEST_F(UndoStackTest, DestroyedParamLeavesTheRedoTailToo) {
  MediaParamT<int> kept(0);
  auto dying = std::make_unique<MediaParamT<int>>(0);
  ProbeControl user;
  kept.SetValue(1, &user);
  dying->SetValue(1, &user);
  // Both steps now lie in the redo tail; destroying the parameter must remove its step from there
  // too.
  UndoLastStep();
  UndoLastStep();

  dying.reset();

  RedoNextStep();
  EXPECT_EQ(kept.Value(), 1);
  EXPECT_FALSE(TheUndoStack().CanRedo());
  RedoNextStep();  // must reach no freed controller
}

TEST_F(UndoStackTest, ClearingForgetsEveryStep) {
  MediaParamT<int> a(0);
  ProbeControl user;
  a.SetValue(1, &user);

  ClearUndoStack();

  // After clearing, neither direction yields a step, and undo leaves the value at 1.
  EXPECT_EQ(UndoStepBack(), nullptr);
  EXPECT_EQ(UndoStepForward(), nullptr);
  UndoLastStep();
  EXPECT_EQ(a.Value(), 1);
}

TEST_F(UndoStackTest, UndoWithAnEmptyStackDoesNothing) {
  EXPECT_EQ(UndoStepBack(), nullptr);
  UndoLastStep();
  RedoNextStep();
  // With nothing recorded, every call does nothing, and the state reports that no undo is
  // possible.
  EXPECT_FALSE(UpdateUndoRedoState());
  EXPECT_FALSE(CanRedoStep());
}

TEST_F(UndoStackTest, RecordedStepsRefreshTheEditorsCommands) {
  MediaParamT<int> a(0);
  ProbeControl user;

  a.SetValue(1, &user);
  // Each recorded step, undo and redo refreshes the editor's commands exactly once.
  EXPECT_EQ(refreshes, 1);
  a.SetValue(2, &user);
  EXPECT_EQ(refreshes, 2);
  UndoLastStep();
  EXPECT_EQ(refreshes, 3);
  RedoNextStep();
  EXPECT_EQ(refreshes, 4);
}

TEST_F(UndoStackTest, UndoIsPossibleExactlyWhileAStepIsLeft) {
  MediaParamT<int> a(0);
  ProbeControl user;

  // The return value tracks whether an undo step is left, through recording, undoing and redoing.
  EXPECT_FALSE(UpdateUndoRedoState());
  a.SetValue(1, &user);
  EXPECT_TRUE(UpdateUndoRedoState());
  UndoLastStep();
  EXPECT_FALSE(UpdateUndoRedoState());
  RedoNextStep();
  EXPECT_TRUE(UpdateUndoRedoState());
}

// What the user does, and whether the stack is back at the saved state
// afterwards.
enum class Act { kEdit, kUndo, kRedo, kSave, kClear };

// One user action repeated times times, with clean as the expected IsClean once all repeats have
// run.
struct CleanStep {
  Act act;
  int times;
  bool clean;
};

struct CleanCase {
  const char* name;
  std::vector<CleanStep> steps;
};

class CleanStateTest : public UndoStackTest, public ::testing::WithParamInterface<CleanCase> {};

TEST_P(CleanStateTest, TheStackIsCleanExactlyAtTheSavedState) {
  MediaParamT<int> a(0);
  ProbeControl user;
  // The empty stack is the saved state at the start.
  TheUndoStack().MarkClean();
  int value = 0;
  for (const CleanStep& step : GetParam().steps) {
    for (int i = 0; i < step.times; ++i) {
      switch (step.act) {
        // Each edit sets a new value, so no edit repeats the current one.
        case Act::kEdit: a.SetValue(++value, &user); break;
        case Act::kUndo: UndoLastStep(); break;
        case Act::kRedo: RedoNextStep(); break;
        case Act::kSave: TheUndoStack().MarkClean(); break;
        case Act::kClear: ClearUndoStack(); break;
      }
    }
    // The pointer difference gives the step's index in the case for the failure message.
    EXPECT_EQ(step.clean, TheUndoStack().IsClean()) << GetParam().name << " after step " << (&step - &GetParam().steps[0]);
  }
}

// In "edits past the cap" the saved state fell off with the oldest steps, so no number of undos
// gets back to it. In "an edit after undoing past the save" the new edit drops the redo tail that
// held the saved position. In "clearing keeps what it finds" a clear leaves the clean flag as it
// was, and only a later save makes the stack clean again.
INSTANTIATE_TEST_SUITE_P(
    Steps, CleanStateTest,
    ::testing::Values(
        CleanCase{"edit, undo, redo",
                  {{Act::kEdit, 1, false}, {Act::kUndo, 1, true}, {Act::kRedo, 1, false}, {Act::kUndo, 1, true}}},
        CleanCase{"undo back to the save, then past it",
                  {{Act::kEdit, 2, false}, {Act::kSave, 1, true}, {Act::kUndo, 1, false}, {Act::kRedo, 1, true},
                   {Act::kUndo, 2, false}, {Act::kRedo, 2, true}}},
        CleanCase{"an edit after undoing past the save",
                  {{Act::kEdit, 2, false}, {Act::kSave, 1, true}, {Act::kUndo, 1, false}, {Act::kEdit, 1, false},
                   {Act::kUndo, 1, false}, {Act::kRedo, 1, false}}},
        CleanCase{"edits past the cap",
                  {{Act::kEdit, 25, false}, {Act::kUndo, 20, false}, {Act::kUndo, 1, false}, {Act::kRedo, 20, false}}},
        CleanCase{"a save past the cap",
                  {{Act::kEdit, 25, false}, {Act::kSave, 1, true}, {Act::kEdit, 3, false}, {Act::kUndo, 3, true}}},
        CleanCase{"clearing keeps what it finds",
                  {{Act::kClear, 1, true}, {Act::kEdit, 1, false}, {Act::kClear, 1, false}, {Act::kEdit, 1, false},
                   {Act::kUndo, 1, false}, {Act::kSave, 1, true}}}),
    [](const ::testing::TestParamInfo<CleanCase>& info) {
      std::string name;
      // Every character that is not a letter or a digit becomes an underscore: "edit, undo, redo"
      // gives edit__undo__redo.
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// A controller that dies takes its steps along; the saved state may lie
// behind them, so it is no longer trusted.
TEST_F(UndoStackTest, ADyingControllerBetweenHereAndTheSaveLeavesTheStackUnclean) {
  ProbeControl user;
  MediaParamT<int> kept(0);
  TheUndoStack().MarkClean();
  {
    MediaParamT<int> gone(0);
    gone.SetValue(1, &user);
    kept.SetValue(1, &user);
  }
  UndoLastStep();
  // The value is back at the saved 0, yet the stack is not clean, because a removed step lay
  // between here and the save.
  EXPECT_FALSE(TheUndoStack().IsClean());
  EXPECT_EQ(kept.Value(), 0);
}

// A slider asks once per drag: the first question of a drag is answered no,
// every later one yes, so the whole drag is one step.
struct DraggedSlider : ProbeControl {
  int dragState = 0;
  bool SuppressUndo() override {
    // State 0 means no drag, so ordinary changes are recorded; 1 answers no once and moves to 2; 2
    // answers yes.
    if (dragState == 0) return false;
    if (dragState == 1) {
      dragState = 2;
      return false;
    }
    return true;
  }
};

TEST_F(UndoStackTest, DragRecordsOneStepHoldingTheValueFromBeforeIt) {
  MediaParamT<unsigned int> param(10);
  DraggedSlider slider;
  BindControl(param, slider);

  slider.dragState = 1;
  for (unsigned int v = 20; v <= 50; v += 10) param.SetValue(v, &slider);
  slider.dragState = 0;

  // Four values are set during the drag, but only the first is recorded; undo returns the value
  // from before the drag, and redo gives the last dragged value, 50, not the first, 20.
  EXPECT_EQ(TheUndoStack().Size(), 1u);
  UndoLastStep();
  EXPECT_EQ(param.Value(), 10u);
  RedoNextStep();
  EXPECT_EQ(param.Value(), 50u);
}

TEST_F(UndoStackTest, UndoOfATextEqualToTheCurrentOneNotifiesNobody) {
  MediaParamT<qn_string> text(L"a");
  ProbeControl user, view;
  BindControl(text, view);
  text.SetValue(L"b", &user);
  text.SetValue(L"a", nullptr);  // the program puts the old text back
  view.changes = 0;

  // The old text equals the current one, so the undo changes nothing the view would hear about.
  UndoLastStep();

  EXPECT_EQ(text.Value(), L"a");
  EXPECT_EQ(view.changes, 0);
}

TEST_F(UndoStackTest, FileUndoComparesNamesOnly) {
  const std::byte oldBytes[] = {std::byte{1}};
  const std::byte newBytes[] = {std::byte{2}, std::byte{3}};
  MediaParamT<QN_FileLink> file(QN_FileLink(L"a.png", oldBytes));
  ProbeControl user, view;
  BindControl(file, view);
  file.SetValue(QN_FileLink(L"a.png", newBytes), &user);  // same name, new bytes
  view.changes = 0;

  UndoLastStep();

  // Links that differ only in bytes count as the same value, so the undo notifies no one and the
  // two new bytes stay.
  EXPECT_EQ(view.changes, 0);
  EXPECT_EQ(file.Value().Size(), 2);
}

TEST_F(UndoStackTest, FileUndoBringsBackNameAndBytes) {
  const std::byte oldBytes[] = {std::byte{1}};
  MediaParamT<QN_FileLink> file(QN_FileLink(L"a.png", oldBytes));
  ProbeControl user;
  file.SetValue(QN_FileLink(L"b.png"), &user);

  UndoLastStep();

  // A different name makes the values differ, so the undo brings back the old name together with
  // its single byte.
  EXPECT_EQ(file.Value().Name(), L"a.png");
  ASSERT_EQ(file.Value().Size(), 1);
  EXPECT_EQ(file.Value().Data()[0], std::byte{1});
}

TEST_F(UndoStackTest, QuietStoreBecomesTheBaselineOfTheNextStep) {
  MediaParamT<int> param(1);
  ProbeControl user, view;
  BindControl(param, view);
  view.changes = 0;

  // The quiet store notifies no view and records no step, yet it becomes the value that the next
  // step undoes to.
  param.StoreQuietly(5);
  EXPECT_EQ(view.changes, 0);
  param.SetValue(6, &user);
  UndoLastStep();

  EXPECT_EQ(param.Value(), 5);
}

TEST_F(UndoStackTest, ScaledNumberFollowsUndo) {
  UINTSclaleTo<float> strength(25, 0.002f);
  ProbeControl user;
  strength.SetValue(50, &user);
  // The scaled value is the stored value times the factor: 50 × 0.002 = 0.1, and after the undo 25
  // × 0.002 = 0.05.
  EXPECT_FLOAT_EQ(strength.Scaled(), 0.1f);

  UndoLastStep();

  EXPECT_EQ(strength.Value(), 25u);
  EXPECT_FLOAT_EQ(strength.Scaled(), 0.05f);
}

TEST_F(UndoStackTest, CopyStartsWithAnEmptyHistory) {
  MediaParamT<int> original(0);
  ProbeControl user;
  original.SetValue(1, &user);

  MediaParamT<int> copy(original);

  EXPECT_EQ(copy.Value(), 1);
  // A copy takes the value but not the history, and copying adds no step to the stack.
  EXPECT_EQ(copy.UndoController().History().Size(), 0u);
  EXPECT_EQ(TheUndoStack().Size(), 1u);
}

}  // namespace
