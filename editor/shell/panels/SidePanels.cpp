#include "SidePanels.h"

#include "ButtonMediaControls.h"
#include "MainFrame.h"
#include "PlayListPage.h"
#include "QN_ObjectListDlg.h"
#include "QN_SlideShow_Media.h"

namespace {

constexpr int kAddSlideIcon = 159;

void PlaceAt(CWnd& panel, int x, int y) {
  panel.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

SidePanels::SidePanels(CMainFrame& frame, QN_SlideShow_Media& root) : frame_(frame), root_(root) {
  finishBar_ = CreateFinishToolBar(&frame.RightBar());
  if (finishBar_) {
    finishBar_->PlaceInCorner();
    finishBar_->ShowWindow(SW_SHOW);
  }
  BuildLeftBar(root);
  wizard_ = CreateWizardDlg(&frame.TopBar());
  if (wizard_) {
    PlaceAt(*wizard_, 0, kTopMargin);
    wizard_->ShowWindow(SW_SHOW);
  }
  frame.SetTabPanel(tabPanel_ ? tabPanel_->m_hWnd : nullptr);
}

SidePanels::~SidePanels() {
  if (frame_.m_hWnd) frame_.SetTabPanel(nullptr);
  examples_.reset();
  playListPage_.reset();
  timingPage_.reset();
  slideListPanel_.reset();
  tabPanel_.reset();
  wizard_.reset();
  finishBar_.reset();
}

void SidePanels::BuildLeftBar(QN_SlideShow_Media& root) {
  CWnd& bar = frame_.LeftBar();
  slideListPanel_ = CreateMainLeftDlg(&bar);
  if (slideListPanel_) {
    PlaceAt(*slideListPanel_, 0, kTopMargin);
    slideListPanel_->ShowWindow(SW_SHOW);
    slideListPanel_->BindList(MainLeftDlg::kSlideList, root.SlideList());
    BindListButtons(*slideListPanel_, root.SlideList(), kAddSlideIcon);
  }
  tabPanel_ = CreateTabControlXP(&bar);
  if (!tabPanel_) return;
  AlignToParentBottom(*tabPanel_, 0);
  tabPanel_->ShowWindow(SW_SHOW);
  examples_ = CreateOpenExampleDlg(tabPanel_.get());
  if (examples_) {
    AlignToParentBottom(*examples_, 0);
    tabPanel_->AddPage(TabControlXP::kExamplesTab, kExamplesIcon, *examples_);
  }
  playListPage_ = CreatePlayListPage(tabPanel_.get(), root.PlayList());
  if (playListPage_) {
    AlignToParentBottom(*playListPage_, 0);
    tabPanel_->AddPage(TabControlXP::kPlayListTab, kPlayListIcon, *playListPage_);
  }
}

void SidePanels::EnablePanels(bool enable) {
  if (slideListPanel_) slideListPanel_->EnableListButtons(enable);
  if (wizard_) wizard_->EnableControls(enable);
  if (finishBar_) finishBar_->Enable(enable);
  if (tabPanel_) tabPanel_->EnableExtraTabs(enable);
  if (!enable) ShowStandIn();
  frame_.RefreshToolbar();
}

void SidePanels::ShowSlide(QN_SlideMedia& slide) {
  ReplaceTimingPage(slide);
  BindWizard(slide);
  ShowObjectPanel(slide);
}

// The old page goes first: the new one takes its tab.
void SidePanels::ReplaceTimingPage(QN_SlideMedia& slide) {
  timingPage_.reset();
  if (!tabPanel_) return;
  timingPage_ = CreateTimingDialog(tabPanel_.get());
  if (!timingPage_) return;
  AlignToParentBottom(*timingPage_, 0);
  timingPage_->Bind(slide);
  tabPanel_->AddPage(TabControlXP::kTimingTab, kTimingIcon, *timingPage_);
}

void SidePanels::BindWizard(QN_SlideMedia& slide) {
  if (wizard_) slide.BindMainPanel(*wizard_);
}

// Every other window of the right bar steps aside for the slide's object
// list; the publishing buttons stay, and the object list takes the height
// above them.
void SidePanels::ShowObjectPanel(QN_SlideMedia& slide) {
  CWnd& bar = frame_.RightBar();
  for (HWND child = ::GetWindow(bar.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    ::ShowWindow(child, SW_HIDE);
  slide.ShowObjectPanel(&bar);
  if (finishBar_) finishBar_->ShowWindow(SW_SHOW);
  if (QN_ObjectListDlg* panel = slide.ObjectPanel()) panel->FillParentAbove(RoomForFinishBar());
}

// The finish bar sits its margin above the bar's bottom edge; the object
// list ends the same margin above the finish bar.
int SidePanels::RoomForFinishBar() const {
  if (!finishBar_) return 0;
  RECT finish{};
  finishBar_->GetWindowRect(&finish);
  return finish.bottom - finish.top + 2 * QN_FinishToolBar::kBarMargin;
}

// The object list and the windows of a slide that is gone must not stay:
// what they changed would go to a slide outside the project and never be
// saved. The default slide, which stands in while no slide is current, takes
// their place: the wizard is bound to it (its plain light has no effect
// window), and its object list shows, holding nothing and taking nothing.
void SidePanels::ShowStandIn() {
  QN_SlideMedia& standIn = *root_.DefaultSlide();
  BindWizard(standIn);
  ShowObjectPanel(standIn);
  if (QN_ObjectListDlg* panel = standIn.ObjectPanel()) panel->EnableListControls(false);
}
