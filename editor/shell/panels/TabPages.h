// What the tabbed panels share: a page table whose pages are chosen by icon
// buttons, the tab look drawn around the pressed button, and a repaint of
// the panel whenever another page is chosen.
#pragma once

#include <windows.h>

#include "MediaDialog.h"
#include "TabWindowMediaParam.h"
#include "core/ParamBinders.h"

class TabPages {
 public:
  explicit TabPages(MediaDialog& panel);
  TabPages(const TabPages&) = delete;
  TabPages& operator=(const TabPages&) = delete;

  // Registers page (null: a tab without a page) under tabButton (0: no
  // button). With a button, the button becomes an icon button that chooses
  // the page, takes the page's title (control 1050) as its tool tip and is
  // shown. Returns the page's index, or -1 when the button already had a
  // page (the new one took its place).
  int Add(int tabButton, HWND page, int icon);
  // Forgets every page and hides their buttons; the pages stay as they are.
  void Clear();
  // The tab look over the panel's client area.
  void Paint(HDC dc) const { tabs_.PaintTabFrame(panel_, dc); }

  TabWindowMediaParam& Param() { return tabs_; }
  const TabWindowMediaParam& Param() const { return tabs_; }

 private:
  void Repaint() { panel_.Invalidate(); }

  MediaDialog& panel_;
  TabWindowMediaParam tabs_;
  OwnedObjectList<TabPages> binders_{this};
};

// Paints the dialog's background as the system does, then the tab look.
void PaintTabPanel(CWnd& panel, const TabPages& pages);
