// List parameters: their commands, their selection and their undo steps.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ParamTestSupport.h"
#include "core/ListMediaParam.h"
#include "core/MediaParamT.h"

namespace {

// Test element whose destructor bumps an optional counter, so a test can see the moment the list
// or its undo history lets go of an item; items made without a counter count nothing.
struct Item {
  explicit Item(int id, int* deaths = nullptr) : id(id), deaths(deaths) {}
  virtual ~Item() {
    if (deaths) ++*deaths;
  }
  int id;
  int* deaths;
};

// What the editor's lists add: an add that appends a new item (or is
// cancelled), a remove by index, and the item's text.
template <class Base>
class TestList : public Base {
 public:
  using Base::Base;

  // Starts at 100 so items made by the add command stand apart from the ids 0, 1, 2… that Fill
  // appends; the first add makes 100, the next 101, as in {0, 1, 2, 3, 100}.
  int nextId = 100;
  // When set, AddItem appends nothing, which CancelledAddRecordsNoStep expects to leave the undo
  // stack empty.
  bool cancelAdd = false;
  // Names of the undo hooks in the order the list called them.
  std::vector<std::string> events;

  void AddItem() override {
    if (!cancelAdd) this->AppendItem(std::make_unique<Item>(nextId++));
  }
  void RemoveItem(int index) override { this->RemoveAt(index); }
  // ItemText reaches this override, so ItemText(1) on a filled list gives L"item 1".
  void GetItemText(qn_string& out, int index) override { out = L"item " + std::to_wstring(this->ItemAt(index)->id); }

  // Ids in list order; tests compare the whole vector, so a move shows up as a changed order, not
  // a changed set.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& item : this->GetItems()) ids.push_back(item->id);
    return ids;
  }

 protected:
  // One "before" and one "after" per undone step; an undo with nothing on the stack must add
  // neither.
  void BeforeUndoStep() override { events.push_back("before"); }
  void AfterUndoStep() override { events.push_back("after"); }
};

using OwnedList = TestList<ListMediaParam_Impl<Item>>;

// List over a vector owned elsewhere; each test declares that vector before the list, so it
// outlives the list that edits it.
class ItemsElsewhere : public TestList<RefListMediaParam_Impl<Item>> {
 public:
  explicit ItemsElsewhere(std::vector<SharedRef<Item>>* items) : TestList(items) {}
};

// Appends ids 0..count-1, then selects current. Selecting with Invoke is a click; Invoke treats
// some negative values as commands (-5 is an unknown one), so no selection is set through
// SelectItem instead. Only a command records steps, so the cases' step counts start from zero.
void Fill(OwnedList& list, int count, int current) {
  for (int id = 0; id < count; ++id) list.AppendItem(std::make_unique<Item>(id));
  if (current == -1)
    list.SelectItem(-1);
  else
    list.Invoke(current, nullptr);
}

// --- the four commands --------------------------------------------------------

struct CommandCase {
  // Used as the generated test name, so each must be unique and made only of letters, digits and
  // underscores.
  const char* name;
  int count;
  int current;
  int command;
  std::vector<int> ids;
  int selected;
  // Expected undo stack size afterwards: 1 when the command changed the list, 0 for each case that
  // leaves it as it was.
  std::size_t steps;
};

// Prints only the name, so a failing case is reported by name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const CommandCase& c) { return out << c.name; }

class ListCommandTest : public ParamTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ListCommandTest, CommandChangesItemsSelectionAndSteps) {
  const CommandCase& c = GetParam();
  OwnedList list;
  Fill(list, c.count, c.current);
  ProbeControl button;

  // Trace for ManyMoveUpFollowsTheItem: ids {0,1,2,3} with 2 selected become {0,2,1,3}, and the
  // selection moves with item 2 to index 1.
  list.Invoke(c.command, &button);

  EXPECT_EQ(list.Ids(), c.ids);
  EXPECT_EQ(list.CurrentIndex(), c.selected);
  EXPECT_EQ(TheUndoStack().Size(), c.steps);
}

// SelectionPastTheEnd cases rely on a click selecting any index (see
// ClickSelectsWhateverTheCount): with 7 selected among 4 items, remove and both moves change
// nothing and the selection stays 7. ManyRemoveOfTheLastSelectsTheNewLast: removing index 3 of 4
// leaves 3 items, so the selection drops to 2.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListCommandTest,
    ::testing::Values(
        CommandCase{"EmptyAddAppendsAndSelects", 0, -1, kListAdd, {100}, 0, 1},
        CommandCase{"EmptyRemoveDoesNothing", 0, -1, kListRemove, {}, -1, 0},
        CommandCase{"EmptyMoveUpDoesNothing", 0, -1, kListMoveUp, {}, -1, 0},
        CommandCase{"EmptyMoveDownDoesNothing", 0, -1, kListMoveDown, {}, -1, 0},
        CommandCase{"OneAddAppendsAndSelects", 1, 0, kListAdd, {0, 100}, 1, 1},
        CommandCase{"OneRemoveLeavesNoSelection", 1, 0, kListRemove, {}, -1, 1},
        CommandCase{"OneMoveUpDoesNothing", 1, 0, kListMoveUp, {0}, 0, 0},
        CommandCase{"OneMoveDownDoesNothing", 1, 0, kListMoveDown, {0}, 0, 0},
        CommandCase{"OneUnselectedRemoveDoesNothing", 1, -1, kListRemove, {0}, -1, 0},
        CommandCase{"ManyAddAppendsAndSelects", 4, 2, kListAdd, {0, 1, 2, 3, 100}, 4, 1},
        CommandCase{"ManyRemoveKeepsTheIndex", 4, 2, kListRemove, {0, 1, 3}, 2, 1},
        CommandCase{"ManyMoveUpFollowsTheItem", 4, 2, kListMoveUp, {0, 2, 1, 3}, 1, 1},
        CommandCase{"ManyMoveDownFollowsTheItem", 4, 2, kListMoveDown, {0, 1, 3, 2}, 3, 1},
        CommandCase{"ManyMoveUpOfTheFirstDoesNothing", 4, 0, kListMoveUp, {0, 1, 2, 3}, 0, 0},
        CommandCase{"ManyMoveDownOfTheLastDoesNothing", 4, 3, kListMoveDown, {0, 1, 2, 3}, 3, 0},
        CommandCase{"ManyRemoveOfTheFirstSelectsTheNext", 4, 0, kListRemove, {1, 2, 3}, 0, 1},
        CommandCase{"ManyRemoveOfTheLastSelectsTheNewLast", 4, 3, kListRemove, {0, 1, 2}, 2, 1},
        CommandCase{"ManyUnselectedMoveUpDoesNothing", 4, -1, kListMoveUp, {0, 1, 2, 3}, -1, 0},
        CommandCase{"ManyUnselectedMoveDownDoesNothing", 4, -1, kListMoveDown, {0, 1, 2, 3}, -1, 0},
        CommandCase{"SelectionPastTheEndRemoveDoesNothing", 4, 7, kListRemove, {0, 1, 2, 3}, 7, 0},
        CommandCase{"SelectionPastTheEndMoveUpDoesNothing", 4, 7, kListMoveUp, {0, 1, 2, 3}, 7, 0},
        CommandCase{"SelectionPastTheEndMoveDownDoesNothing", 4, 7, kListMoveDown, {0, 1, 2, 3}, 7, 0},
        CommandCase{"UnknownCommandDoesNothing", 4, 1, -5, {0, 1, 2, 3}, 1, 0}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// --- selection and undo -------------------------------------------------------

using ListParamTest = ParamTest;

TEST_F(ListParamTest, AppendingSelectsAndReturnsTheNewIndexWithoutNotifying) {
  OwnedList list;
  ProbeControl watcher;
  BindControl(list, watcher);
  // Read after binding, so only changes made by the appends would count.
  const int changesBefore = watcher.changes;
  for (int expected = 0; expected < 3; ++expected) {
    // AppendItem returns the new item's index, 0, 1, 2 here, and selects it each time.
    EXPECT_EQ(list.AppendItem(std::make_unique<Item>(expected)), expected);
    EXPECT_EQ(list.CurrentIndex(), expected);
  }
  EXPECT_EQ(watcher.changes, changesBefore);
}

TEST_F(ListParamTest, ClickingAnItemNeverRecordsAStep) {
  OwnedList list;
  Fill(list, 3, 0);
  ProbeControl listBox, view;
  BindControl(list, view);
  // Reset after binding so the single expected change is the click's.
  view.changes = 0;

  list.Invoke(2, &listBox);

  EXPECT_EQ(list.CurrentIndex(), 2);
  EXPECT_EQ(view.changes, 1);
  EXPECT_EQ(TheUndoStack().Size(), 0u);
}

TEST_F(ListParamTest, ClickSelectsWhateverTheCount) {
  OwnedList list;
  Fill(list, 2, 0);

  // A click past the end is still taken as the selection, unlike SelectItem below, which ignores
  // it.
  list.Invoke(9, nullptr);

  EXPECT_EQ(list.CurrentIndex(), 9);
  EXPECT_FALSE(list.CurrentItem());
}

TEST_F(ListParamTest, SelectItemIgnoresIndicesPastTheEnd) {
  OwnedList list;
  Fill(list, 2, 0);

  // Index 2 of a two-item list is out of range and leaves 0 selected; selecting never records a
  // step.
  list.SelectItem(2);
  EXPECT_EQ(list.CurrentIndex(), 0);
  list.SelectItem(1);
  EXPECT_EQ(list.CurrentIndex(), 1);
  EXPECT_EQ(TheUndoStack().Size(), 0u);
}

// A list emptied by the program (a project being read) selects none, and
// once selected again its observers hear of it; what it held before is gone
// for good: no step brings it back, and its items die with the list's
// reference.
TEST_F(ListParamTest, ClearingSelectsNoneAndKeepsNothingOfTheItemsBefore) {
  int deaths = 0;
  OwnedList list;
  for (int id = 0; id < 3; ++id) list.AppendItem(std::make_unique<Item>(id, &deaths));
  list.Invoke(1, nullptr);
  ProbeControl button;
  list.Invoke(kListRemove, &button);
  // A step must exist before clearing, so the later check shows that clearing drops it.
  ASSERT_EQ(TheUndoStack().Size(), 1u);
  ProbeControl shown;
  BindControl(list, shown);
  const int heard = shown.changes;

  list.Clear();
  EXPECT_EQ(list.CurrentIndex(), -1);
  EXPECT_EQ(TheUndoStack().Size(), 0u) << "the list's step is gone with what it held";
  // All three die, the removed one too, though the undo step held it until the clear.
  EXPECT_EQ(deaths, 3);
  // Selecting 0 in an empty list keeps -1 but still notifies once.
  list.SelectItem(0);
  EXPECT_EQ(shown.changes, heard + 1) << "an empty list tells that it shows nothing";
  EXPECT_EQ(list.CurrentIndex(), -1);

  list.Invoke(kListAdd, &button);
  // The first undo reverts the add to the empty list; the second finds no earlier step to undo.
  UndoLastStep();
  EXPECT_TRUE(list.Ids().empty()) << "undo gives the empty list, not the one before clearing";
  UndoLastStep();
  EXPECT_TRUE(list.Ids().empty());
}

TEST_F(ListParamTest, UndoOfARemovalRestoresTheSameObjectAtItsOldIndex) {
  OwnedList list;
  Fill(list, 3, 1);
  const Item* removed = list.ItemAt(1).get();
  ProbeControl button;

  list.Invoke(kListRemove, &button);
  ASSERT_EQ(list.Ids(), (std::vector<int>{0, 2}));
  UndoLastStep();

  EXPECT_EQ(list.Ids(), (std::vector<int>{0, 1, 2}));
  // Undo puts back the very object that was removed, compared by address, not a copy of it.
  EXPECT_EQ(list.ItemAt(1).get(), removed);

  RedoNextStep();
  EXPECT_EQ(list.Ids(), (std::vector<int>{0, 2}));
}

TEST_F(ListParamTest, RemovedObjectLivesAsLongAsTheHistoryHoldsIt) {
  int deaths = 0;
  {
    OwnedList list;
    list.AppendItem(std::make_unique<Item>(0, &deaths));
    list.Invoke(0, nullptr);
    ProbeControl button;
    list.Invoke(kListRemove, &button);
    // The removal step still holds the item, so it is alive after leaving the list.
    EXPECT_EQ(deaths, 0);
  }
  // Leaving scope destroys the list, which takes its steps with it and releases the item.
  EXPECT_EQ(deaths, 1);
}

TEST_F(ListParamTest, UndoLeavingTheSelectionPastTheEndSelectsTheLastItem) {
  OwnedList list;
  Fill(list, 3, 0);
  ProbeControl button, view;
  BindControl(list, view);
  list.Invoke(kListAdd, &button);
  ASSERT_EQ(list.CurrentIndex(), 3);

  // Undoing the add removes index 3 while 3 is selected; the selection is pulled back to 2, the
  // last item. The undone step stays for redo, so the size is still 1.
  UndoLastStep();

  EXPECT_EQ(list.Ids(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list.CurrentIndex(), 2);
  EXPECT_EQ(TheUndoStack().Size(), 1u);
}

TEST_F(ListParamTest, UndoOfTheFirstAddLeavesNoSelection) {
  OwnedList list;
  ProbeControl button;
  list.Invoke(kListAdd, &button);

  UndoLastStep();

  EXPECT_TRUE(list.Ids().empty());
  EXPECT_EQ(list.CurrentIndex(), -1);
}

TEST_F(ListParamTest, RedoOfARemovalIntoAnUnselectedListSelectsTheLastItem) {
  OwnedList list;
  Fill(list, 2, 1);
  ProbeControl button;
  list.Invoke(kListRemove, &button);
  UndoLastStep();
  // No selection before the redo; after it, the remaining item 0 is selected as the last one.
  list.SelectItem(-1);

  RedoNextStep();

  EXPECT_EQ(list.Ids(), (std::vector<int>{0}));
  EXPECT_EQ(list.CurrentIndex(), 0);
}

TEST_F(ListParamTest, UndoTellsTheOtherObserversAndRecordsNothing) {
  OwnedList list;
  Fill(list, 3, 0);
  ProbeControl button, view;
  BindControl(list, view);
  list.Invoke(kListMoveDown, &button);
  view.changes = 0;

  UndoLastStep();

  EXPECT_EQ(list.Ids(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(view.changes, 1);
  // The view hears the undo with the list's undo controller as source, not the button that made
  // the step.
  EXPECT_EQ(view.lastSource, &list.UndoController());
  EXPECT_EQ(TheUndoStack().Size(), 1u);
}

TEST_F(ListParamTest, UndoStepsAreWrappedByTheListsHooks) {
  OwnedList list;
  Fill(list, 2, 0);
  ProbeControl button;
  list.Invoke(kListRemove, &button);

  UndoLastStep();
  UndoLastStep();  // nothing to undo: no hooks

  EXPECT_EQ(list.events, (std::vector<std::string>{"before", "after"}));
}

TEST_F(ListParamTest, CancelledAddRecordsNoStep) {
  OwnedList list;
  Fill(list, 2, 0);
  list.cancelAdd = true;
  ProbeControl button;

  list.Invoke(kListAdd, &button);

  EXPECT_EQ(list.Ids(), (std::vector<int>{0, 1}));
  EXPECT_EQ(TheUndoStack().Size(), 0u);
}

TEST_F(ListParamTest, ProgramChangesBecomeTheBaselineWithoutAStep) {
  OwnedList list;
  Fill(list, 2, 0);
  ProbeControl button;
  list.AppendItem(std::make_unique<Item>(7));
  // After this, {0,1,7} is the state that the next undo goes back to, though appending 7 was no
  // step.
  list.NotifyObservers(nullptr);  // the program's own change
  list.Invoke(0, nullptr);
  list.Invoke(kListRemove, &button);

  UndoLastStep();

  EXPECT_EQ(list.Ids(), (std::vector<int>{0, 1, 7}));
  EXPECT_EQ(TheUndoStack().Size(), 1u);
}

TEST_F(ListParamTest, DestroyedListLeavesTheStack) {
  MediaParamT<int> other(0);
  ProbeControl user;
  other.SetValue(1, &user);
  {
    OwnedList list;
    list.Invoke(kListAdd, &user);
    // One step for the other parameter's SetValue, one for the list's add.
    EXPECT_EQ(TheUndoStack().Size(), 2u);
  }
  // Only the destroyed list's step left the stack; undoing the rest still reverts the other
  // parameter to 0.
  EXPECT_EQ(TheUndoStack().Size(), 1u);
  UndoLastStep();
  EXPECT_EQ(other.Value(), 0);
}

TEST_F(ListParamTest, ListOverAnotherObjectsVectorEditsThatVector) {
  std::vector<SharedRef<Item>> scene;
  scene.push_back(MakeShared<Item>(0));
  scene.push_back(MakeShared<Item>(1));
  ItemsElsewhere list(&scene);
  ProbeControl button;
  list.Invoke(1, nullptr);

  list.Invoke(kListMoveUp, &button);
  // The move edits the caller's vector itself: scene[0] is now the item with id 1.
  EXPECT_EQ(scene[0]->id, 1);
  EXPECT_EQ(list.CurrentIndex(), 0);

  UndoLastStep();
  EXPECT_EQ(scene[0]->id, 0);
  // Undo restores scene's order, and the selection follows item 0 back to index 0.
  EXPECT_EQ(list.CurrentItem()->id, 0);
}

// A vector that its owner filled without telling the list (a slide made
// from its records): a click on an item is still no step, and the next step
// brings back the filled items, not the empty list the list was made over.
TEST_F(ListParamTest, ItemsFilledWithoutTellingAreNoStepWhenClicked) {
  std::vector<SharedRef<Item>> scene;
  ItemsElsewhere list(&scene);
  // Filled after the list was made, without telling it.
  scene.push_back(MakeShared<Item>(0));
  scene.push_back(MakeShared<Item>(1));
  ProbeControl listBox, button;

  list.Invoke(1, &listBox);
  EXPECT_EQ(TheUndoStack().Size(), 0u);

  list.Invoke(kListRemove, &button);
  EXPECT_EQ(TheUndoStack().Size(), 1u);
  UndoLastStep();
  // The removal's undo gives back both filled items, not the empty vector the list was made over.
  EXPECT_EQ(list.Ids(), (std::vector<int>{0, 1}));
}

TEST_F(ListParamTest, ItemsTakenAsFilledAreWhatTheFirstStepRestores) {
  std::vector<SharedRef<Item>> scene;
  ItemsElsewhere list(&scene);
  scene.push_back(MakeShared<Item>(0));
  // Takes the vector as it now stands as the baseline, with no step for it.
  list.TakeItemsAsFilled();
  ProbeControl button;

  list.Invoke(kListAdd, &button);
  EXPECT_EQ(list.Ids(), (std::vector<int>{0, 100}));
  UndoLastStep();

  EXPECT_EQ(list.Ids(), (std::vector<int>{0}));
  // Only the add was recorded, so one undo empties the stack.
  EXPECT_FALSE(TheUndoStack().CanUndo()) << "filling the list was no step";
}

TEST_F(ListParamTest, ItemAtOutsideTheListIsEmpty) {
  OwnedList list;
  Fill(list, 2, 0);

  // Indices outside 0..count-1, here -1 and 2, give an empty reference rather than failing.
  EXPECT_FALSE(list.ItemAt(-1));
  EXPECT_FALSE(list.ItemAt(2));
  EXPECT_EQ(list.ItemAt(1)->id, 1);
  const int held = list.GetItems()[1].UseCount();
  // ItemAt hands out another reference to the stored object, so the count rises by one while it
  // lives.
  EXPECT_EQ(list.ItemAt(1).UseCount(), held + 1);  // a new reference, not a new object
}

TEST_F(ListParamTest, ItemTextComesFromTheDerivedList) {
  OwnedList list;
  Fill(list, 2, 0);

  EXPECT_EQ(list.ItemText(1), L"item 1");
}

// Equal only when both vectors hold the same objects in the same order: swapped order, a shorter
// vector, or a new item with the same id each give false.
TEST(ItemVectorsEqualTest, ComparesObjectsNotValues) {
  auto a = MakeShared<Item>(1);
  auto b = MakeShared<Item>(1);
  const std::vector<SharedRef<Item>> first{a, b};

  EXPECT_TRUE(ItemVectorsEqual(first, std::vector<SharedRef<Item>>{a, b}));
  EXPECT_FALSE(ItemVectorsEqual(first, std::vector<SharedRef<Item>>{b, a}));
  EXPECT_FALSE(ItemVectorsEqual(first, std::vector<SharedRef<Item>>{a}));
  EXPECT_FALSE(ItemVectorsEqual(first, std::vector<SharedRef<Item>>{a, MakeShared<Item>(1)}));
}

}  // namespace
