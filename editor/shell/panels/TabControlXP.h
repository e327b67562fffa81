// The tab panel at the bottom of the left bar: the examples, the play list
// and the timing of the current slide, each under its tab button. The play
// list and timing tabs work only while a slide is current. The panel keeps
// to the bottom of its bar when the bar is resized.
#pragma once

#include <memory>

#include "MediaDialog.h"
#include "TabPages.h"

class TabControlXP : public MediaDialog {
 public:
  static constexpr UINT kTemplate = 190;
  static constexpr int kExamplesTab = 1076;
  static constexpr int kPlayListTab = 1077;
  static constexpr int kTimingTab = 1078;
  // Pixels between the panel and its bar's bottom edge after a resize.
  static constexpr int kBarMargin = 2;

  TabControlXP() : MediaDialog(kTemplate) {}

  // The page under tabButton; a button that had a page shows the new one in
  // its place. Returns the page's index, or -1 when it replaced another.
  int AddPage(int tabButton, int icon, CWnd& page);
  // Disabling first goes back to the examples.
  void EnableExtraTabs(bool enable);
  TabWindowMediaParam& Tabs() { return tabs_.Param(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  bool OnInitDialog() override;
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override { PaintTabPanel(*this, tabs_); }

 private:
  TabPages tabs_{*this};
};

std::unique_ptr<TabControlXP> CreateTabControlXP(CWnd* parent);
