/*
 * Creates the left bar's tab panel with its tab buttons hidden and puts pages under them. It
 * disables the play-list and timing tabs together and keeps the panel at its parent's bottom on
 * the realign message.
 */
#include "TabControlXP.h"

#include "FrameBars.h"

std::unique_ptr<TabControlXP> CreateTabControlXP(CWnd* parent) { return CreateFromTemplate<TabControlXP>(parent); }

bool TabControlXP::OnInitDialog() {
  MediaDialog::OnInitDialog();
  for (int tab : {kExamplesTab, kPlayListTab, kTimingTab})
    if (HWND button = ::GetDlgItem(m_hWnd, tab)) ::ShowWindow(button, SW_HIDE);
  return true;
}

int TabControlXP::AddPage(int tabButton, int icon, CWnd& page) { return tabs_.Add(tabButton, page.m_hWnd, icon); }

void TabControlXP::EnableExtraTabs(bool enable) {
  if (!enable) {
    // Page 0 is the examples page because the side panels add it first; the redraw shows the new
    // selection.
    tabs_.Param().SelectPage(0);
    Invalidate();
  }
  for (int tab : {kPlayListTab, kTimingTab})
    if (HWND button = ::GetDlgItem(m_hWnd, tab)) ::EnableWindow(button, enable);
}

// The tabs and the pages handle their own commands; none is the frame's.
bool TabControlXP::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // The three tab ids are consecutive, 1076 to 1078, so this range holds only the tab buttons.
  if (id >= kExamplesTab && id <= kTimingTab) {
    Invalidate();
    return true;
  }
  return CDialog::OnCommandMessage(wParam, lParam);
}

LRESULT TabControlXP::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Other messages go to MediaDialog; the realign message is consumed here.
  if (message != kRealignPanelsMessage) return MediaDialog::WindowProc(message, wParam, lParam);
  AlignToParentBottom(*this, kBarMargin);
  return 0;
}
