/*
 * Keeps a table of page windows keyed by tab-button control ids, with one current index, and keeps
 * the windows' visibility in step with it. RegisterPage, SelectPage and Invoke hide the window
 * that leaves the current slot and show the one that enters it. Invoke is what the tab buttons
 * call: it selects the page and then notifies observers so the panel can repaint. HideTabButtons
 * and PaintTabFrame look the buttons up in the dialog by those keys. Clear drops the table and
 * leaves every window as it is.
 */
#include "TabWindowMediaParam.h"

#include <array>

#include "mfc/Wnd.h"

namespace {

// A null page handle is skipped, so a null page can be registered or selected without any window
// call.
void Show(HWND page, bool shown) {
  if (page) ShowWindow(page, shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

int TabWindowMediaParam::Find(int key) const {
  // Key 0 marks a page without a button and never matches, so such pages are always appended and
  // never replaced in place.
  if (key == 0) return -1;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].key == key) return static_cast<int>(i);
  return -1;
}

int TabWindowMediaParam::RegisterPage(int key, HWND page) {
  const int existing = Find(key);
  if (existing >= 0) {
    Entry& entry = entries_[static_cast<std::size_t>(existing)];
    // The new window takes over the old one's visibility. If entry 1 is current, the old window is
    // hidden and the new one shown. If it is not current, the new window is hidden.
    const bool current = existing == current_;
    if (current) Show(entry.page, false);
    entry.page = page;
    Show(page, current);
    return -1;
  }
  entries_.push_back({key, page});
  // The first append moves current from -1 to 0, so that page is shown. Later appends are hidden:
  // with current 0, the second page lands at index 1.
  if (current_ < 0) current_ = 0;
  Show(page, Count() - 1 == current_);
  return Count() - 1;
}

void TabWindowMediaParam::SelectPage(int index) {
  if (index == current_ || entries_.empty()) return;
  if (const Entry* old = CurrentEntry()) Show(old->page, false);
  current_ = index;
  if (const Entry* now = CurrentEntry()) Show(now->page, true);
}

void TabWindowMediaParam::Clear() {
  entries_.clear();
  current_ = -1;
}

void TabWindowMediaParam::Invoke(int index, MediaControl* source) {
  SelectPage(index);
  NotifyObservers(source);
}

const TabWindowMediaParam::Entry* TabWindowMediaParam::CurrentEntry() const {
  // current_ can point outside the table after SelectPage with a bad index, and then no entry is
  // current.
  return current_ >= 0 && current_ < Count() ? &entries_[static_cast<std::size_t>(current_)] : nullptr;
}

void TabWindowMediaParam::HideTabButtons(CWnd& dialog) const {
  for (const Entry& entry : entries_)
    if (entry.key != 0)
      if (HWND button = ::GetDlgItem(dialog.m_hWnd, entry.key)) ::ShowWindow(button, SW_HIDE);
}

void TabWindowMediaParam::PaintTabFrame(CWnd& dialog, HDC dc) const {
  const Entry* entry = CurrentEntry();
  // No frame is drawn when there is no current page, the current page has no button, or the dialog
  // has no child with that id.
  HWND button = entry && entry->key ? ::GetDlgItem(dialog.m_hWnd, entry->key) : nullptr;
  if (!button) return;
  RECT tab{};
  ::GetWindowRect(button, &tab);
  ::MapWindowPoints(nullptr, dialog.m_hWnd, reinterpret_cast<POINT*>(&tab), 2);
  RECT client{};
  dialog.GetClientRect(&client);
  // Example: a button with left 10, right 50, top 4 and bottom 24 gives left 8, top 3 and bottom
  // 24. The line runs along y 24 to x 8, up to (8,4), bevels to (9,3), runs across to (50,3),
  // bevels to (51,4), drops to (51,24) and continues to the client's right edge.
  const LONG left = tab.left - 2, right = tab.right, top = tab.top - 1, bottom = tab.bottom;
  // Bevelled upper corners make the eight points.
  const std::array<POINT, 8> outline{{{client.left, bottom},
                                      {left, bottom},
                                      {left, top + 1},
                                      {left + 1, top},
                                      {right, top},
                                      {right + 1, top + 1},
                                      {right + 1, bottom},
                                      {client.right, bottom}}};
  const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
  const HGDIOBJ old = SelectObject(dc, pen);
  Polyline(dc, outline.data(), static_cast<int>(outline.size()));
  // The old object is put back before the pen is deleted, because GDI must not delete a pen that
  // is still selected into a DC.
  SelectObject(dc, old);
  DeleteObject(pen);
}
