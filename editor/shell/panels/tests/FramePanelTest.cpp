// The frame's panels over the editor's own templates, in a window of the
// test: the wizard's steps and its add-animation command, and the tab panel's
// pages, extra tabs and place at its bar's bottom.
#include <memory>

#include "ButtonMediaControls.h"
#include "FrameBars.h"
#include "PanelTestSupport.h"
#include "QN_SlideMedia.h"
#include "SlideLights.h"
#include "TabControlXP.h"
#include "WizardDlg.h"

namespace {

class Wizard : public PanelTest {
 protected:
  Wizard() : wizard(CreateWizardDlg(&host)) {
    // Shown at once, so the visibility checks in each test see the wizard as the user would; a
    // null wizard is left for each test's ASSERT_TRUE to report instead of being dereferenced
    // here.
    if (wizard) wizard->ShowWindow(SW_SHOW);
  }

  // Which step pages are shown.
  std::vector<bool> Shown() const {
    // One flag per step, in step order. A missing page counts as hidden rather than being
    // dereferenced; after Start the result is {true, false, false}.
    std::vector<bool> shown;
    // Every expected vector in these tests has three entries, so they rely on kStepCount being
    // three.
    for (int step = 0; step < WizardDlg::kStepCount; ++step) {
      MediaDialog* page = wizard->StepPage(step);
      shown.push_back(page && page->IsWindowVisible());
    }
    return shown;
  }

  std::unique_ptr<WizardDlg> wizard;
};

// Before Start the effect combo already holds seven entries, the wizard is inactive and no step
// page shows.
TEST_F(Wizard, ListsTheSevenEffectsAndStartsOff) {
  ASSERT_TRUE(wizard);
  EXPECT_EQ(SendDlgItemMessageW(wizard->m_hWnd, WizardDlg::kEffectList, CB_GETCOUNT, 0, 0), 7);
  EXPECT_FALSE(wizard->IsActive());
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

// GetWindowRect gives screen coordinates for both the separator control and the page, so left
// edges compare directly and each top must be exactly kStepGap below its separator's bottom (1052
// for step 0, 1053 for step 1).
TEST_F(Wizard, StepsForwardAndBackWithItsPagesBelowTheirSeparators) {
  ASSERT_TRUE(wizard);
  wizard->Start();
  EXPECT_TRUE(wizard->IsActive());
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  RECT mark{}, page{};
  GetWindowRect(GetDlgItem(wizard->m_hWnd, 1052), &mark);
  GetWindowRect(wizard->StepPage(0)->m_hWnd, &page);
  EXPECT_EQ(page.left, mark.left);
  EXPECT_EQ(page.top, mark.bottom + WizardDlg::kStepGap);

  // The click goes to the Next button on the step page itself, not to a control of the wizard
  // dialog.
  ClickItem(wizard->StepPage(0)->m_hWnd, WizardDlg::kNextButton);
  EXPECT_EQ(wizard->CurrentStep(), 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  GetWindowRect(GetDlgItem(wizard->m_hWnd, 1053), &mark);
  GetWindowRect(wizard->StepPage(1)->m_hWnd, &page);
  EXPECT_EQ(page.left, mark.left);
  EXPECT_EQ(page.top, mark.bottom + WizardDlg::kStepGap);

  ClickItem(wizard->StepPage(1)->m_hWnd, WizardDlg::kBackButton);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  // Invoke with kNextButton moves forward as the button does: two calls take step 0 to 2, and a
  // third, past the last step, ends the wizard and hides every page.
  wizard->Invoke(WizardDlg::kNextButton, nullptr);
  wizard->Invoke(WizardDlg::kNextButton, nullptr);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  wizard->Invoke(WizardDlg::kNextButton, nullptr);
  EXPECT_FALSE(wizard->IsActive());
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(Wizard, TheLastStepsAnimationButtonEndsTheWizardAndAddsAnAnimation) {
  ASSERT_TRUE(wizard);
  wizard->Start();
  // ShowStep jumps straight to the last step, with no Next clicks.
  wizard->ShowStep(2);
  ClickItem(wizard->StepPage(2)->m_hWnd, WizardDlg::kAnimationButton);
  EXPECT_FALSE(wizard->IsActive());
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  // Asserted first, so back() is never called on an empty vector; host.commands keeps each WPARAM,
  // whose LOWORD is the control id.
  ASSERT_FALSE(host.commands.empty());
  EXPECT_EQ(LOWORD(host.commands.back()), WizardDlg::kAnimationButton) << "the frame adds the animation";
}

// Bound to the slide, the wizard's own button asks the slide's object list
// itself; the frame is not asked a second time.
TEST_F(Wizard, ItsOwnAnimationButtonAsksTheObjectListOnce) {
  // The slide's ObjectList().chooseObject is replaced by a counter that returns an empty pointer;
  // the test only counts the calls. BindMainPanel ties the wizard's own animation button to that
  // list, and the loop at the end checks that the button's id never reached the host as a command.
  ASSERT_TRUE(wizard);
  QN_SlideMedia slide(SharedRef<QN_2D_Light>(CreateDefault2DLight(L"")), kPlainLight);
  int asked = 0;
  slide.ObjectList().chooseObject = [&] {
    ++asked;
    return std::unique_ptr<QN_ABObj_Constructor>();
  };
  slide.BindMainPanel(*wizard);
  ClickItem(wizard->m_hWnd, WizardDlg::kAnimationButton);
  EXPECT_EQ(asked, 1);
  for (WPARAM command : host.commands) EXPECT_NE(LOWORD(command), WizardDlg::kAnimationButton);
}

class TabPanel : public PanelTest {
 protected:
  // Three pages from template 145 are created as children of the panel and added under the
  // examples, play list and timing tabs, in that order; the first one added is the page shown at
  // start.
  TabPanel() : panel(CreateTabControlXP(&host)) {
    for (auto& page : pages) {
      page = std::make_unique<MediaDialog>(kPageTemplate);
      page->Create(kPageTemplate, panel.get());
    }
    panel->AddPage(TabControlXP::kExamplesTab, 192, *pages[0]);
    panel->AddPage(TabControlXP::kPlayListTab, 191, *pages[1]);
    panel->AddPage(TabControlXP::kTimingTab, 190, *pages[2]);
    panel->ShowWindow(SW_SHOW);
  }

  static constexpr UINT kPageTemplate = 145;
  std::unique_ptr<TabControlXP> panel;
  std::unique_ptr<MediaDialog> pages[3];
};

TEST_F(TabPanel, ShowsThePageOfThePressedTab) {
  for (int id : {1076, 1077, 1078}) EXPECT_TRUE(ItemVisible(panel->m_hWnd, id)) << id;
  EXPECT_TRUE(pages[0]->IsWindowVisible());
  ClickItem(panel->m_hWnd, TabControlXP::kTimingTab);
  EXPECT_FALSE(pages[0]->IsWindowVisible());
  EXPECT_TRUE(pages[2]->IsWindowVisible());
}

TEST_F(TabPanel, DisablingTheExtraTabsGoesBackToTheExamples) {
  ClickItem(panel->m_hWnd, TabControlXP::kPlayListTab);
  ASSERT_TRUE(pages[1]->IsWindowVisible());
  panel->EnableExtraTabs(false);
  EXPECT_TRUE(pages[0]->IsWindowVisible());
  EXPECT_FALSE(pages[1]->IsWindowVisible());
  EXPECT_TRUE(ItemEnabled(panel->m_hWnd, 1076));
  EXPECT_FALSE(ItemEnabled(panel->m_hWnd, 1077));
  EXPECT_FALSE(ItemEnabled(panel->m_hWnd, 1078));
  panel->EnableExtraTabs(true);
  EXPECT_TRUE(ItemEnabled(panel->m_hWnd, 1078));
}

TEST_F(TabPanel, KeepsTwoPixelsAboveItsBarsBottomWhenTheBarIsResized) {
  // The realign message makes the panel lay itself out against the host, whose client rect stands
  // for the bar.
  SendMessageW(panel->m_hWnd, kRealignPanelsMessage, 0, 0);
  RECT bar{}, own{};
  GetClientRect(host.m_hWnd, &bar);
  GetWindowRect(panel->m_hWnd, &own);
  // Maps the RECT's two corners from the screen into the host's client coordinates, so the check
  // can be left == 0 and a gap of exactly kBarMargin above the bar's bottom.
  MapWindowPoints(nullptr, host.m_hWnd, reinterpret_cast<POINT*>(&own), 2);
  EXPECT_EQ(own.left, 0);
  EXPECT_EQ(bar.bottom - own.bottom, TabControlXP::kBarMargin);
}

}  // namespace
