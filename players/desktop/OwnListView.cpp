/*
 * Wraps one list-view window and keeps no state but its handle, so every answer reflects the list
 * view at the moment of the call. Each query or move is a single synchronous SendMessageW.
 * Positions, SelectedItems and Bounds loop over ItemCount using those same messages.
 */
#include "OwnListView.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

int OwnListView::ItemCount() const {
  return static_cast<int>(SendMessageW(window_, LVM_GETITEMCOUNT, 0, 0));
}

qn_string OwnListView::Label(int item) const {
  std::array<wchar_t, kLabelUnits> units{};
  LVITEMW request{};
  request.mask = LVIF_TEXT;
  request.iItem = item;
  request.pszText = units.data();
  request.cchTextMax = kLabelUnits;
  // A failed LVM_GETITEMW yields an empty label, the same as an item that has no text.
  if (!SendMessageW(window_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&request))) return {};
  // The list view may point at its own copy of the text instead of filling ours.
  const wchar_t* text = request.pszText != nullptr ? request.pszText : units.data();
  // The search stops after kLabelUnits units even when no null is found, which is what cuts a long
  // label.
  const wchar_t* end = std::find(text, text + kLabelUnits, L'\0');
  return qn_string(text, end);
}

std::optional<POINT> OwnListView::Position(int item) const {
  POINT position{};
  if (!SendMessageW(window_, LVM_GETITEMPOSITION, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&position)))
    return std::nullopt;
  return position;
}

// MAKELPARAM keeps only the low 16 bits of x and of y; SetPosition is the form that carries full
// 32-bit coordinates.
void OwnListView::MoveItem(int item, int x, int y) const {
  SendMessageW(window_, LVM_SETITEMPOSITION, static_cast<WPARAM>(item), MAKELPARAM(x, y));
}

void OwnListView::SetPosition(int item, POINT position) const {
  SendMessageW(window_, LVM_SETITEMPOSITION32, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&position));
}

std::vector<POINT> OwnListView::Positions() const {
  const int count = ItemCount();
  std::vector<POINT> positions;
  // A negative count from a failed message reserves nothing, and the loop below then runs zero
  // times.
  positions.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int item = 0; item < count; ++item) positions.push_back(Position(item).value_or(kParkedPosition));
  return positions;
}

void OwnListView::PrintInto(HDC dc) const {
  SendMessageW(window_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
}

int OwnListView::IconHeight(int item) const {
  RECT rect{};
  // LVM_GETITEMRECT reads which part of the item to measure from rect.left on input; LVIR_ICON
  // asks for the icon alone.
  rect.left = LVIR_ICON;
  if (!SendMessageW(window_, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect))) return 0;
  return static_cast<int>(rect.bottom - rect.top);
}

std::vector<int> OwnListView::SelectedItems() const {
  std::vector<int> items;
  const int count = ItemCount();
  // Starting at -1 makes LVM_GETNEXTITEM search from the first item. The loop stops at the -1 end
  // marker or once it has as many items as the list holds, whichever comes first.
  for (int item = -1; static_cast<int>(items.size()) < count;) {
    item = static_cast<int>(SendMessageW(window_, LVM_GETNEXTITEM, static_cast<WPARAM>(item), LVNI_SELECTED));
    if (item < 0) break;
    items.push_back(item);
  }
  return items;
}

int OwnListView::HeaderHeight() const {
  const HWND header = FindWindowExW(window_, nullptr, L"SysHeader32", nullptr);
  RECT rect{};
  // GetWindowRect gives screen coordinates, but only bottom minus top is used, so the origin does
  // not matter.
  if (header == nullptr || !GetWindowRect(header, &rect)) return 0;
  return static_cast<int>(rect.bottom - rect.top);
}

IconBounds OwnListView::Bounds() const {
  RECT client{};
  GetClientRect(window_, &client);
  // Starts inverted, so the bounds stay empty (left > right) when no item counts: a 0..800 by
  // 0..600 client begins as {800, 600, 0, 0}.
  IconBounds bounds{client.right, client.bottom, client.left, client.top};
  const int count = ItemCount();
  for (int item = 0; item < count; ++item) {
    RECT rect{};
    rect.left = LVIR_SELECTBOUNDS;
    if (!SendMessageW(window_, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect))) continue;
    // Items that begin right of or below the client area, such as parked ones at 10000,10000, are
    // left out.
    if (rect.left > client.right || rect.top > client.bottom) continue;
    bounds.left = std::min(bounds.left, rect.left);
    bounds.top = std::min(bounds.top, rect.top);
    bounds.right = std::max(bounds.right, rect.right);
    // Room below the icon for a label that runs over several lines.
    bounds.bottom = std::max(bounds.bottom, 2 * rect.bottom - rect.top);
  }
  return bounds;
}
