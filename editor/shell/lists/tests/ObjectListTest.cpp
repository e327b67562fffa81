// The object list's picking in the preview, and the sound list's switching of
// its sounds: a muted list keeps every sound stopped whatever the user does.
#include <algorithm>
#include <vector>

#include "EditableObjectList.h"
#include "EditableSoundList.h"
#include "ListTestSupport.h"

namespace {

// --- picking -------------------------------------------------------------------

class ObjectPicking : public ListTest {
 protected:
  // Three objects are added with overlapping areas, and the selection is then cleared so each test
  // starts with nothing selected. The preview hooks read the fixture's own fields, so a test
  // steers the drag state and cursor by assigning dragging and cursor.
  ObjectPicking() {
    // 0 and 1 overlap in (20..30, 20..30); 2 covers both.
    for (RECT area : {RECT{0, 0, 30, 30}, RECT{20, 20, 50, 50}, RECT{10, 10, 40, 40}})
      list.AppendItem(MakeTestObject(L"o", area));
    list.SelectItem(-1);
    list.preview.isDragActive = [this] { return dragging; };
    list.preview.cursorInView = [this] { return cursor; };
  }

  // The items vector is declared before the list so it is already constructed when the list is
  // built over its address.
  std::vector<SharedRef<QN_ABObj>> items;
  EditableObjectList list{&items};
  bool dragging = false;
  POINT cursor{};
};

TEST_F(ObjectPicking, TheHighestIndexHitWins) {
  struct Case {
    POINT point;
    int hit;
  };
  // Tracing the areas: (5,5) lies only in 0; (25,25) lies in all three, and index 2 wins; (45,45)
  // lies only in 1; (15,15) lies in 0 and 2, and 2 wins; (60,5) lies in none and gives -1.
  for (const Case& c : {Case{{5, 5}, 0}, Case{{25, 25}, 2}, Case{{45, 45}, 1}, Case{{15, 15}, 2}, Case{{60, 5}, -1}}) {
    // The x values are distinct, so x alone identifies the failing case.
    SCOPED_TRACE(c.point.x);
    EXPECT_EQ(list.FindHit(c.point), c.hit);
  }
}

// With 0 selected, (25,25) hits all three objects and the selection stays at 0 rather than moving
// to the highest index. A click on empty space deselects. Click selection records no undo step.
TEST_F(ObjectPicking, AClickKeepsTheSelectedObjectWhenItIsHit) {
  list.SelectItem(0);
  list.SelectAtPoint({25, 25});
  EXPECT_EQ(list.CurrentIndex(), 0);
  list.SelectAtPoint({45, 45});
  EXPECT_EQ(list.CurrentIndex(), 1);
  list.SelectAtPoint({60, 5});
  EXPECT_EQ(list.CurrentIndex(), -1);
  EXPECT_FALSE(TheUndoStack().CanUndo());
}

// While a drag is active, a click changes nothing and the cursor picks nothing. Afterwards, at
// (25,25) the selected object 1 is picked over the higher index 2.
TEST_F(ObjectPicking, NothingIsPickedDuringADrag) {
  list.SelectItem(1);
  dragging = true;
  list.SelectAtPoint({5, 5});
  EXPECT_EQ(list.CurrentIndex(), 1);
  cursor = {5, 5};
  EXPECT_EQ(list.PickObjectUnderCursor(), nullptr);
  dragging = false;
  EXPECT_EQ(list.PickObjectUnderCursor(), items[0].get());
  cursor = {25, 25};
  EXPECT_EQ(list.PickObjectUnderCursor(), items[1].get());  // the selected one
  cursor = {60, 5};
  EXPECT_EQ(list.PickObjectUnderCursor(), nullptr);
}

// An index past the three items gives an empty text rather than failing.
TEST_F(ObjectPicking, ItemTextIsTheObjectsName) {
  items[1]->Owner()->name = L"Butterfly";
  EXPECT_EQ(list.ItemText(1), L"Butterfly");
  EXPECT_EQ(list.ItemText(7), L"");
}

// Both cases run on the same list: first the item is inserted at the selected index 2, then with
// no selection it goes to index 0. Each time the new item becomes the selection. An empty list
// takes the item at 0 and selects it.
TEST_F(ObjectPicking, AnAddGoesBeforeTheSelectionOrInFront) {
  list.chooseObject = [] { return std::make_unique<TestObjectRecord>(L"new"); };
  struct Case {
    int selected;
    int insertedAt;
  };
  for (const Case& c : {Case{2, 2}, Case{-1, 0}}) {
    SCOPED_TRACE(c.selected);
    list.SelectItem(c.selected);
    ASSERT_TRUE(list.AddChosenObject());
    EXPECT_EQ(list.CurrentIndex(), c.insertedAt);
    EXPECT_EQ(list.ItemText(c.insertedAt), L"new");
  }
  std::vector<SharedRef<QN_ABObj>> none;
  EditableObjectList empty(&none);
  empty.chooseObject = list.chooseObject;
  ASSERT_TRUE(empty.AddChosenObject());
  EXPECT_EQ(none.size(), 1u);
  EXPECT_EQ(empty.CurrentIndex(), 0);
}

// An object that makes no runtime object: its user gave up a question that
// its first realisation asks.
class UnmadeObjectRecord final : public QN_ABObj_Constructor {
 public:
  QN_ABObj* CreateRuntimeObject() override { return nullptr; }
};

// When the constructor yields no runtime object, AddChosenObject reports false and neither the
// object list nor the sound list grows.
TEST_F(ObjectPicking, AnObjectThatMakesNoRuntimeObjectAddsNothing) {
  const int before = list.GetCount();
  list.chooseObject = [] { return std::make_unique<UnmadeObjectRecord>(); };
  EXPECT_FALSE(list.AddChosenObject());
  EXPECT_EQ(list.GetCount(), before);

  std::vector<SharedRef<QN_ABObj>> sounds;
  EditableSoundList soundList(&sounds);
  soundList.chooseObject = list.chooseObject;
  EXPECT_FALSE(soundList.AddChosenObject());
  EXPECT_TRUE(sounds.empty());
}

// --- sounds --------------------------------------------------------------------

class SoundSwitching : public ListTest {
 protected:
  // The chooser records whether any sound was playing at the moment it ran. The field starts true,
  // so a test expecting false also fails if the chooser never ran.
  SoundSwitching() {
    list.AppendItem(MakeTestObject(L"a"));
    list.AppendItem(MakeTestObject(L"b"));
    list.SelectItem(0);
    list.chooseObject = [this]() -> std::unique_ptr<QN_ABObj_Constructor> {
      playingWhileChoosing = AnyPlaying();
      return std::make_unique<TestObjectRecord>(L"new");
    };
  }

  bool AnyPlaying() const { return std::any_of(items.begin(), items.end(), IsActive); }
  bool AllPlaying() const { return std::all_of(items.begin(), items.end(), IsActive); }

  std::vector<SharedRef<QN_ABObj>> items;
  EditableSoundList list{&items};
  bool playingWhileChoosing = true;
};

TEST_F(SoundSwitching, AMutedListKeepsEverySoundStopped) {
  list.SetMuted(false);
  EXPECT_TRUE(AllPlaying());
  list.SetMuted(true);
  EXPECT_FALSE(AnyPlaying());

  // An add while muted leaves three items and nothing playing, including the new one.
  list.Invoke(kListAdd, &user);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FALSE(playingWhileChoosing);
  EXPECT_FALSE(AnyPlaying());

  UndoLastStep();
  EXPECT_EQ(items.size(), 2u);
  EXPECT_FALSE(AnyPlaying());
  RedoNextStep();
  EXPECT_EQ(items.size(), 3u);
  EXPECT_FALSE(AnyPlaying());

  // Unmuting starts every sound, the one added while muted as well.
  list.SetMuted(false);
  EXPECT_TRUE(AllPlaying());
}

// The new sound goes to index 0 because item 0 was selected. The chooser ran with every sound
// stopped, and afterwards all of them play.
TEST_F(SoundSwitching, AnAddedSoundPlaysUnlessMuted) {
  list.SetMuted(false);
  list.Invoke(kListAdd, &user);
  EXPECT_FALSE(playingWhileChoosing);  // the library's preview plays alone
  EXPECT_EQ(list.ItemText(0), L"new");
  EXPECT_TRUE(AllPlaying());
}

// Removal stops the removed sound. Undo puts the very same object back at index 0 and playing.
TEST_F(SoundSwitching, ARemovedSoundStopsAndPlaysAgainWhenUndone) {
  list.SetMuted(false);
  const SharedRef<QN_ABObj> removed = items[0];
  list.Invoke(kListRemove, &user);
  EXPECT_FALSE(IsActive(removed));
  UndoLastStep();
  EXPECT_EQ(items[0].get(), removed.get());
  EXPECT_TRUE(AllPlaying());
}

// While isShown reports false, unmuting starts nothing, and an undo that removes the added sound
// also leaves the rest stopped.
TEST_F(SoundSwitching, SoundsOfASlideNotShownStayStopped) {
  bool shown = true;
  list.isShown = [&shown] { return shown; };
  list.SetMuted(false);
  list.Invoke(kListAdd, &user);
  EXPECT_TRUE(AllPlaying());
  shown = false;
  list.SetMuted(false);
  EXPECT_FALSE(AnyPlaying());
  UndoLastStep();
  EXPECT_EQ(items.size(), 2u);
  EXPECT_FALSE(AnyPlaying());
}

TEST_F(SoundSwitching, ClearingStopsTheSounds) {
  list.SetMuted(false);
  // The copied references keep the sounds alive after Clear, so their state can still be checked.
  const std::vector<SharedRef<QN_ABObj>> held = items;
  list.Clear();
  EXPECT_FALSE(std::any_of(held.begin(), held.end(), IsActive));
}

}  // namespace
