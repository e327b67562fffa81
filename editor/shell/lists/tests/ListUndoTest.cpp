// Every edit of each of the four editor lists is one undo step: undo brings
// back the very same objects in the same order, redo the edited list. A
// cancelled add changes nothing and records nothing.
#include <string>
#include <vector>

#include "EditableObjectList.h"
#include "EditablePlayList.h"
#include "EditableSlideList.h"
#include "EditableSoundList.h"
#include "ListTestSupport.h"
#include "TestSupport.h"

namespace {

// Each harness owns the scene's vector, the list over it and a chooser that
// the test can cancel. newAt is where an add puts its item in a list of three
// with item 1 selected.
template <class List>
struct RuntimeObjectHarness {
  std::vector<SharedRef<QN_ABObj>> items;
  List list{&items};
  bool cancel = false;
  static constexpr int newAt = 1;  // inserted at the selection

  RuntimeObjectHarness() {
    list.chooseObject = [this]() -> std::unique_ptr<QN_ABObj_Constructor> {
      if (cancel) return nullptr;
      return std::make_unique<TestObjectRecord>(L"chosen");
    };
  }
  void AddQuietly(int n) { list.AppendItem(MakeTestObject(std::to_wstring(n).c_str())); }
};

struct PlayListHarness {
  std::vector<SharedRef<QN_AudioFile>> items;
  EditablePlayList list{&items};
  bool cancel = false;
  static constexpr int newAt = 3;  // appended
  // The list takes only a file that it can read.
  TempFile chosen{Bytes{std::byte{'I'}, std::byte{'D'}, std::byte{'3'}}};

  PlayListHarness() {
    list.chooseFile = [this] { return cancel ? qn_string() : chosen.Path(); };
  }
  void AddQuietly(int n) { list.AppendItem(std::make_unique<QN_AudioFile>(std::to_wstring(n))); }
};

struct SlideListHarness {
  std::vector<SharedRef<QN_SlideContainer>> items;
  EditableSlideList list{&items};
  bool cancel = false;
  static constexpr int newAt = 3;  // appended

  SlideListHarness() {
    list.makeSlide = [](const qn_string&) { return MakeShared<QN_SlideContainer>(); };
    list.choosePictures = [this] { return cancel ? std::vector<qn_string>() : std::vector<qn_string>{L"p.jpg"}; };
  }
  void AddQuietly(int n) { list.AddSlideFromPicture(std::to_wstring(n)); }
};

template <class Harness>
class EditableListUndo : public ListTest {
 protected:
  EditableListUndo() {
    for (int n = 0; n < 3; ++n) h.AddQuietly(n);
    h.list.SelectItem(1);  // the program's own change: the list's starting point
    start = Identities(h.items);
  }

  Harness h;
  decltype(Identities(h.items)) start;
};

using Harnesses = ::testing::Types<RuntimeObjectHarness<EditableObjectList>, RuntimeObjectHarness<EditableSoundList>,
                                   PlayListHarness, SlideListHarness>;
TYPED_TEST_SUITE(EditableListUndo, Harnesses);

// What each command leaves, as indices into the starting list; -1 is the new item.
struct CommandCase {
  int command;
  std::vector<int> order;
  int selected;
};

std::vector<CommandCase> Cases(int newAt) {
  std::vector<int> added{0, 1, 2};
  added.insert(added.begin() + newAt, -1);
  return {{kListAdd, added, newAt},
          {kListRemove, {0, 2}, 1},
          {kListMoveUp, {1, 0, 2}, 0},
          {kListMoveDown, {0, 2, 1}, 2}};
}

TYPED_TEST(EditableListUndo, EachEditIsOneStepThatUndoAndRedoRestoreExactly) {
  for (const CommandCase& c : Cases(TypeParam::newAt)) {
    SCOPED_TRACE(c.command);
    ClearUndoStack();
    TypeParam fresh;  // a new starting list for every command
    for (int n = 0; n < 3; ++n) fresh.AddQuietly(n);
    fresh.list.SelectItem(1);
    const auto before = Identities(fresh.items);

    fresh.list.Invoke(c.command, &this->user);
    const auto after = Identities(fresh.items);
    ASSERT_EQ(after.size(), c.order.size());
    for (std::size_t i = 0; i < c.order.size(); ++i)
      if (c.order[i] >= 0) {
        EXPECT_EQ(after[i], before[static_cast<std::size_t>(c.order[i])]) << i;
      }
    EXPECT_EQ(fresh.list.CurrentIndex(), c.selected);
    EXPECT_EQ(TheUndoStack().Size(), 1u);

    UndoLastStep();
    EXPECT_EQ(Identities(fresh.items), before);
    RedoNextStep();
    EXPECT_EQ(Identities(fresh.items), after);
    UndoLastStep();
    EXPECT_EQ(Identities(fresh.items), before);
    EXPECT_EQ(TheUndoStack().Size(), 1u);
  }
}

TYPED_TEST(EditableListUndo, CancelledAddChangesNothingAndRecordsNothing) {
  this->h.cancel = true;
  this->h.list.Invoke(kListAdd, &this->user);
  EXPECT_EQ(Identities(this->h.items), this->start);
  EXPECT_FALSE(TheUndoStack().CanUndo());
}

TYPED_TEST(EditableListUndo, MovesOffEitherEndChangeNothing) {
  EXPECT_FALSE(this->h.list.MoveUp(0));
  EXPECT_FALSE(this->h.list.MoveDown(2));
  this->h.list.Invoke(0, &this->user);
  this->h.list.Invoke(kListMoveUp, &this->user);
  this->h.list.Invoke(2, &this->user);
  this->h.list.Invoke(kListMoveDown, &this->user);
  EXPECT_EQ(Identities(this->h.items), this->start);
  EXPECT_FALSE(TheUndoStack().CanUndo());
}

TYPED_TEST(EditableListUndo, ClearEmptiesTheSceneVector) {
  this->h.list.Clear();
  EXPECT_TRUE(this->h.items.empty());
  EXPECT_EQ(this->h.list.GetCount(), 0);
}

}  // namespace
