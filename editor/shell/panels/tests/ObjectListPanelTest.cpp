// The object list's page host over the editor's own templates: pages under
// their tab buttons, placed below the tabs, chosen by the buttons, removed
// with their tabs; the help button and its address.
#include <memory>

#include "ButtonMediaControls.h"
#include "ControlServices.h"
#include "PageBuilders.h"
#include "PanelTestSupport.h"
#include "QN_ObjectListDlg.h"
#include "objects/QN_StatObjConstructor.h"

namespace {

class ObjectListPanel : public PanelTest {
 protected:
  // The object list dialog is built over the host and shown, so item visibility reflects the
  // dialog's own state; a null panel is left for each test's ASSERT_TRUE.
  ObjectListPanel() : panel(CreateObjectListDlg(&host)) {
    if (panel) panel->ShowWindow(SW_SHOW);
  }

  HWND Panel() const { return panel->m_hWnd; }
  // Pages of the particle object under tabs 1076 and 1077.
  std::pair<ObjPropSheet*, ObjPropSheet*> AddTwoPages() {
    // Both builders add to the panel and take `object` for their values; the tests count on the
    // first page landing under tab 1076 and the second under 1077.
    return {CreateParticleSystemPage(*panel, object), CreateColorPage(206, *panel, object)};
  }

  std::unique_ptr<QN_ObjectListDlg> panel;
  QN_StatObjConstructor object;
};

// With no pages, the list and its buttons show, while all five tab buttons stay hidden.
TEST_F(ObjectListPanel, ShowsItsListAndButtonsWithTabsAndHelpHidden) {
  ASSERT_TRUE(panel);
  EXPECT_EQ(ItemText(Panel(), 1050), L"  Анимации  ");
  for (int id : {1017, 1015, 1016, 1031, 1032}) EXPECT_TRUE(ItemVisible(Panel(), id)) << id;
  for (int id : {1076, 1077, 1078, 1079, 1080}) EXPECT_FALSE(ItemVisible(Panel(), id)) << id;
}

TEST_F(ObjectListPanel, PlacesPagesBelowTheFirstTabAndShowsThePageOfThePressedTab) {
  ASSERT_TRUE(panel);
  auto [main, colour] = AddTwoPages();
  ASSERT_TRUE(main && colour);
  EXPECT_EQ(panel->PageCount(), 2);
  EXPECT_TRUE(ItemVisible(Panel(), 1076));
  EXPECT_TRUE(ItemVisible(Panel(), 1077));
  EXPECT_FALSE(ItemVisible(Panel(), 1078));
  RECT page{};
  GetWindowRect(main->m_hWnd, &page);
  MapWindowPoints(nullptr, Panel(), reinterpret_cast<POINT*>(&page), 2);
  EXPECT_EQ(page.left, 0);
  // The page is flush with the panel's left edge and starts kPageGap below the first tab's bottom.
  EXPECT_EQ(page.top, ItemRect(Panel(), 1076).bottom + QN_ObjectListDlg::kPageGap);
  EXPECT_TRUE(main->IsWindowVisible());
  EXPECT_FALSE(colour->IsWindowVisible());

  ClickItem(Panel(), 1077);
  EXPECT_EQ(panel->CurrentPage(), 1);
  EXPECT_FALSE(main->IsWindowVisible());
  EXPECT_TRUE(colour->IsWindowVisible());

  // FromHandlePermanent yields an object only if MFC attached one to the handle, and dynamic_cast
  // yields null unless that object is a CXButtonXP, so the assert covers both cases.
  auto* tab = dynamic_cast<CXButtonXP*>(CWnd::FromHandlePermanent(GetDlgItem(Panel(), 1076)));
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetTooltipText(), L"Основные свойства");
}

TEST_F(ObjectListPanel, RemovingThePagesHidesThemWithTheirTabsAndDeletesThemAtTheNextRemoval) {
  ASSERT_TRUE(panel);
  auto [main, colour] = AddTwoPages();
  ASSERT_TRUE(main && colour);
  const HWND oldMain = main->m_hWnd;
  // RemoveAllPages leaves no current page (-1) and hides the pages and their tabs, but the old
  // page's window still exists until the next removal.
  panel->RemoveAllPages();
  EXPECT_EQ(panel->PageCount(), 0);
  EXPECT_EQ(panel->CurrentPage(), -1);
  EXPECT_FALSE(IsWindowVisible(oldMain));
  for (int id : {1076, 1077}) EXPECT_FALSE(ItemVisible(Panel(), id)) << id;

  ObjPropSheet* again = CreateParticleSystemPage(*panel, object);
  ASSERT_NE(again, nullptr);
  // A page added after a removal becomes page 0, is current and shows.
  EXPECT_TRUE(again->IsWindowVisible());
  EXPECT_EQ(panel->CurrentPage(), 0);
  panel->RemoveAllPages();
  // The second removal destroys the window that the first one only hid.
  EXPECT_FALSE(IsWindow(oldMain));
}

// The panel stands where it was put and reaches down to the room its bar
// keeps below it, and again once the bar was resized.
TEST_F(ObjectListPanel, ReachesDownToTheRoomItsBarKeepsBelowWheneverTheBarIsResized) {
  ASSERT_TRUE(panel);
  // A top of 2 and a room of 80 below; gapBelow also checks that the top never moves.
  constexpr int kTop = 2, kRoomBelow = 80;
  panel->SetWindowPos(nullptr, 0, kTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const auto gapBelow = [&] {
    RECT bar{}, own{};
    GetClientRect(host.m_hWnd, &bar);
    GetWindowRect(Panel(), &own);
    MapWindowPoints(nullptr, host.m_hWnd, reinterpret_cast<POINT*>(&own), 2);
    EXPECT_EQ(own.top, kTop);
    return bar.bottom - own.bottom;
  };
  panel->FillParentAbove(kRoomBelow);
  EXPECT_EQ(gapBelow(), kRoomBelow);
  // Resizes the host to 900 and then 500 high. After each realign message the gap below must still
  // be 80, so the panel's height follows the bar.
  for (int height : {900, 500}) {
    host.SetWindowPos(nullptr, 0, 0, 800, height, SWP_NOMOVE | SWP_NOZORDER);
    SendMessageW(Panel(), kRealignPanelsMessage, 0, 0);
    EXPECT_EQ(gapBelow(), kRoomBelow) << height;
  }
}

TEST_F(ObjectListPanel, HelpOpensTheProfileAddressWithTheTopicUntilThePagesGo) {
  ASSERT_TRUE(panel);
  ControlServices& services = TheControlServices();
  const auto readProfile = services.readProfile;
  // The fake profile answers only help_url. It is swapped in around SetHelpTopic alone and
  // restored straight after, so HelpAddress must hold what was composed at that call: the profile
  // value with &topic= and the topic appended.
  services.readProfile = [](const std::wstring& entry) {
    return entry == L"help_url" ? std::wstring(L"http://help.example/?p=7") : std::wstring();
  };
  panel->SetHelpTopic(L"fire");
  services.readProfile = readProfile;
  EXPECT_EQ(panel->HelpAddress(), L"http://help.example/?p=7&topic=fire");
  EXPECT_TRUE(ItemVisible(Panel(), QN_ObjectListDlg::kHelpButton));
  // Removing the pages also hides the help button that the topic showed.
  panel->RemoveAllPages();
  EXPECT_FALSE(ItemVisible(Panel(), QN_ObjectListDlg::kHelpButton));
}

}  // namespace
