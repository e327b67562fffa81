// The side panels in the running editor: each in its bar with its controls,
// the tab panel shown and hidden by command 1129, the timing page's ranges,
// and the controls that need a slide. Orvendel.exe is started beside the
// test with the welcome dialog switched off.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "EditorProcessSupport.h"

namespace {

// Posted to the frame as a `WM_COMMAND`; each post flips the tab panel between shown and hidden,
// so two posts bring it back to where it started.
constexpr UINT kToggleTabPanel = 1129;

// Each test runs its own editor process. `SetUp` stops the test when the frame or the slide panel
// never comes, and `TearDown` closes the editor, discarding changes, and expects exit code 0.
class EditorPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(editor_.Started());
    frame_ = editor_.WaitForFrame();
    ASSERT_NE(frame_, nullptr);
    slides_ = WaitForPanel(frame_, L"Слайды");
    ASSERT_NE(slides_, nullptr);
    Settle(frame_);
  }
  void TearDown() override {
    // An `ASSERT` failure in `SetUp` still runs `TearDown`, so a frame that never came must be
    // skipped here.
    if (!frame_) return;
    EXPECT_EQ(editor_.CloseDiscardingChanges(frame_), 0u);
  }

  // The tab panel: the dialog that holds the three tab buttons.
  HWND TabPanel() const { return FindPanelHolding(frame_, 1078, 1076); }
  HWND Wizard() const { return FindPanelHolding(frame_, 1001, 1043); }
  HWND FinishBar() const { return FindPanelHolding(frame_, 32771, 32776); }

  // Declared before `editor_`: members are built in declaration order and destroyed in reverse, so
  // this profile value exists before the process starts and lasts until after it is gone.
  ProfileValue noWelcome_{L"welcom_dlg", 0};
  EditorProcess editor_{L""};
  HWND frame_ = nullptr;
  HWND slides_ = nullptr;
};

TEST_F(EditorPanels, TheLeftBarHoldsTheSlideListAboveTheTabPanel) {
  EXPECT_EQ(RectInParent(slides_).left, 0);
  EXPECT_EQ(RectInParent(slides_).top, 2);
  const HWND list = GetDlgItem(slides_, 1017);
  // The editor opens with exactly one slide; later tests that empty the list rely on this count.
  ASSERT_EQ(ListCount(list), 1);
  EXPECT_EQ(ListText(list, 0), L"Slide 0");
  for (int id : {1015, 1016, 1031, 1032}) EXPECT_TRUE(IsWindowVisible(GetDlgItem(slides_, id))) << id;

  const HWND tabs = TabPanel();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(GetParent(tabs), GetParent(slides_));
  EXPECT_EQ(RectInParent(tabs).left, 0);
  EXPECT_EQ(GapBelow(tabs), 2) << "the bar was resized when the frame was maximised";
  for (int id : {1076, 1077, 1078}) EXPECT_TRUE(IsWindowVisible(GetDlgItem(tabs, id))) << id;

  const HWND examples = FindPanelByTitle(frame_, L"Примеры проектов");
  ASSERT_NE(examples, nullptr);
  // The examples page sits inside the tab panel as its shown page, with nothing below it; the Play
  // List page exists as well but stays hidden.
  EXPECT_EQ(GetParent(examples), tabs);
  EXPECT_TRUE(IsWindowVisible(examples));
  EXPECT_EQ(GapBelow(examples), 0);
  EXPECT_EQ(ListCount(GetDlgItem(examples, 1045)), 4);
  EXPECT_EQ(ItemText(examples, 1079), L"Открыть");
  EXPECT_EQ(ItemText(examples, 1072), L"Еще примеры в нашей галерее");
  const HWND playList = FindPanelByTitle(frame_, L"Play List");
  ASSERT_NE(playList, nullptr);
  EXPECT_FALSE(IsWindowVisible(playList));
}

TEST_F(EditorPanels, TheRightBarHoldsTheObjectListAndThePublishingButtons) {
  const HWND objects = WaitForPanel(frame_, L"  Анимации  ");
  ASSERT_NE(objects, nullptr);
  EXPECT_EQ(RectInParent(objects).left, 0);
  EXPECT_EQ(RectInParent(objects).top, 2);
  // A different parent puts the object panel in another bar than the slides, although it shows the
  // same list and button ids.
  EXPECT_NE(GetParent(objects), GetParent(slides_));
  for (int id : {1017, 1015, 1016, 1031, 1032}) EXPECT_TRUE(IsWindowVisible(GetDlgItem(objects, id))) << id;
  for (int id : {1076, 1077, 1078, 1079, 1080}) EXPECT_FALSE(IsWindowVisible(GetDlgItem(objects, id))) << id;

  const HWND finish = FinishBar();
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(GetParent(finish), GetParent(objects));
  EXPECT_TRUE(IsWindowVisible(finish));
  EXPECT_EQ(ItemText(finish, 32771), L"Set Wallpaper");
  EXPECT_EQ(ItemText(finish, 32776), L"Preview Wallpaper");
  EXPECT_EQ(GapBelow(finish), 2);
}

TEST_F(EditorPanels, TheTopBarHoldsTheWizard) {
  const HWND wizard = Wizard();
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(RectInParent(wizard).left, 0);
  EXPECT_EQ(RectInParent(wizard).top, 2);
  EXPECT_EQ(SendDlgItemMessageW(wizard, 1001, CB_GETCOUNT, 0, 0), 7);
  EXPECT_EQ(ItemText(wizard, 1005), L"Сменить фон    ");
  EXPECT_EQ(ItemText(wizard, 1043), L"Анимация");
  EXPECT_EQ(SendDlgItemMessageW(wizard, 1001, CB_GETCURSEL, 0, 0), 0) << "the plain picture";
}

TEST_F(EditorPanels, CommandTogglesTheTabPanel) {
  const HWND tabs = TabPanel();
  ASSERT_NE(tabs, nullptr);
  ASSERT_TRUE(IsWindowVisible(tabs));
  // `PostMessageW` returns before the frame acts, so visibility is polled with `WaitFor` rather
  // than read at once.
  PostMessageW(frame_, WM_COMMAND, kToggleTabPanel, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(tabs); }));
  PostMessageW(frame_, WM_COMMAND, kToggleTabPanel, 0);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(tabs) != FALSE; }));
}

// A value typed into an edit of the timing page, then one step further
// with the arrow key: the spin keeps it inside the edit's range.
struct TypedValue {
  // Edit id, the id of its spin, the text typed, the arrow key sent, and the text expected
  // afterwards.
  int edit;
  int spin;
  const wchar_t* typed;
  WORD key;
  const wchar_t* shown;
};

TEST_F(EditorPanels, TheTimingPageKeepsEachTimeInsideItsRange) {
  const HWND timing = OpenTimingPage(frame_);
  ASSERT_NE(timing, nullptr);
  // For edit 1014 (range 1..1000): 1 with Down stays 1, 1000 with Up stays 1000, and 7 with Up
  // shows 8. For edit 1013, 3 with Down shows 2.
  const TypedValue cases[] = {
      {1014, 1025, L"1", VK_DOWN, L"1"},     {1014, 1025, L"1000", VK_UP, L"1000"}, {1014, 1025, L"7", VK_UP, L"8"},
      {1027, 1023, L"0", VK_DOWN, L"0"},     {1027, 1023, L"1000", VK_UP, L"1000"}, {1013, 1024, L"0", VK_DOWN, L"0"},
      {1013, 1024, L"1000", VK_UP, L"1000"}, {1013, 1024, L"3", VK_DOWN, L"2"},
  };
  for (const TypedValue& one : cases) {
    Type(timing, one.edit, one.typed);
    const HWND edit = GetDlgItem(timing, one.edit);
    // The key-down lParam carries a repeat count of 1. On key-up, 0xC0000001 also sets the
    // previous-state and transition bits that a real key release carries.
    SendMessageW(edit, WM_KEYDOWN, one.key, 1);
    SendMessageW(edit, WM_KEYUP, one.key, static_cast<LPARAM>(0xC0000001));
    EXPECT_EQ(ItemText(timing, one.edit), one.shown) << one.edit << " typed " << one.typed;
  }
  struct Range {
    int spin, low, high;
  };
  for (const Range& range : {Range{1025, 1, 1000}, Range{1023, 0, 1000}, Range{1024, 0, 1000}}) {
    // `UDM_GETRANGE` packs both limits into one value, with the maximum in the low word and the
    // minimum in the high word. That is why `LOWORD` is compared with `high`.
    const auto packed = SendDlgItemMessageW(timing, range.spin, UDM_GETRANGE, 0, 0);
    EXPECT_EQ(LOWORD(packed), range.high) << range.spin;
    EXPECT_EQ(HIWORD(packed), range.low) << range.spin;
  }
}

// Clicking 1016 empties the one-slide list. After that, only 1015 on the slide panel and 1076 on
// the tab panel stay enabled, while every wizard and finish-bar control checked here is disabled.
TEST_F(EditorPanels, WithoutASlideOnlyAddingASlideAndTheExamplesRemain) {
  const HWND list = GetDlgItem(slides_, 1017);
  Click(slides_, 1016);
  ASSERT_TRUE(WaitFor([&] { return ListCount(list) == 0; }));
  Settle(frame_);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(slides_, 1015)));
  for (int id : {1016, 1031, 1032}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(slides_, id))) << id;
  for (int id : {1001, 1005, 1043}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Wizard(), id))) << id;
  for (int id : {32771, 32776}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(FinishBar(), id))) << id;
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(TabPanel(), 1076)));
  for (int id : {1077, 1078}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(TabPanel(), id))) << id;
}

}  // namespace
