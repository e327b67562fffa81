// Clicks on the panels' buttons in the running editor, as a user makes them:
// each button runs what it means and nothing else. The object list and its
// property pages, the tab panel with the examples, and the floating windows
// handle their own buttons: a click there opens at most that button's own
// dialog and runs no command of the frame, whatever the frame's command of
// the same id would do (a page's 1043 is the frame's add animation). The
// panels whose buttons are the frame's commands (the finish bar, the wizard)
// still reach the frame, once. Orvendel.exe is started beside the test on a
// copy of the example project.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EditorProcessSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kObjectList = 1017;
constexpr int kAddButton = 1015;
constexpr int kRemoveButton = 1016;
constexpr UINT kCameraWindowCommand = 1103;
constexpr UINT kSoundWindowCommand = 1104;
constexpr UINT kStatusBarId = 59393;
constexpr UINT kToolbarId = 59392;
const std::wstring kObjectsTitle = L"  Анимации  ";
const std::wstring kSoundLibraryCaption = L"Добавить новый звук";
const std::wstring kOpenCaption = L"Open";

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The top-level windows of the process that the user sees; tool tips come
// and go with the mouse and are none of a click's doing.
std::set<HWND> ShownWindows(DWORD processId) {
  struct Search {
    DWORD processId;
    std::set<HWND> found;
  } search{processId, {}};
  EnumWindows(
      [](HWND window, LPARAM data) {
        auto& s = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s.processId && IsWindowVisible(window) && ClassOf(window) != L"tooltips_class32")
          s.found.insert(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// What the frame's commands show besides windows of their own: the bars and
// the tab panel.
struct FrameLook {
  bool toolbar, statusBar, tabPanel;
  bool operator==(const FrameLook&) const = default;
};

FrameLook LookOf(HWND frame) {
  const HWND tabPanel = FindPanelHolding(frame, 1078, 1076);
  return {IsWindowVisible(GetDlgItem(frame, kToolbarId)) != FALSE,
          IsWindowVisible(GetDlgItem(frame, kStatusBarId)) != FALSE, tabPanel && IsWindowVisible(tabPanel)};
}

// Clicks the button and waits until the editor has handled the click. A
// window that shows meanwhile is noted by its caption and cancelled, so that
// a modal one ends and the click can finish. The captions, in order.
std::vector<std::wstring> ClickNotingWindows(const EditorProcess& editor, HWND button) {
  const std::set<HWND> before = ShownWindows(editor.Id());
  std::atomic<bool> done = false;
  std::thread clicker([&] {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, kProgramWaitMs, &ignored);
    done = true;
  });
  std::vector<std::wstring> captions;
  std::set<HWND> noted;
  const auto noteNewWindows = [&] {
    for (HWND window : ShownWindows(editor.Id())) {
      if (before.contains(window) || !noted.insert(window).second) continue;
      captions.push_back(WindowText(window));
      PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    }
  };
  WaitFor([&] {
    noteNewWindows();
    return done.load();
  });
  clicker.join();
  noteNewWindows();
  WaitFor([&] { return ShownWindows(editor.Id()) == before; });
  return captions;
}

// One click of the tables below: a button of a panel, and the windows it
// opens (its own dialog, or none).
struct ButtonClick {
  const char* what;
  HWND panel;
  int id;
  std::vector<std::wstring> opens;
};

// In a catalogue's tree: the entry at the path of child positions from the
// first root, then Add; true once the catalogue has gone.
bool ChooseCatalogueEntry(HWND catalogue, int tree, std::initializer_list<int> path) {
  const HWND control = GetDlgItem(catalogue, tree);
  LRESULT item = 0;
  UINT first = TVGN_ROOT;
  for (int position : path) {
    item = SendMessageW(control, TVM_GETNEXTITEM, first, item);
    for (int i = 0; i < position && item; ++i) item = SendMessageW(control, TVM_GETNEXTITEM, TVGN_NEXT, item);
    if (!item) return false;
    first = TVGN_CHILD;
  }
  if (!SendMessageW(control, TVM_SELECTITEM, TVGN_CARET, item)) return false;
  if (!WaitFor([&] { return IsWindowEnabled(GetDlgItem(catalogue, IDOK)) != FALSE; })) return false;
  Click(catalogue, IDOK);
  return WaitFor([&] { return !IsWindow(catalogue) || !IsWindowVisible(catalogue); });
}

// The brushes' tree of the add-object catalogue, and its own pattern brush:
// the third entry of the third group ("Copy and paint").
constexpr int kBrushTree = 1033;
constexpr std::initializer_list<int> kOwnPatternBrush = {2, 2};

// The pattern browser page of the own pattern brush: its folder list, the
// folder button and Apply.
constexpr int kPatternList = 1121;
constexpr int kFolderButton = 1128;
constexpr int kApplyPattern = 1043;

class PanelClicks : public ::testing::Test {
 protected:
  PanelClicks() : folder_(fs::temp_directory_path() / L"orvendel_panel_clicks") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(L"Forest Example.kve", folder_ / L"Forest Example.kve");
  }
  ~PanelClicks() override {
    editor_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  void SetUp() override {
    frame_ = StartOnProject(editor_, folder_ / L"Forest Example.kve");
    ASSERT_NE(frame_, nullptr);
    objects_ = WaitForPanel(frame_, kObjectsTitle);
    ASSERT_NE(objects_, nullptr);
  }
  void TearDown() override {
    if (frame_) {
      EXPECT_EQ(editor_->CloseDiscardingChanges(frame_), 0u);
    }
  }

  // Every click of the table opens what it names and leaves the frame's bars
  // and tab panel as they were.
  void ExpectEachOpensOnlyItsOwn(const std::vector<ButtonClick>& clicks) {
    for (const ButtonClick& click : clicks) {
      ASSERT_NE(click.panel, nullptr) << click.what;
      const HWND button = GetDlgItem(click.panel, click.id);
      ASSERT_NE(button, nullptr) << click.what;
      const FrameLook look = LookOf(frame_);
      EXPECT_EQ(ClickNotingWindows(*editor_, button), click.opens) << click.what;
      EXPECT_TRUE(LookOf(frame_) == look) << click.what << ": the frame's bars and tab panel changed";
    }
  }

  // The object list's choice, as a click on an object makes it.
  void ChooseObject(int index) {
    const HWND list = GetDlgItem(objects_, kObjectList);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(objects_, WM_COMMAND, MAKEWPARAM(kObjectList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    Settle(frame_);
  }

  fs::path folder_;
  ProfileValue noWelcome_{L"welcom_dlg", 0};
  // Without a help address the help button opens nothing: the test's
  // machine has no browser to start.
  ProfileValue noHelp_{L"help_url"};
  std::unique_ptr<EditorProcess> editor_;
  HWND frame_ = nullptr;
  HWND objects_ = nullptr;
};

TEST_F(PanelClicks, TheObjectListsButtonsAndItsPagesOpenOnlyTheirOwnDialogs) {
  const HWND list = GetDlgItem(objects_, kObjectList);
  ASSERT_GT(ListCount(list), 1) << "the example's first slide has objects";
  ChooseObject(0);
  ASSERT_TRUE(IsWindowVisible(GetDlgItem(objects_, 1076))) << "the object's pages have tabs";
  std::vector<ButtonClick> clicks;
  for (int tab = 1079; tab >= 1076; --tab)
    if (IsWindowVisible(GetDlgItem(objects_, tab))) clicks.push_back({"a tab of the object's pages", objects_, tab, {}});
  clicks.push_back({"help", objects_, 1080, {}});
  clicks.push_back({"down", objects_, 1032, {}});
  clicks.push_back({"up", objects_, 1031, {}});
  clicks.push_back({"add", objects_, kAddButton, {kCatalogueCaption}});
  ExpectEachOpensOnlyItsOwn(clicks);

  // The own pattern brush, whose pattern browser page holds Apply (1043).
  const int before = ListCount(list);
  Click(objects_, kAddButton);
  const HWND catalogue = editor_->WaitForWindow(kCatalogueCaption);
  ASSERT_NE(catalogue, nullptr);
  ASSERT_TRUE(ChooseCatalogueEntry(catalogue, kBrushTree, kOwnPatternBrush));
  ASSERT_TRUE(WaitFor([&] { return ListCount(list) == before + 1; })) << "the brush was added";
  Settle(frame_);
  HWND browser = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (browser = FindPanelHolding(objects_, kPatternList, kFolderButton)) != nullptr; }))
      << "the pattern browser page";
  ExpectEachOpensOnlyItsOwn({
      {"the brush's fourth tab", objects_, 1079, {}},
      {"the pattern browser's Apply", browser, kApplyPattern, {}},
      {"remove", objects_, kRemoveButton, {}},
  });
  EXPECT_EQ(ListCount(list), before) << "remove took the brush away";
}

TEST_F(PanelClicks, TheTabPanelAndTheFloatingWindowsOpenOnlyTheirOwnDialogs) {
  const HWND tabs = FindPanelHolding(frame_, 1078, 1076);
  const HWND examples = FindPanelByTitle(frame_, L"Примеры проектов");
  ASSERT_NE(examples, nullptr);
  SendDlgItemMessageW(examples, 1045, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  ExpectEachOpensOnlyItsOwn({
      {"the play list tab", tabs, 1077, {}},
      {"the timing tab", tabs, 1078, {}},
      {"the examples tab", tabs, 1076, {}},
      {"Open without a chosen example", examples, 1079, {}},
  });

  SendCommand(frame_, kCameraWindowCommand);
  const HWND camera = editor_->WaitForWindow(L"Камера");
  ASSERT_NE(camera, nullptr);
  ExpectEachOpensOnlyItsOwn({
      {"the camera's second mode", camera, 1134, {}},
      {"the camera's first mode", camera, 1135, {}},
  });

  SendCommand(frame_, kSoundWindowCommand);
  const HWND sounds = editor_->WaitForWindow(L"Звуковые эффекты");
  ASSERT_NE(sounds, nullptr);
  ExpectEachOpensOnlyItsOwn({
      {"mute", sounds, 1017, {}},
      {"sound on again", sounds, 1017, {}},
      {"add a sound", sounds, kAddButton, {kSoundLibraryCaption}},
  });
}

// The finish bar's buttons are the frame's publishing commands; the wizard's
// buttons are bound to the slide, and its add-animation button asks for one
// object, not two.
TEST_F(PanelClicks, TheFinishBarAndTheWizardStillReachTheFrameOnce) {
  ExpectEachOpensOnlyItsOwn({
      {"Set Wallpaper", FindPanelHolding(frame_, 32771, 32776), 32771, {L"Создание Quillora"}},
      {"the wizard's animation", FindPanelHolding(frame_, 1001, 1043), 1043, {kCatalogueCaption}},
      {"the wizard's background", FindPanelHolding(frame_, 1001, 1043), 1005, {kOpenCaption}},
  });
}

}  // namespace
