// Command routing (view, document, frame, application) and the update passes
// that enable and check toolbar buttons, menu items and dialog-bar buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestApp.h"

namespace {

// The key with Ctrl held, as the application's loop meets it; true when it
// was an accelerator.
bool PressWithControl(HWND frame, WPARAM key) {
  MSG message{frame, WM_KEYDOWN, key, 0, 0, {0, 0}};
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  const bool translated = theApp.PreTranslateMessage(&message);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  return translated;
}

void PressKey(HWND control, WORD key) {
  SendMessageW(control, WM_KEYDOWN, key, 1);
  SendMessageW(control, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

// A click of the left mouse button at the point of the window.
void ClickAt(HWND window, POINT point) {
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

class CommandTest : public testing::Test {
 protected:
  void SetUp() override {
    frame_ = &MainFrame();
    CommandLog().clear();
    frame_->checkedEnabled = true;
    frame_->checkedState = 1;
  }
  bool ButtonEnabled(UINT id) const { return frame_->toolBar.SendMessage(TB_ISBUTTONENABLED, id) != 0; }
  bool ButtonChecked(UINT id) const { return frame_->toolBar.SendMessage(TB_ISBUTTONCHECKED, id) != 0; }
  HWND BarButton(int id) const { return GetDlgItem(frame_->sideBar.m_hWnd, id); }
  POINT ToolbarButtonCentre(UINT id) const {
    RECT rect{};
    frame_->toolBar.SendMessage(TB_GETRECT, id, reinterpret_cast<LPARAM>(&rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

  TestFrame* frame_ = nullptr;
};

TEST_F(CommandTest, TheFirstTargetOnTheRouteTakesTheCommand) {
  const struct {
    UINT id;
    const char* expected;
  } cases[] = {
      {ID_ROUTE_ALL, "view 500"},
      {ID_ROUTE_DOCUMENT, "document 501"},
      {ID_ROUTE_FRAME, "frame 502"},
      {ID_ROUTE_APP, "app 503"},
  };
  for (const auto& c : cases) {
    CommandLog().clear();
    frame_->SendMessage(WM_COMMAND, c.id, 0);
    EXPECT_EQ(CommandLog(), std::vector<std::string>{c.expected}) << c.id;
  }
  CommandLog().clear();
  frame_->SendMessage(WM_COMMAND, ID_ROUTE_NOBODY, 0);
  EXPECT_TRUE(CommandLog().empty());
}

TEST_F(CommandTest, AcceleratorsAndDialogBarButtonsReachTheFrame) {
  SendMessageW(BarButton(IDC_BAR_HANDLED), BM_CLICK, 0, 0);
  EXPECT_EQ(CommandLog(), std::vector<std::string>{"frame 310"});

  EXPECT_TRUE(PressWithControl(frame_->m_hWnd, 'N'));  // the frame's accelerator for New
}

// A list's or a combo box's selection change has the accelerator's code (1)
// and a static's click the button's (0); they come from a control, so they
// are notifications, whatever command their control's id names. Commands
// come from a menu or an accelerator (no control) or a button's click.
TEST_F(CommandTest, OnlyMenusAcceleratorsAndButtonClicksAreCommands) {
  const HWND list = BarButton(ID_ROUTE_FRAME);
  const HWND combo = BarButton(ID_ROUTE_APP);
  const HWND label = BarButton(ID_ROUTE_DOCUMENT);
  ASSERT_TRUE(list && combo && label);
  frame_->toolBar.OnUpdateCmdUI(frame_, true);
  for (const wchar_t* item : {L"one", L"two", L"three"}) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  // A selection change is checked to have happened, so that its
  // notification was sent.
  struct Selection {
    HWND control = nullptr;
    UINT query = 0;
    LRESULT Now() const { return control ? SendMessageW(control, query, 0, 0) : 0; }
  };
  const struct {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;
    Selection changed;
  } cases[] = {
      {"the list's selection change", [&] { PressKey(list, VK_DOWN); }, {}, {list, LB_GETCURSEL}},
      {"the combo box's selection change", [&] { PressKey(combo, VK_DOWN); }, {}, {combo, CB_GETCURSEL}},
      {"the label's click", [&] { ClickAt(label, {2, 2}); }, {}, {}},
      {"the accelerator", [&] { EXPECT_TRUE(PressWithControl(frame_->m_hWnd, 'R')); }, {"frame 502"}, {}},
      {"the menu item", [&] { frame_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ROUTE_FRAME, 0), 0); }, {"frame 502"}, {}},
      {"the bar button's click", [&] { SendMessageW(BarButton(IDC_BAR_HANDLED), BM_CLICK, 0, 0); }, {"frame 310"}, {}},
      {"the toolbar button's click", [&] { ClickAt(frame_->toolBar.m_hWnd, ToolbarButtonCentre(ID_TEST_CHECKED)); },
       {"frame 300"}, {}},
  };
  for (const auto& c : cases) {
    const LRESULT before = c.changed.Now();
    CommandLog().clear();
    c.act();
    EXPECT_EQ(CommandLog(), c.expected) << c.what;
    if (c.changed.control) {
      EXPECT_NE(c.changed.Now(), before) << c.what << ": the selection changed";
    }
  }
}

// However a command comes (sent or posted, from a menu, an accelerator or a
// button that still shows an old state), its rule decides at that moment;
// items and buttons keep the state they show.
TEST_F(CommandTest, ACommandItsRuleDisablesDoesNothingHoweverItComes) {
  frame_->toolBar.OnUpdateCmdUI(frame_, true);
  ASSERT_TRUE(ButtonEnabled(ID_TEST_CHECKED));
  frame_->checkedEnabled = false;
  const struct {
    const char* how;
    WPARAM wParam;
    LPARAM lParam;
  } arrivals[] = {
      {"menu", MAKEWPARAM(ID_TEST_CHECKED, 0), 0},
      {"accelerator", MAKEWPARAM(ID_TEST_CHECKED, 1), 0},
      {"toolbar button", MAKEWPARAM(ID_TEST_CHECKED, BN_CLICKED), reinterpret_cast<LPARAM>(frame_->toolBar.m_hWnd)},
  };
  for (const auto& arrival : arrivals) {
    CommandLog().clear();
    frame_->SendMessage(WM_COMMAND, arrival.wParam, arrival.lParam);
    PostMessageW(frame_->m_hWnd, WM_COMMAND, arrival.wParam, arrival.lParam);
    MSG msg{};
    while (PeekMessageW(&msg, frame_->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_TRUE(CommandLog().empty()) << arrival.how;
  }
  EXPECT_TRUE(ButtonEnabled(ID_TEST_CHECKED)) << "the button keeps the state it shows";

  frame_->checkedEnabled = true;
  CommandLog().clear();
  frame_->SendMessage(WM_COMMAND, ID_TEST_CHECKED, 0);
  EXPECT_EQ(CommandLog(), std::vector<std::string>{"frame 300"});
}

TEST_F(CommandTest, ToolbarPassEnablesHandledButtonsAndDisablesTheRest) {
  frame_->checkedEnabled = false;
  frame_->checkedState = 0;
  frame_->toolBar.OnUpdateCmdUI(frame_, true);
  EXPECT_TRUE(ButtonEnabled(ID_FILE_NEW));  // the application's command
  EXPECT_FALSE(ButtonEnabled(ID_TEST_CHECKED));
  EXPECT_FALSE(ButtonChecked(ID_TEST_CHECKED));
  EXPECT_FALSE(ButtonEnabled(ID_TEST_UNHANDLED));

  frame_->checkedEnabled = true;
  frame_->checkedState = 1;
  frame_->UpdateControlBars();
  EXPECT_TRUE(ButtonEnabled(ID_TEST_CHECKED));
  EXPECT_TRUE(ButtonChecked(ID_TEST_CHECKED));
  EXPECT_FALSE(ButtonEnabled(ID_TEST_UNHANDLED));
}

TEST_F(CommandTest, WithoutDisablingUnknownCommandsKeepTheirState) {
  frame_->toolBar.SendMessage(TB_ENABLEBUTTON, ID_TEST_UNHANDLED, TRUE);
  frame_->toolBar.OnUpdateCmdUI(frame_, false);
  EXPECT_TRUE(ButtonEnabled(ID_TEST_UNHANDLED));
}

TEST_F(CommandTest, MenuItemsAreUpdatedWhenTheirMenuDropsDown) {
  HMENU view = GetSubMenu(frame_->GetMenu(), 1);
  frame_->checkedState = 1;
  frame_->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), MAKELPARAM(1, FALSE));
  EXPECT_TRUE(GetMenuState(view, ID_TEST_CHECKED, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(view, ID_TEST_CHECKED, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(view, ID_TEST_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(view, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);

  frame_->checkedState = 0;
  frame_->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), MAKELPARAM(1, FALSE));
  EXPECT_FALSE(GetMenuState(view, ID_TEST_CHECKED, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(CommandTest, DialogBarPassDisablesButtonsWithoutHandler) {
  frame_->sideBar.OnUpdateCmdUI(frame_, true);
  EXPECT_TRUE(IsWindowEnabled(BarButton(IDC_BAR_HANDLED)));
  EXPECT_FALSE(IsWindowEnabled(BarButton(IDC_BAR_UNHANDLED)));
  EnableWindow(BarButton(IDC_BAR_UNHANDLED), TRUE);
}

TEST_F(CommandTest, ToolbarTipIsTheTextAfterTheNewline) {
  NMTTDISPINFOW info{};
  info.hdr.hwndFrom = nullptr;
  info.hdr.idFrom = ID_TEST_CHECKED;
  info.hdr.code = TTN_GETDISPINFOW;
  frame_->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ(info.lpszText, L"Checked tip");
}

TEST_F(CommandTest, StatusBarShowsPromptsAndKeyIndicators) {
  CStatusBar& status = frame_->statusBar;
  EXPECT_EQ(status.GetCount(), 4);
  EXPECT_EQ(status.GetPaneText(0), L"Waiting");  // the program's idle message
  frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_NEW, MF_STRING), 0);
  EXPECT_EQ(status.GetPaneText(0), L"Create a new document");
  frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(status.GetPaneText(0), L"Waiting");

  BYTE keys[256] = {};
  GetKeyboardState(keys);
  for (BYTE toggled : {BYTE{1}, BYTE{0}}) {
    keys[VK_CAPITAL] = toggled;
    SetKeyboardState(keys);
    frame_->UpdateControlBars();
    EXPECT_EQ(status.GetPaneText(status.CommandToIndex(ID_INDICATOR_CAPS)), toggled ? L"CAP" : L"");
  }
}

TEST_F(CommandTest, ViewCommandsToggleTheirBar) {
  frame_->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
  EXPECT_FALSE(frame_->statusBar.IsWindowVisible());
  frame_->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
  EXPECT_TRUE(frame_->statusBar.IsWindowVisible());
}

TEST_F(CommandTest, TheFrameUsesItsOwnCopyOfTheFrameworkClass) {
  wchar_t name[64] = {};
  GetClassNameW(frame_->m_hWnd, name, 64);
  EXPECT_STREQ(name, L"FrameworkTestWnd_class");
  EXPECT_EQ(FindWindowW(L"FrameworkTestWnd_class", nullptr), frame_->m_hWnd);
}

}  // namespace
