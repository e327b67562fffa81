// Every page of every object kind of the add-object catalogue, in the
// editor's maximised frame on a screen of the size that ORVENDEL_SCREEN names
// (the program runs in a Wine session of its own, wine-own-screen.sh).
//
// One editor walks the catalogue as a user does: it adds each kind in turn
// through "Добавить новый объект", shows each of its pages under the tab
// buttons, and finds every visible control whole and uncovered on the screen.
// Then it clicks every button, check box and radio button of the page: no
// window but the control's own dialog (cancelled) may appear, and the click
// is at most one undo step, which Undo takes back. The step count is read
// from outside: a known step (the slide's show time) lies under the click,
// and Undo is pressed until that one goes too. The walk of the whole catalogue
// is long, so it is cut into parts by kind, each a test that ctest runs in an
// entry of its own with an editor of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EditorProcessSupport.h"
#include "ShownControls.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kUndo = 1092, kRedo = 1006, kToggleToolbar = 59392, kToggleStatusBar = 59393;
constexpr int kObjectList = 1017, kAddObject = 1015, kRemoveObject = 1016;
constexpr int kFirstTab = 1076, kLastTab = 1079;
constexpr int kShowTime = 1014;
constexpr int kMovingTree = 1030, kStationaryTree = 1031, kBrushTree = 1033;
constexpr int kCatalogueTrees[] = {kMovingTree, kStationaryTree, kBrushTree};
constexpr int kMargin = 2;
const std::wstring kObjectsTitle = L"  Анимации  ";
// More steps than this for one click is a fault in any case.
constexpr int kMostUndoPresses = 4;

// The screen the session was made with ("1024x768x24").
SIZE ExpectedScreen() {
  const char* screen = std::getenv("ORVENDEL_SCREEN");
  SIZE size{0, 0};
  if (screen) size.cx = std::strtol(screen, nullptr, 10);
  if (screen && std::strchr(screen, 'x')) size.cy = std::strtol(std::strchr(screen, 'x') + 1, nullptr, 10);
  return size;
}

// The window a control of a page may open, by the control: the colour
// buttons their colour dialog, the font button its font dialog, the picture
// buttons the file dialog, the pattern folder button the folder dialog, the
// edge buttons of the bounds page the flow's edge window.
struct OwnWindow {
  int control;
  const wchar_t* caption;
};
constexpr OwnWindow kOwnWindows[] = {
    {1093, L"Color"}, {1094, L"Color"}, {1171, L"Font"}, {1095, L"Open"}, {1128, L"Browse for Folder"},
    {1159, L"Параметры взаимодействия"}, {1008, L"Параметры взаимодействия"}, {1009, L"Параметры взаимодействия"},
    {1010, L"Параметры взаимодействия"},
};

const wchar_t* OwnWindowOf(int control) {
  for (const OwnWindow& own : kOwnWindows)
    if (own.control == control) return own.caption;
  return nullptr;
}

std::set<HWND> TopLevelWindows() {
  std::set<HWND> windows;
  EnumWindows(
      [](HWND window, LPARAM data) {
        reinterpret_cast<std::set<HWND>*>(data)->insert(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// Windows that a click brought: new visible ones, new dialogs (a modal one
// shows itself once its loop runs idle) and ones that were hidden before.
std::vector<HWND> WindowsBrought(const std::set<HWND>& before, const std::set<HWND>& shownBefore) {
  std::vector<HWND> brought;
  for (HWND window : TopLevelWindows()) {
    if (ClassOf(window) == L"tooltips_class32") continue;
    const bool isNew = !before.count(window);
    const bool shown = IsWindowVisible(window) != FALSE;
    if ((isNew && (shown || ClassOf(window) == L"#32770")) || (!isNew && shown && !shownBefore.count(window)))
      brought.push_back(window);
  }
  return brought;
}

std::set<HWND> ShownTopLevelWindows() {
  std::set<HWND> shown;
  for (HWND window : TopLevelWindows())
    if (IsWindowVisible(window)) shown.insert(window);
  return shown;
}

// A dialog is cancelled, any other window closed; true once it is gone or
// hidden.
bool Dismiss(HWND window) {
  if (ClassOf(window) == L"#32770") PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  else PostMessageW(window, WM_CLOSE, 0, 0);
  return WaitFor([window] { return !IsWindow(window) || !IsWindowVisible(window); });
}

// A catalogue entry: its tree and where it stands in the tree's order.
struct Entry {
  int tree;
  int index;
};

// A part of the walk: the kinds of one tree, in PARTS runs of about equal
// length in the tree's order, of which this is run PART (from 0).
struct CataloguePart {
  const char* name;
  int tree;
  int part;
  int parts;
};
// The brushes have the most pages each.
constexpr CataloguePart kCatalogueParts[] = {
    {"Moving", kMovingTree, 0, 1},   {"Stationary", kStationaryTree, 0, 1},
    {"Brushes1", kBrushTree, 0, 3}, {"Brushes2", kBrushTree, 1, 3},
    {"Brushes3", kBrushTree, 2, 3},
};

// The entries of the part, out of every entry of the catalogue.
std::vector<Entry> EntriesOf(const CataloguePart& part, const std::vector<Entry>& entries) {
  std::vector<Entry> tree;
  for (const Entry& entry : entries)
    if (entry.tree == part.tree) tree.push_back(entry);
  const std::size_t count = tree.size(), parts = static_cast<std::size_t>(part.parts),
                    index = static_cast<std::size_t>(part.part);
  return {tree.begin() + static_cast<std::ptrdiff_t>(count * index / parts),
          tree.begin() + static_cast<std::ptrdiff_t>(count * (index + 1) / parts)};
}

// Every tree of the catalogue is cut into parts 0 to PARTS-1, each listed once:
// no kind falls outside the walk.
TEST(CatalogueParts, CoverEveryKindOfEveryTreeOnce) {
  for (int tree : kCatalogueTrees) {
    std::vector<int> parts;
    int count = 0;
    for (const CataloguePart& part : kCatalogueParts)
      if (part.tree == tree) {
        parts.push_back(part.part);
        count = part.parts;
      }
    std::vector<int> expected(static_cast<std::size_t>(count));
    for (int part = 0; part < count; ++part) expected[static_cast<std::size_t>(part)] = part;
    std::ranges::sort(parts);
    EXPECT_EQ(parts, expected) << "tree " << tree;
    for (const CataloguePart& part : kCatalogueParts) {
      if (part.tree == tree) {
        EXPECT_EQ(part.parts, count) << part.name;
      }
    }
  }
}

// Every item of the tree, depth first.
std::vector<LRESULT> TreeItems(HWND tree) {
  std::vector<LRESULT> items;
  LRESULT item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  while (item) {
    items.push_back(item);
    LRESULT next = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, item);
    for (LRESULT up = item; !next && up; up = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, up))
      next = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, up);
    item = next;
  }
  return items;
}

// Selects the item; true when the catalogue then offers to add it.
bool SelectEntry(HWND catalogue, const Entry& entry) {
  const HWND tree = GetDlgItem(catalogue, entry.tree);
  const std::vector<LRESULT> items = TreeItems(tree);
  if (entry.index >= static_cast<int>(items.size())) return false;
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, items[static_cast<std::size_t>(entry.index)]);
  return IsWindowEnabled(GetDlgItem(catalogue, IDOK)) != FALSE;
}

class PageWalk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new fs::path(fs::temp_directory_path() / L"orvendel_page_walk");
    fs::remove_all(*folder_);
    fs::create_directories(*folder_);
    WriteSolidBitmap(Picture(), 64);
    noWelcome_ = new ProfileValue(L"welcom_dlg", 0);
    editor_ = new EditorProcess(L"");
  }
  static void TearDownTestSuite() {
    if (HWND frame = editor_->WaitForFrame()) editor_->CloseDiscardingChanges(frame);
    delete editor_;
    delete noWelcome_;
    fs::remove_all(*folder_);
    delete folder_;
  }
  void SetUp() override {
    ASSERT_TRUE(editor_->Started());
    frame_ = editor_->WaitForFrame();
    ASSERT_NE(frame_, nullptr);
    objects_ = WaitForPanel(frame_, kObjectsTitle);
    ASSERT_NE(objects_, nullptr);
    ASSERT_TRUE(WaitFor([&] { return IsZoomed(frame_) != FALSE; })) << "the frame starts maximised";
    Settle(frame_);
  }

  static fs::path Picture() { return *folder_ / L"meadow.bmp"; }
  // A click as the mouse gives it, handled in order with what is sent after
  // it; once the editor has handled it, or runs the dialog it opened.
  void Press(HWND button) const {
    SendNotifyMessageW(button, BM_CLICK, 0, 0);
    Settle(frame_);
  }
  HWND FinishBar() const { return FindPanelHolding(frame_, 32771, 32776); }
  HWND List() const { return GetDlgItem(objects_, kObjectList); }

  // The object panel stands at the top of its bar and ends the margin above
  // the publishing buttons, which end the margin above the bar's bottom.
  bool PanelFillsItsBar() const {
    const HWND finish = FinishBar();
    const RECT panel = RectInParent(objects_), buttons = RectInParent(finish);
    return finish && panel.top == kMargin && panel.bottom == buttons.top - kMargin && GapBelow(finish) == kMargin;
  }

  // Every catalogue entry that can be added, in the order of the trees.
  std::vector<Entry> CatalogueEntries() {
    std::vector<Entry> entries;
    const HWND catalogue = OpenCatalogue();
    if (!catalogue) return entries;
    for (int tree : kCatalogueTrees) {
      const int count = static_cast<int>(TreeItems(GetDlgItem(catalogue, tree)).size());
      for (int index = 0; index < count; ++index)
        if (SelectEntry(catalogue, {tree, index})) entries.push_back({tree, index});
    }
    Dismiss(catalogue);
    Settle(frame_);
    return entries;
  }

  HWND OpenCatalogue() {
    Click(objects_, kAddObject);
    return editor_->WaitForWindow(kCatalogueCaption);
  }

  // Adds the entry as a user does (a picture of their own where it asks for
  // one); the new object's name, or empty when it did not come.
  std::wstring Add(const Entry& entry) {
    const int before = ListCount(List());
    const HWND catalogue = OpenCatalogue();
    if (!catalogue || !SelectEntry(catalogue, entry)) return {};
    Click(catalogue, IDOK);
    bool added = false;
    WaitFor([&] {
      if ((added = ListCount(List()) == before + 1)) return true;
      if (editor_->FindWindowWithCaption(L"Open")) ChooseFileInDialog(*editor_, Picture().wstring());
      return false;
    });
    if (!added) return {};
    Settle(frame_);
    const auto selected = SendMessageW(List(), LB_GETCURSEL, 0, 0);
    return ListText(List(), static_cast<int>(selected));
  }

  void Remove() {
    const int before = ListCount(List());
    Click(objects_, kRemoveObject);
    WaitFor([&] { return ListCount(List()) == before - 1; });
    Settle(frame_);
  }

  // The page the tab shows, once it shows.
  HWND ShowTab(int tab) {
    Press(GetDlgItem(objects_, tab));
    for (HWND child = GetWindow(objects_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (ClassOf(child) == L"#32770" && IsWindowVisible(child)) return child;
    return nullptr;
  }

  // The known step under the clicks: the slide's show time, typed anew.
  void LayKnownStep() {
    if (!timing_) timing_ = OpenTimingPage(frame_);
    knownValue_ = knownValue_ == L"7" ? L"8" : L"7";
    Type(timing_, kShowTime, knownValue_);
    Settle(frame_);
  }
  bool KnownStepStands() const { return ItemText(timing_, kShowTime) == knownValue_; }

  // Undo until the known step goes too, then Redo it: the steps the click
  // made (more than the most when the known step never went; it is laid
  // again then). What the page shows once the click's steps are undone.
  int UndoTheClick(HWND page, HWND control, std::vector<std::wstring>& shownAfter) {
    int presses = 0;
    while (KnownStepStands() && presses <= kMostUndoPresses) {
      SendCommand(frame_, kUndo);
      ++presses;
    }
    if (IsWindow(page)) shownAfter = ShownState(page, control);
    if (KnownStepStands()) {
      LayKnownStep();
      return presses;
    }
    SendCommand(frame_, kRedo);
    return presses - 1;
  }

  static fs::path* folder_;
  static ProfileValue* noWelcome_;
  static EditorProcess* editor_;
  HWND frame_ = nullptr;
  HWND objects_ = nullptr;
  HWND timing_ = nullptr;
  std::wstring knownValue_;
};

fs::path* PageWalk::folder_ = nullptr;
ProfileValue* PageWalk::noWelcome_ = nullptr;
EditorProcess* PageWalk::editor_ = nullptr;

TEST_F(PageWalk, TheFrameIsMaximisedOnTheWholeScreen) {
  const SIZE expected = ExpectedScreen();
  ASSERT_GT(expected.cx, 0) << "run through wine-own-screen.sh, which names the screen in ORVENDEL_SCREEN";
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(frame_, MONITOR_DEFAULTTOPRIMARY), &monitor));
  EXPECT_EQ(monitor.rcMonitor.right - monitor.rcMonitor.left, expected.cx);
  EXPECT_EQ(monitor.rcMonitor.bottom - monitor.rcMonitor.top, expected.cy);
  RECT frame{}, shown{};
  GetWindowRect(frame_, &frame);
  IntersectRect(&shown, &frame, &monitor.rcWork);
  EXPECT_TRUE(EqualRect(&shown, &monitor.rcWork)) << Describe(frame_) << " covers the work area";
}

// The object panel takes the right bar's height above the publishing
// buttons whatever changes the bar: bars shown and hidden, the frame
// restored and maximised again.
TEST_F(PageWalk, TheObjectPanelFillsTheRightBarAboveThePublishingButtons) {
  struct Change {
    const char* what;
    UINT command;
    WPARAM sizeCommand;
  };
  const Change changes[] = {
      {"maximised", 0, 0},
      {"status bar hidden", kToggleStatusBar, 0},
      {"status bar shown", kToggleStatusBar, 0},
      {"toolbar hidden", kToggleToolbar, 0},
      {"toolbar shown", kToggleToolbar, 0},
      {"restored", 0, SC_RESTORE},
      {"maximised again", 0, SC_MAXIMIZE},
  };
  for (const Change& change : changes) {
    if (change.command) SendCommand(frame_, change.command);
    if (change.sizeCommand) {
      PostMessageW(frame_, WM_SYSCOMMAND, change.sizeCommand, 0);
      const bool zoomed = change.sizeCommand == SC_MAXIMIZE;
      EXPECT_TRUE(WaitFor([&] { return (IsZoomed(frame_) != FALSE) == zoomed; })) << change.what;
    }
    // The frame lays out its bars, and they their panels, before it answers.
    Settle(frame_);
    EXPECT_TRUE(PanelFillsItsBar()) << change.what << ": " << Describe(objects_) << " above " << Describe(FinishBar());
  }
}

// Every control of every page of the part's kinds is shown whole and
// uncovered; every click on a page brings no window but the control's own and
// makes at most one undo step, which Undo takes back.
class CatalogueWalk : public PageWalk, public ::testing::WithParamInterface<CataloguePart> {};

TEST_P(CatalogueWalk, EveryPageOfItsKindsIsWholeAndItsClicksDoOnlyTheirOwn) {
  const std::vector<Entry> catalogue = CatalogueEntries();
  ASSERT_GE(catalogue.size(), 25u) << "the stock catalogue's kinds";
  const std::vector<Entry> entries = EntriesOf(GetParam(), catalogue);
  ASSERT_FALSE(entries.empty()) << "the part's kinds";
  std::vector<std::wstring> cut, stray;
  for (const Entry& entry : entries) {
    const std::wstring name = Add(entry);
    if (name.empty()) {
      ADD_FAILURE() << "tree " << entry.tree << " entry " << entry.index << " was not added";
      continue;
    }
    LayKnownStep();
    for (HWND control : VisibleControls(objects_))
      if (GetParent(control) == objects_)
        for (const std::wstring& why : WhereCutOrCovered(control)) cut.push_back(name + L": " + Describe(control) + L" " + why);
    for (int tab = kFirstTab; tab <= kLastTab; ++tab) {
      if (!IsWindowVisible(GetDlgItem(objects_, tab))) continue;
      const HWND page = ShowTab(tab);
      if (!page) {
        cut.push_back(name + L": tab " + std::to_wstring(tab) + L" shows no page");
        continue;
      }
      const std::wstring where = name + L", tab " + std::to_wstring(tab - kFirstTab + 1) + L" \"" + ItemText(page, 1050) + L"\": ";
      for (HWND control : VisibleControls(page))
        for (const std::wstring& why : WhereCutOrCovered(control)) cut.push_back(where + Describe(control) + L" " + why);
      for (HWND control : VisibleControls(page)) {
        if (!IsWindow(page) || !IsWindowVisible(page)) break;
        if (!IsClickable(control) || !IsWindowVisible(control) || !IsWindowEnabled(control)) continue;
        const int id = GetDlgCtrlID(control);
        const std::wstring clicked = where + Describe(control);
        const std::vector<std::wstring> before = ShownState(page, control);
        const std::set<HWND> windows = TopLevelWindows(), shown = ShownTopLevelWindows();
        Press(control);
        const wchar_t* own = OwnWindowOf(id);
        for (HWND window : WindowsBrought(windows, shown)) {
          if (!own || WindowText(window) != own) stray.push_back(clicked + L" brought " + Describe(window));
          if (!Dismiss(window)) stray.push_back(clicked + L": " + Describe(window) + L" stayed");
        }
        Settle(frame_);
        std::vector<std::wstring> after;
        const int steps = UndoTheClick(page, control, after);
        if (steps > 1) stray.push_back(clicked + L" made " + std::to_wstring(steps) + L" undo steps");
        // Editor-only settings (the painting tools, the overlay) are no step.
        if (steps == 1 && IsWindow(page) && after != before)
          stray.push_back(clicked + L": Undo did not bring the page back");
      }
    }
    Remove();
  }
  std::wstring cutText, strayText;
  for (const std::wstring& one : cut) cutText += one + L"\n";
  for (const std::wstring& one : stray) strayText += one + L"\n";
  EXPECT_TRUE(cut.empty()) << cut.size() << " controls not shown whole:\n" << cutText;
  EXPECT_TRUE(stray.empty()) << stray.size() << " clicks did more than their own:\n" << strayText;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueWalk, ::testing::ValuesIn(kCatalogueParts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
