// The slide list: slide names from the counter, slides that cannot be made,
// the sounds of the slides around undo, and lost devices reaching slides that
// only the undo history holds.
#include <vector>

#include "EditableSlideList.h"
#include "ListTestSupport.h"

namespace {

// Counts its lost-device notices, so a test can see which slides were reached.
class CountingSlide : public QN_SlideContainer {
 public:
  void OnLostDevice() override { ++lostDevices; }
  int lostDevices = 0;
};

class SlideListTest : public ListTest {
 protected:
  SlideListTest() {
    // The picture "broken.jpg" yields an empty reference, so that picture makes no slide; every
    // other picture makes a counting slide.
    list.makeSlide = [](const qn_string& picture) {
      return picture == L"broken.jpg" ? SharedRef<QN_SlideContainer>()
                                      : SharedRef<QN_SlideContainer>(std::make_unique<CountingSlide>());
    };
  }

  std::vector<qn_string> Names() {
    std::vector<qn_string> names;
    for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.ItemText(i));
    return names;
  }

  std::vector<SharedRef<QN_SlideContainer>> items;
  EditableSlideList list{&items};
};

// Of the four pictures, the broken one makes no slide and uses no number, so the three made slides
// are named 1 to 3. The last of them, at index 3, becomes the selection.
TEST_F(SlideListTest, SlidesAreNamedFromTheCounter) {
  ASSERT_TRUE(list.AddSlideFromPicture(L"first.jpg"));
  list.SelectItem(0);
  EXPECT_EQ(Names(), (std::vector<qn_string>{L"Slide 0"}));

  list.choosePictures = [] { return std::vector<qn_string>{L"a.jpg", L"broken.jpg", L"b.jpg", L"c.jpg"}; };
  list.Invoke(kListAdd, &user);
  EXPECT_EQ(Names(), (std::vector<qn_string>{L"Slide 0", L"Slide 1", L"Slide 2", L"Slide 3"}));
  EXPECT_EQ(list.CurrentIndex(), 3);
  EXPECT_EQ(TheUndoStack().Size(), 1u);  // the three slides are one step

  UndoLastStep();
  EXPECT_EQ(Names(), (std::vector<qn_string>{L"Slide 0"}));
  list.choosePictures = [] { return std::vector<qn_string>{L"d.jpg"}; };
  list.Invoke(kListAdd, &user);
  EXPECT_EQ(list.ItemText(1), L"Slide 4");  // the counter never goes back
}

// Each of the two slides gets one sound, and only slide 0's layers are switched on. After a move
// down and its undo, the selection is at index 1 and only that slide's sound plays.
TEST_F(SlideListTest, UndoLeavesOnlyTheShownSlidesSoundsPlaying) {
  for (const wchar_t* picture : {L"a.jpg", L"b.jpg"}) list.AddSlideFromPicture(picture);
  for (auto& slide : items) slide->sounds.push_back(MakeTestObject(L"s"));
  list.SelectItem(0);
  items[0]->NotifyLayers(true);

  list.Invoke(kListMoveDown, &user);
  UndoLastStep();
  EXPECT_EQ(list.CurrentIndex(), 1);
  EXPECT_FALSE(IsActive(items[0]->sounds[0]));
  EXPECT_TRUE(IsActive(items[1]->sounds[0]));
}

// The removed slide is held only by the undo step and this test's reference. The lost-device
// notice still reaches it exactly once, and reaches the kept slide once as well.
TEST_F(SlideListTest, LostDeviceReachesSlidesHeldOnlyByTheUndoHistory) {
  for (const wchar_t* picture : {L"a.jpg", L"b.jpg"}) list.AddSlideFromPicture(picture);
  list.SelectItem(0);
  const SharedRef<QN_SlideContainer> removed = items[0];
  const SharedRef<QN_SlideContainer> kept = items[1];
  list.Invoke(kListRemove, &user);
  list.Invoke(kListAdd, &user);  // no chooser: nothing added, no step

  list.OnLostDevice();
  EXPECT_EQ(static_cast<CountingSlide*>(removed.get())->lostDevices, 1);
  EXPECT_EQ(static_cast<CountingSlide*>(kept.get())->lostDevices, 1);
}

}  // namespace
