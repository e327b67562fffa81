/*
 * Keeps a panel's page table and tab buttons: Add registers a page and binds its button as an icon
 * button titled from the page, Clear hides buttons before emptying the table, and table changes
 * repaint the panel.
 */
#include "TabPages.h"

#include "ButtonMediaControls.h"

TabPages::TabPages(MediaDialog& panel) : panel_(panel) {
  QN_FunLightCtrl2<TabPages>::Create(binders_, &TabPages::Repaint, tabs_);
}

int TabPages::Add(int tabButton, HWND page, int icon) {
  const int index = tabs_.RegisterPage(tabButton, page);
  // With no button or a negative index, no icon button is bound.
  if (tabButton == 0 || index < 0) return index;
  IconButtonMediaCtrl* button = BindIconButton(panel_, tabButton, tabs_, index, icon);
  if (!button) return index;
  if (HWND title = page ? ::GetDlgItem(page, kPageTitleId) : nullptr) {
    wchar_t text[256] = {};
    ::GetWindowTextW(title, text, 256);
    button->SetTooltipText(text);
  }
  button->ShowWindow(SW_SHOW);
  return index;
}

void TabPages::Clear() {
  tabs_.HideTabButtons(panel_);
  tabs_.Clear();
  Repaint();
}

void PaintTabPanel(CWnd& panel, const TabPages& pages) {
  PAINTSTRUCT paint{};
  const HDC dc = ::BeginPaint(panel.m_hWnd, &paint);
  pages.Paint(dc);
  ::EndPaint(panel.m_hWnd, &paint);
}
