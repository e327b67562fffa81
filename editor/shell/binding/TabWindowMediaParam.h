// The tab parameter of the tabbed panels: a table of pages, each under the
// tab button whose control id is its key (0: a page without a button), and
// the page shown now. Only the current page is visible.
//
// Its invoke(index) shows page index (the tab buttons invoke it with their
// page's index) and then tells its observers, so that the panel can repaint
// its tab frame.
#pragma once

#include <windows.h>

#include <vector>

#include "core/MediaParam.h"

class CWnd;

class TabWindowMediaParam : public MediaParam {
 public:
  struct Entry {
    int key = 0;
    HWND page = nullptr;
  };

  // A key already in the table gets the new page in place of its old one
  // (shown in its place when it is current) and gives -1. Otherwise the page
  // is appended (the first one becomes current) and its index returned.
  // Pages without a key are always appended.
  int RegisterPage(int key, HWND page);
  // Hides the current page and shows page index; nothing when index is the
  // current page or the table is empty. An index out of range shows none.
  void SelectPage(int index);
  // Forgets every page; none is current. The pages stay as they are.
  void Clear();

  void Invoke(int index, MediaControl* source) override;

  int Current() const { return current_; }
  int Count() const { return static_cast<int>(entries_.size()); }
  const Entry* CurrentEntry() const;

  // Hides the dialog's tab buttons (every non-zero key).
  void HideTabButtons(CWnd& dialog) const;
  // Frames the current tab button on its left, top and right (2 pixels left
  // of it, 1 pixel right of it) and draws the line under the buttons across
  // the whole dialog.
  void PaintTabFrame(CWnd& dialog, HDC dc) const;

 private:
  int Find(int key) const;

  std::vector<Entry> entries_;
  int current_ = -1;
};
