// The list view of our own copy of the desktop view, asked in our process.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "IconPlace.h"

// The rectangle the icons occupy, in list-view client coordinates. Empty
// (left > right) when no icon is in the window.
struct IconBounds {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};

// Where parked icons go: beyond any screen, with 32-bit coordinates.
inline constexpr POINT kParkedPosition{10000, 10000};

class OwnListView {
 public:
  explicit OwnListView(HWND window) : window_(window) {}

  HWND Window() const { return window_; }
  int ItemCount() const;
  // The label, cut at kLabelUnits units; empty when the item has none.
  qn_string Label(int item) const;
  std::optional<POINT> Position(int item) const;
  void MoveItem(int item, int x, int y) const;
  // Moves an item with 32-bit coordinates.
  void SetPosition(int item, POINT position) const;
  // Puts an item far outside the window, where it is never drawn.
  void Park(int item) const { SetPosition(item, kParkedPosition); }
  // Every item's position, in item order; an item that does not answer
  // counts as parked.
  std::vector<POINT> Positions() const;
  // Draws the items into `dc` as a paint would, without touching the
  // window's update region.
  void PrintInto(HDC dc) const;
  // The height of the item's icon rectangle; 0 when it cannot be measured.
  int IconHeight(int item) const;
  std::vector<int> SelectedItems() const;
  // The height of the column-header child; 0 when it has none.
  int HeaderHeight() const;
  IconBounds Bounds() const;

 private:
  HWND window_;
};
