// The panels of the main frame's bars, built for one scene root and deleted
// with it: in the left bar the slide list and the tab panel (examples, play
// list, timing of the current slide), in the top bar the wizard, in the
// right bar the publishing buttons beside the current slide's object list.
#pragma once

#include <memory>

#include "MainLeftDlg.h"
#include "OpenExampleDlg.h"
#include "QN_FinishToolBar.h"
#include "TabControlXP.h"
#include "TimingDialog.h"
#include "WizardDlg.h"

class CMainFrame;
class QN_SlideMedia;
class QN_SlideShow_Media;

class SidePanels {
 public:
  // Icons of the tab buttons.
  static constexpr int kExamplesIcon = 192;
  static constexpr int kPlayListIcon = 191;
  static constexpr int kTimingIcon = 190;
  // The slide list and the object list sit this far below their bar's top.
  static constexpr int kTopMargin = 2;

  SidePanels(CMainFrame& frame, QN_SlideShow_Media& root);
  ~SidePanels();
  SidePanels(const SidePanels&) = delete;
  SidePanels& operator=(const SidePanels&) = delete;

  // The controls that need a current slide; then the toolbar's states.
  // Without a slide the default slide stands in: the right bar shows its
  // empty object list, disabled.
  void EnablePanels(bool enable);
  // The slide became current: a timing page of its own, the wizard bound to
  // it, its object list in the right bar.
  void ShowSlide(QN_SlideMedia& slide);
  void BindWizard(QN_SlideMedia& slide);

  WizardDlg* Wizard() const { return wizard_.get(); }
  TabControlXP* TabPanel() const { return tabPanel_.get(); }
  MainLeftDlg* SlideListPanel() const { return slideListPanel_.get(); }
  TimingDialog* TimingPage() const { return timingPage_.get(); }

 private:
  void BuildLeftBar(QN_SlideShow_Media& root);
  void ReplaceTimingPage(QN_SlideMedia& slide);
  void ShowObjectPanel(QN_SlideMedia& slide);
  int RoomForFinishBar() const;
  void ShowStandIn();

  CMainFrame& frame_;
  QN_SlideShow_Media& root_;
  // Deleted in the reverse order: the pages first, the finish bar last.
  std::unique_ptr<QN_FinishToolBar> finishBar_;
  std::unique_ptr<WizardDlg> wizard_;
  std::unique_ptr<TabControlXP> tabPanel_;
  std::unique_ptr<MainLeftDlg> slideListPanel_;
  std::unique_ptr<TimingDialog> timingPage_;
  std::unique_ptr<MediaDialog> playListPage_;
  std::unique_ptr<OpenExampleDlg> examples_;
};
