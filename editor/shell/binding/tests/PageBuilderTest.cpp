// The shared property pages bound to scene objects, the tab parameter that
// switches pages, the show/hide observer, placement at a parent's bottom, and
// the pattern browser over a real folder.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "BindingTestSupport.h"
#include "ButtonMediaControls.h"
#include "ControlServices.h"
#include "GifPreviewList.h"
#include "NetworkShare.h"
#include "PageBuilders.h"
#include "TabWindowMediaParam.h"
#include "WindowStateCtrls.h"
#include "objects/QN_ButterflyConstructor.h"
#include "objects/QN_StatObjConstructor.h"

namespace {

// The object-list panel as far as the builders need it: it owns the pages
// and shows the one under the pressed tab.
class TestPanel final : public PropertyPagePanel {
 public:
  // Registers the page under its tab button in tabs. The first page added becomes current and is
  // shown; later ones are hidden. Icons and buttons record the builder's arguments in call order.
  // The panel takes ownership, and the returned pointer stays valid while the panel lives.
  ObjPropSheet* AddPage(int tabButton, std::unique_ptr<ObjPropSheet> page, int icon) override {
    tabs.RegisterPage(tabButton, page->m_hWnd);
    icons.push_back(icon);
    buttons.push_back(tabButton);
    pages.push_back(std::move(page));
    return pages.back().get();
  }

  // The panel's own tab table. Builders called on the panel register their pages here even in
  // tests that also use a separate TabWindowMediaParam.
  TabWindowMediaParam tabs;
  std::vector<std::unique_ptr<ObjPropSheet>> pages;
  std::vector<int> icons, buttons;
};

class PageBuilders : public BindingTest {
 protected:
  // The panel is a second child of the same recorder window, created from its own template and
  // shown. IsWindowVisible also requires every ancestor to be visible.
  PageBuilders() {
    panel.Create(kPanelTemplate, &parent);
    panel.ShowWindow(SW_SHOW);
  }

  struct Range {
    int low, high;
  };
  // Reports the range as the spin holds it, with no reordering, unlike BuddySpinRange, which
  // orders the two ends.
  static Range SpinRange(const CWnd& page, int id) {
    int low = 0, high = 0;
    SendMessageW(::GetDlgItem(page.m_hWnd, id), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                 reinterpret_cast<LPARAM>(&high));
    return {low, high};
  }
  static Range SliderRange(const CWnd& page, int id) {
    HWND slider = ::GetDlgItem(page.m_hWnd, id);
    return {static_cast<int>(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0)),
            static_cast<int>(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0))};
  }
  static std::wstring TextOf(const CWnd& page, int id) { return page.GetDlgItemText(id); }
  // SetWindowTextW makes the edit send EN_CHANGE to its parent, so the bound control writes the
  // value as it would for typed text.
  static void TypeInto(const CWnd& page, int id, const wchar_t* text) {
    SetWindowTextW(::GetDlgItem(page.m_hWnd, id), text);
  }

  TestPanel panel;
};

// The particle page's three rows each pair an edit, a spin and a slider. The size row's spin
// reaches 10000 while its slider stops at 500.
TEST_F(PageBuilders, TheParticlePageBindsCountSizeAndSpeedWithTheirRanges) {
  QN_StatObjConstructor object;
  object.count.StoreQuietly(40);
  object.size.StoreQuietly(64);
  object.speed.StoreQuietly(50);
  ObjPropSheet* page = CreateParticleSystemPage(panel, object);
  ASSERT_NE(page, nullptr);
  // A single builder call adds exactly one page, under one tab button and one icon.
  EXPECT_EQ(panel.buttons, std::vector<int>{1076});
  EXPECT_EQ(panel.icons, std::vector<int>{194});
  EXPECT_EQ(TextOf(*page, 1050), L"Основные свойства");

  struct Row {
    int edit, spin, slider;
    Range spinRange, sliderRange;
    const wchar_t* shown;
  };
  for (const Row& row : {Row{1036, 1023, 1104, {1, 1000}, {1, 1000}, L"40"},
                         Row{1037, 1024, 1103, {1, 10000}, {1, 500}, L"64"},
                         Row{1039, 1025, 1038, {0, 100}, {0, 100}, L"50"}}) {
    EXPECT_EQ(SpinRange(*page, row.spin).low, row.spinRange.low) << row.spin;
    EXPECT_EQ(SpinRange(*page, row.spin).high, row.spinRange.high) << row.spin;
    EXPECT_EQ(SliderRange(*page, row.slider).low, row.sliderRange.low) << row.slider;
    EXPECT_EQ(SliderRange(*page, row.slider).high, row.sliderRange.high) << row.slider;
    EXPECT_EQ(TextOf(*page, row.edit), row.shown) << row.edit;
  }

  // 120 lies within the count spin's range 1..1000, so it is stored unchanged and the edit text is
  // not rewritten.
  TypeInto(*page, 1036, L"120");
  EXPECT_EQ(object.count.Value(), 120u);
  EXPECT_EQ(SendDlgItemMessageW(page->m_hWnd, 1104, TBM_GETPOS, 0, 0), 120) << "the row's slider follows";
  // Exactly one step is expected, so the StoreQuietly setup and the page build add none; only the
  // typed change counts.
  EXPECT_EQ(UndoSteps(), 1u);
}

// The 3D page's count spin ends at 100 rather than the particle page's 1000, while its size spin
// still reaches 10000.
TEST_F(PageBuilders, The3DAndStaticPagesUseTheirOwnRanges) {
  QN_ButterflyConstructor butterfly;
  ObjPropSheet* page = Create3DObjectPage(panel, butterfly);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(SpinRange(*page, 1023).high, 100);
  EXPECT_EQ(SliderRange(*page, 1104).high, 100);
  EXPECT_EQ(SpinRange(*page, 1024).high, 10000);
  TypeInto(*page, 1037, L"77");
  EXPECT_EQ(butterfly.size.Value(), 77u);

  QN_StatObjConstructor statue;
  // The static page lacks the count edit but still binds size and speed.
  ObjPropSheet* staticPage = CreateStaticObjectPage(panel, statue);
  ASSERT_NE(staticPage, nullptr);
  EXPECT_EQ(::GetDlgItem(staticPage->m_hWnd, 1036), nullptr) << "static objects have no count";
  EXPECT_EQ(SliderRange(*staticPage, 1103).high, 500);
  TypeInto(*staticPage, 1039, L"80");
  EXPECT_EQ(statue.speed.Value(), 80u);
  // Both builders register under the same tab button. In panel.tabs, the second RegisterPage
  // therefore replaces the first page in place and returns -1, while buttons records the id twice.
  EXPECT_EQ(panel.buttons, (std::vector<int>{1076, 1076}));
}

TEST_F(PageBuilders, TheColourPageBindsColourTransparencyAndBlending) {
  QN_StatObjConstructor object;
  ObjPropSheet* page = CreateColorPage(kColorPageTemplate, panel, object);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(panel.buttons, std::vector<int>{1077});
  EXPECT_EQ(panel.icons, std::vector<int>{209});
  // FromHandlePermanent gives null for a window without a permanent MFC wrapper, and dynamic_cast
  // gives null for a wrapper of another type, so either fails the check.
  EXPECT_NE(dynamic_cast<ColorMediaCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(page->m_hWnd, 1039))), nullptr);
  auto* button = dynamic_cast<IconButtonMediaCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(page->m_hWnd, 1093)));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetIconSide(), CXButtonXP::IconSide::Left);
  EXPECT_EQ(SpinRange(*page, 1025).high, 100);

  HWND blend = ::GetDlgItem(page->m_hWnd, 1072);
  ASSERT_EQ(SendMessageW(blend, CB_GETCOUNT, 0, 0), 2);
  wchar_t item[16] = {};
  SendMessageW(blend, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
  EXPECT_STREQ(item, L"Overlay");
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent to the page by hand.
  SendMessageW(blend, CB_SETCURSEL, 1, 0);
  SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(1072, CBN_SELCHANGE), reinterpret_cast<LPARAM>(blend));
  EXPECT_EQ(object.blendMode.Value(), QN_BaseSpriteProp::kBlendOverlay);

  // 100 is the top of the transparency range, and the row's slider follows it.
  TypeInto(*page, 1066, L"100");
  EXPECT_EQ(object.transparency.Value(), 100u);
  EXPECT_EQ(SendDlgItemMessageW(page->m_hWnd, 1065, TBM_GETPOS, 0, 0), 100);
}

TEST_F(PageBuilders, TheBoundsPageEditsTheMovementRectangle) {
  QN_StatObjConstructor object;
  object.pixelRegion.top.StoreQuietly(5);
  ObjPropSheet* page = CreateBoundsPage(1078, panel, object);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(panel.buttons, std::vector<int>{1078});
  EXPECT_EQ(panel.icons, std::vector<int>{195});
  EXPECT_EQ(TextOf(*page, 1089), L"5");
  for (int spin = 1024; spin <= 1027; ++spin) EXPECT_EQ(SpinRange(*page, spin).high, 10000) << spin;

  struct Edge {
    int edit;
    MediaParamT<int>& value;
  };
  MediaRectangle& bounds = object.pixelRegion;
  // typed is incremented before each use, so the four edges get 101, 102, 103 and 104 in the order
  // listed.
  int typed = 100;
  for (const Edge& edge : {Edge{1089, bounds.top}, {1068, bounds.bottom}, {1069, bounds.left}, {1070, bounds.right}}) {
    TypeInto(*page, edge.edit, std::to_wstring(++typed).c_str());
    EXPECT_EQ(edge.value.Value(), typed) << edge.edit;
  }
}

// A separate tab table is used here. The builders also register the same pages in panel.tabs,
// where the particle page is the current one.
TEST_F(PageBuilders, TheTabParameterShowsOnlyTheCurrentPage) {
  TabWindowMediaParam tabs;
  // With an empty table, SelectPage returns at once, and current stays -1.
  tabs.SelectPage(0);
  EXPECT_EQ(tabs.Current(), -1) << "no pages: nothing to select";

  QN_StatObjConstructor object;
  ObjPropSheet* main = CreateParticleSystemPage(panel, object);
  ObjPropSheet* colour = CreateColorPage(kColorPageTemplate, panel, object);
  // The first registration returns index 0 and makes it current, so the main page is shown.
  EXPECT_EQ(tabs.RegisterPage(1076, main->m_hWnd), 0);
  EXPECT_EQ(tabs.Current(), 0);
  // The second page is appended at index 1 and hidden because it is not current.
  EXPECT_EQ(tabs.RegisterPage(1077, colour->m_hWnd), 1);
  EXPECT_TRUE(IsWindowVisible(main->m_hWnd));
  EXPECT_FALSE(IsWindowVisible(colour->m_hWnd));

  // Invoke selects index 1 and then notifies observers. Nothing observes this table, so only the
  // page switch is visible.
  tabs.Invoke(1, nullptr);
  EXPECT_EQ(tabs.Current(), 1);
  EXPECT_FALSE(IsWindowVisible(main->m_hWnd));
  EXPECT_TRUE(IsWindowVisible(colour->m_hWnd));

  // Entry 1 is current, so the colour window is hidden and the main window, now under key 1077, is
  // shown.
  EXPECT_EQ(tabs.RegisterPage(1077, main->m_hWnd), -1) << "the same key takes the new page in place";
  EXPECT_TRUE(IsWindowVisible(main->m_hWnd));
  EXPECT_FALSE(IsWindowVisible(colour->m_hWnd));

  // current becomes 5, which names no entry. The window that was current is hidden and none is
  // shown.
  tabs.SelectPage(5);
  EXPECT_FALSE(IsWindowVisible(main->m_hWnd)) << "an index out of range shows no page";
}

TEST_F(PageBuilders, TabButtonsOfThePanelSwitchPages) {
  QN_StatObjConstructor object;
  ObjPropSheet* main = CreateParticleSystemPage(panel, object);
  ObjPropSheet* colour = CreateColorPage(kColorPageTemplate, panel, object);
  // The two tab buttons invoke panel.tabs with page indexes 0 and 1.
  BindIconButton(panel, 1076, panel.tabs, 0, 194);
  BindIconButton(panel, 1077, panel.tabs, 1, 209);
  SendMessageW(::GetDlgItem(panel.m_hWnd, 1077), BM_CLICK, 0, 0);
  EXPECT_EQ(panel.tabs.Current(), 1);
  EXPECT_TRUE(IsWindowVisible(colour->m_hWnd));
  EXPECT_FALSE(IsWindowVisible(main->m_hWnd));
  // Switching tabs is not an edit, so it adds no undo step.
  EXPECT_EQ(UndoSteps(), 0u);

  // Only buttons whose ids are keys in the table are hidden. Button 1078 has no page, so it stays
  // visible.
  panel.tabs.HideTabButtons(panel);
  EXPECT_FALSE(IsWindowVisible(::GetDlgItem(panel.m_hWnd, 1076)));
  EXPECT_TRUE(IsWindowVisible(::GetDlgItem(panel.m_hWnd, 1078))) << "no page registered under it";
}

TEST_F(PageBuilders, HideShowShowsTheCurrentValuesWindowsOnly) {
  MediaParamT<int> kind{0};
  HideShowCtrl control;
  control.AddControl(0, Item(kUintEdit));
  control.AddControl(1, Item(kIntEdit));
  control.AddControl(2, Item(kTextEdit));
  BindControl(kind, control);
  struct Case {
    int value;
    std::array<bool, 3> shown;
  };
  // Value 0 shows only the unsigned edit and value 2 only the text edit. Value 7 has no list, so
  // all three windows are hidden.
  for (const Case& c : {Case{0, {true, false, false}}, {2, {false, false, true}}, {7, {false, false, false}}}) {
    kind.SetValue(c.value, nullptr);
    EXPECT_EQ(IsWindowVisible(Item(kUintEdit)) != FALSE, c.shown[0]) << c.value;
    EXPECT_EQ(IsWindowVisible(Item(kIntEdit)) != FALSE, c.shown[1]) << c.value;
    EXPECT_EQ(IsWindowVisible(Item(kTextEdit)) != FALSE, c.shown[2]) << c.value;
  }
}

TEST_F(PageBuilders, AlignToParentBottomKeepsTheMarginAndTopsAnEmptyParent) {
  RECT parentClient{}, own{}, placed{};
  AlignToParentBottom(panel, 2);
  GetClientRect(parent.m_hWnd, &parentClient);
  GetClientRect(panel.m_hWnd, &own);
  GetWindowRect(panel.m_hWnd, &placed);
  MapWindowPoints(nullptr, parent.m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 0);
  // The expected top subtracts the panel's client height and the margin of 2 from the parent's
  // client bottom.
  EXPECT_EQ(placed.top, parentClient.bottom - own.bottom - 2);

  // The parent is given zero height and a frameless popup style. SWP_FRAMECHANGED applies the new
  // style, so its client area becomes empty.
  SetWindowPos(parent.m_hWnd, nullptr, 0, 0, 200, 0, SWP_NOZORDER | SWP_NOMOVE);
  SetWindowLongPtrW(parent.m_hWnd, GWL_STYLE, WS_POPUP | WS_VISIBLE);
  SetWindowPos(parent.m_hWnd, nullptr, 0, 0, 200, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_FRAMECHANGED);
  AlignToParentBottom(panel, 2);
  GetWindowRect(panel.m_hWnd, &placed);
  MapWindowPoints(nullptr, parent.m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 0);
  // With no room, the panel is placed at 0 rather than at a negative top.
  EXPECT_EQ(placed.top, 0);
}

class PatternBrowser : public BindingTest {
 protected:
  // Makes a per-process temporary folder holding two .gif files and one text file, and redirects
  // the profile entry for the browser's folder to remembered.
  PatternBrowser() {
    std::filesystem::create_directories(folder);
    for (const wchar_t* name : {L"a.gif", L"b.gif", L"notes.txt"}) std::ofstream(folder / name) << "x";
    // Only the browser's profile entry is answered and stored. Every other entry reads empty and
    // is not written.
    services.readProfile = [this](const std::wstring& entry) { return entry == L"pattern_browser" ? remembered : L""; };
    services.writeProfile = [this](const std::wstring& entry, const std::wstring& value) {
      if (entry == L"pattern_browser") remembered = value;
    };
  }
  ~PatternBrowser() override {
    TheControlServices() = saved;
    std::filesystem::remove_all(folder);
  }

  // The process id in the name keeps concurrently running test processes out of each other's
  // folders.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (L"orvendel_patterns_" + std::to_wstring(GetCurrentProcessId()));
  // remembered starts as the test folder, so a new browser lists it. It can be initialised from
  // folder because folder is declared first.
  std::wstring remembered = folder.wstring();
  // saved is copied during member initialisation, before the constructor body replaces the hooks,
  // so the destructor restores the services as they were.
  const ControlServices saved = TheControlServices();
  ControlServices& services = TheControlServices();
};

TEST_F(PatternBrowser, ListsTheRememberedFoldersGifsAndAppliesTheChosenOne) {
  QN_ImageFileLink pattern;
  GifPreviewList browser;
  browser.Attach(&pattern);
  // Only .gif names are listed. The order is not fixed, so the list is sorted before comparing.
  std::vector<std::wstring> files = browser.Files();
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::wstring>{L"a.gif", L"b.gif"}));

  dialog.BindGifList(kList, browser);
  ASSERT_EQ(SendMessageW(Item(kList), LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(Item(kList), LB_GETCURSEL, 0, 0), LB_ERR);

  // With no selection in the list, invoking with 1 applies nothing.
  browser.Invoke(1, nullptr);
  EXPECT_TRUE(pattern.Key().name.empty()) << "nothing chosen, nothing applied";
  // Choose selects index 1 and sends LBN_SELCHANGE. The browser's selected name then joins the
  // folder with a backslash when the next invoke applies it.
  Choose(kList, 1, LB_SETCURSEL, LBN_SELCHANGE);
  browser.Invoke(1, nullptr);
  EXPECT_EQ(pattern.Key().name, browser.Folder() + L"\\" + browser.selected);
}

// The page's apply button is the user's edit of the pattern: one undo step,
// which brings the pattern before back.
TEST_F(PatternBrowser, ApplyingThroughItsButtonIsOneUndoStep) {
  QN_ImageFileLink pattern;
  GifPreviewList browser;
  browser.Attach(&pattern);
  dialog.BindGifList(kList, browser);
  // The icon button invokes the browser with 1, which is the apply action.
  ASSERT_NE(BindIconButton(dialog, kIconButton, browser, 1, 0), nullptr);
  Choose(kList, 0, LB_SETCURSEL, LBN_SELCHANGE);
  const std::size_t before = UndoSteps();

  Click(kIconButton);
  ASSERT_EQ(pattern.Key().name, browser.Folder() + L"\\" + browser.selected);
  EXPECT_EQ(UndoSteps(), before + 1);

  // Undoing the single step brings back the empty name the pattern had before.
  UndoLastStep();
  EXPECT_TRUE(pattern.Key().name.empty());
}

TEST_F(PatternBrowser, AnotherFolderIsRememberedAndACancelledChoiceChangesNothing) {
  GifPreviewList browser;
  // Attaching no pattern still allows browsing and listing.
  browser.Attach(nullptr);
  dialog.BindGifList(kList, browser);
  const std::filesystem::path empty = folder / L"empty";
  std::filesystem::create_directories(empty);

  // An empty result from the folder dialog stands for a cancelled choice, so the old folder and
  // its two files stay.
  services.browseForFolder = [] { return std::wstring(); };
  browser.Invoke(0, nullptr);
  EXPECT_EQ(browser.Files().size(), 2u);

  // Picking the empty folder empties the listing and the list box, and the profile stores the new
  // folder.
  services.browseForFolder = [&] { return empty.wstring(); };
  browser.Invoke(0, nullptr);
  EXPECT_TRUE(browser.Files().empty());
  EXPECT_EQ(remembered, empty.wstring());
  EXPECT_EQ(SendMessageW(Item(kList), LB_GETCOUNT, 0, 0), 0);
}

// A folder that the user picked is listed whatever form its name takes: a
// network share, or the long form of a local folder, is as much their choice
// as a plain local path, and stays remembered.
TEST_F(PatternBrowser, AFolderThatIsNoPlainLocalPathIsListedAndRemembered) {
  const NetworkShare share(L"patterns", {L"a.gif", L"b.gif", L"notes.txt"});
  // The long-path form of the test folder is always tried. The share's name is added only when
  // NetworkShare provides one.
  std::vector<std::wstring> forms = {L"\\\\?\\" + folder.wstring()};
  if (share.Name()) forms.push_back(*share.Name());
  // Printing the forms shows in the log which folder forms ran.
  std::cout << "folders listed: " << testing::PrintToString(forms) << "\n";
  for (const std::wstring& picked : forms) {
    // SCOPED_TRACE tags each failure with the folder form that caused it.
    SCOPED_TRACE(testing::PrintToString(picked));
    services.browseForFolder = [&] { return picked; };
    GifPreviewList browser;
    browser.Attach(nullptr);
    dialog.BindGifList(kList, browser);
    browser.Invoke(0, nullptr);
    std::vector<std::wstring> files = browser.Files();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::wstring>{L"a.gif", L"b.gif"}));
    EXPECT_EQ(SendMessageW(Item(kList), LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(remembered, picked);
  }
}

// Without a remembered folder, or with one that is gone, the browser lists
// nothing, even with pictures at the root of the current drive, and the
// profile keeps what it had.
TEST_F(PatternBrowser, WithoutItsFolderListsNothing) {
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  const std::filesystem::path root = std::filesystem::path(current).root_path();
  // A .gif at the root of the current drive tests that the browser does not fall back to the root
  // or current directory.
  const std::filesystem::path probe = root / (L"orvendel_root_" + std::to_wstring(GetCurrentProcessId()) + L".gif");
  std::ofstream(probe) << "x";
  ASSERT_TRUE(std::filesystem::exists(probe));
  // Two cases are tried: no remembered folder, and a remembered folder that does not exist.
  for (const std::wstring& stored : {std::wstring(), (folder / L"gone").wstring()}) {
    SCOPED_TRACE(testing::PrintToString(stored));
    remembered = stored;
    QN_ImageFileLink pattern;
    GifPreviewList browser;
    browser.Attach(&pattern);
    dialog.BindGifList(kList, browser);
    EXPECT_TRUE(browser.Files().empty());
    EXPECT_EQ(SendMessageW(Item(kList), LB_GETCOUNT, 0, 0), 0);
    // Nothing is written back, so the profile keeps the stored value.
    EXPECT_EQ(remembered, stored);
    browser.Invoke(1, nullptr);
    EXPECT_TRUE(pattern.Key().name.empty());
  }
  std::filesystem::remove(probe);
}

}  // namespace

namespace {

TEST_F(PageBuilders, TheTabFrameOutlinesTheCurrentButtonAndRunsUnderTheButtons) {
  QN_StatObjConstructor object;
  CreateParticleSystemPage(panel, object);
  CreateColorPage(kColorPageTemplate, panel, object);
  // Index 1 is the colour page, registered under button 1077, so the frame outlines that button.
  panel.tabs.SelectPage(1);

  RECT client{};
  panel.GetClientRect(&client);
  HDC screen = GetDC(nullptr);
  // Painting into a white memory bitmap makes the pixel checks independent of what is on the
  // screen.
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, client.right, client.bottom);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old = SelectObject(dc, canvas);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  panel.tabs.PaintTabFrame(panel, dc);

  RECT tab{};
  GetWindowRect(::GetDlgItem(panel.m_hWnd, 1077), &tab);
  MapWindowPoints(nullptr, panel.m_hWnd, reinterpret_cast<POINT*>(&tab), 2);
  const COLORREF white = RGB(255, 255, 255);
  // middle lies between the left and right ends of the outline, where the line under the buttons
  // is left open.
  const int middle = (tab.left + tab.right) / 2;
  EXPECT_NE(GetPixel(dc, tab.left - 2, (tab.top + tab.bottom) / 2), white) << "left side";
  EXPECT_NE(GetPixel(dc, tab.right + 1, (tab.top + tab.bottom) / 2), white) << "right side";
  EXPECT_NE(GetPixel(dc, middle, tab.top - 1), white) << "top";
  EXPECT_NE(GetPixel(dc, 0, tab.bottom), white) << "the line starts at the left edge";
  EXPECT_NE(GetPixel(dc, client.right - 2, tab.bottom), white) << "and runs across the panel";
  // The outline reaches the bottom only at tab.left - 2 and tab.right + 1, so the bottom row under
  // the current tab stays white.
  EXPECT_EQ(GetPixel(dc, middle, tab.bottom), white) << "open under the current tab";
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
}

}  // namespace
