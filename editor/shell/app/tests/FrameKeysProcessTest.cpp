// The menu's shortcut keys in the running editor, pressed as the user presses
// them (real keys to the focused window): Ctrl+S, Ctrl+O and Ctrl+N reach the
// frame wherever the focus is (a slide in the slide list, an entry of the
// object list, a property page's edit after typing, the preview after a
// click), and a page's own keys (Tab) still move between its controls.
// Orvendel.exe is started beside the test on a copy of the example project.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "EditorProcessSupport.h"
#include "RealInput.h"

namespace {

namespace fs = std::filesystem;

constexpr int kList = 1017;  // the slide list's and the object list's list box
constexpr int kShowEdit = 1014;
const std::wstring kSlidesTitle = L"Слайды";
const std::wstring kObjectsTitle = L"  Анимации  ";
const std::wstring kOpenCaption = L"Open";

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The first shown and enabled edit among the descendants of parent.
HWND FirstShownEdit(HWND parent) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    if (ClassOf(child) == L"Edit" && IsWindowEnabled(child)) return child;
    if (const HWND inner = FirstShownEdit(child)) return inner;
  }
  return nullptr;
}

// Where a click on the list's first item lands.
POINT FirstItem(HWND list) {
  const auto height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  return {8, height > 0 ? height / 2 : 6};
}

enum class Holder { kSlideList, kObjectList, kPageEdit, kPreview };

struct FocusRow {
  const char* name;
  Holder holder;
};

void PrintTo(const FocusRow& row, std::ostream* out) { *out << row.name; }

// The example project copied into a folder of its own and the editor on it.
class FrameKeysTest : public ::testing::Test {
 protected:
  FrameKeysTest() : folder_(fs::temp_directory_path() / L"orvendel_frame_keys") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(L"Forest Example.kve", Project());
  }
  ~FrameKeysTest() override {
    editor_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path Project() const { return folder_ / L"Forest Example.kve"; }

  HWND Start() {
    frame_ = StartOnProject(editor_, Project());
    if (!frame_) return nullptr;
    timing_ = OpenTimingPage(frame_);
    return timing_ ? frame_ : nullptr;
  }

  // One change that closing would ask about, made without moving the focus.
  void Modify() {
    Type(timing_, kShowEdit, std::to_wstring(++shown_));
    Settle(frame_);
  }

  // The window that holds the focus for the row, after the user's click
  // (and, for the page's edit, their typing); null when it never took it.
  HWND TakeFocus(Holder holder) {
    HWND target = nullptr;
    POINT at{};
    const POINT* point = nullptr;
    switch (holder) {
      case Holder::kSlideList:
      case Holder::kObjectList: {
        const HWND panel = WaitForPanel(frame_, holder == Holder::kSlideList ? kSlidesTitle : kObjectsTitle);
        target = panel ? GetDlgItem(panel, kList) : nullptr;
        if (target) at = FirstItem(target), point = &at;
        break;
      }
      case Holder::kPageEdit:
        target = FirstShownEdit(WaitForPanel(frame_, kObjectsTitle));
        break;
      case Holder::kPreview:
        target = FindDescendant(frame_, L"render_wnd");
        break;
    }
    if (!target) return Missed("no window to click");
    // A click that the window system dropped (the screen is shared) is given
    // again, as a user clicks again.
    for (int click = 0; click < 4; ++click) {
      if (!ClickInto(frame_, target, point)) return Missed("the frame did not come to the front");
      if (WaitFor([&] { return FocusOf(frame_) == target; }, 10000)) return target;
    }
    return Missed("the clicks did not give it the focus");
  }

  HWND Missed(const char* why) {
    ADD_FAILURE() << why << "; the front window is " << (GetForegroundWindow() == frame_ ? "the frame" : "another")
                  << ", the focus on " << ClassOf(FocusOf(frame_)).size() << "-letter class";
    return nullptr;
  }

  // The page's edit takes a typed digit in place of its last one.
  bool TypeIntoEdit(HWND edit) {
    const std::wstring before = WindowText(edit);
    const WORD digit = !before.empty() && before.back() == L'3' ? '4' : '3';
    if (!PressKeys(frame_, edit, {VK_END}) || !PressKeys(frame_, edit, {VK_BACK}) ||
        !PressKeys(frame_, edit, {digit}))
      return false;
    return WaitFor([&] { return WindowText(edit) != before && !WindowText(edit).empty(); }, 20000);
  }

  fs::path folder_;
  ProfileValue noWelcome_{L"welcom_dlg", 0};
  std::unique_ptr<EditorProcess> editor_;
  HWND frame_ = nullptr;
  HWND timing_ = nullptr;
  unsigned shown_ = 40;
};

class FrameKeys : public FrameKeysTest, public ::testing::WithParamInterface<FocusRow> {};

// Each key with the focus given back to the holder first: Ctrl+O brings the
// open dialog (cancelled), Ctrl+N the question about the unsaved change
// (cancelled), Ctrl+S writes the project to its file.
TEST_P(FrameKeys, MenuShortcutsReachTheFrameWhereverTheFocusIs) {
  ASSERT_NE(Start(), nullptr);
  const Holder holder = GetParam().holder;
  if (holder == Holder::kPageEdit) {
    const HWND edit = TakeFocus(holder);
    ASSERT_NE(edit, nullptr) << "the page's edit took the focus";
    ASSERT_TRUE(TypeIntoEdit(edit)) << "the typed digit reached the edit";
  } else {
    Modify();
  }

  {
    SCOPED_TRACE("Ctrl+O");
    const HWND target = TakeFocus(holder);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(PressKeys(frame_, target, {VK_CONTROL, 'O'}));
    const HWND open = editor_->WaitForWindow(kOpenCaption);
    ASSERT_NE(open, nullptr) << "the open dialog came";
    PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(open); }));
  }
  {
    SCOPED_TRACE("Ctrl+N");
    const HWND target = TakeFocus(holder);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(PressKeys(frame_, target, {VK_CONTROL, 'N'}));
    const HWND question = editor_->WaitForQuestion();
    ASSERT_NE(question, nullptr) << "New asked about the unsaved change";
    AnswerBox(question, IDCANCEL);
  }
  {
    SCOPED_TRACE("Ctrl+S");
    const std::string before = FileBytes(Project());
    const auto written = fs::last_write_time(Project());
    const HWND target = TakeFocus(holder);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(PressKeys(frame_, target, {VK_CONTROL, 'S'}));
    EXPECT_TRUE(WaitFor([&] {
      std::error_code ignored;
      return fs::last_write_time(Project(), ignored) != written && FileBytes(Project()) != before;
    })) << "the project's file was written again";
    EXPECT_EQ(FocusOf(frame_), target) << "the focus stayed";
  }
  PostMessageW(frame_, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor_->WaitForQuestion(), nullptr) << "saved: nothing left to ask";
  EXPECT_EQ(editor_->WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Holders, FrameKeys,
                         ::testing::Values(FocusRow{"SlideList", Holder::kSlideList},
                                           FocusRow{"ObjectList", Holder::kObjectList},
                                           FocusRow{"PageEditAfterTyping", Holder::kPageEdit},
                                           FocusRow{"PreviewAfterAClick", Holder::kPreview}),
                         [](const auto& info) { return std::string(info.param.name); });

// The page's own keys stay its own: Tab moves the focus from the page's first
// edit to the next control of the page.
TEST_F(FrameKeysTest, TabStillMovesBetweenAPagesControls) {
  ASSERT_NE(Start(), nullptr);
  const HWND edit = TakeFocus(Holder::kPageEdit);
  ASSERT_NE(edit, nullptr);
  const HWND page = GetParent(edit);
  const HWND next = GetNextDlgTabItem(page, edit, FALSE);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, edit) << "the page has more than one control to move to";
  ASSERT_TRUE(PressKeys(frame_, edit, {VK_TAB}));
  EXPECT_TRUE(WaitFor([&] { return FocusOf(frame_) == next; }, 20000)) << "the focus went to the next control";
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame_), 0u);
}

}  // namespace
