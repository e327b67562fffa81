// The bitmap our own desktop list view paints its icons into: 32 bits per
// pixel, bottom-up, the size of the player window, selected into a memory
// device context. The render host turns it into the icon texture.
//
// Everything the list view did not draw holds the key colour; the upload makes
// every other pixel opaque, so the key colour alone stays transparent.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>

#include "OwnListView.h"

// Red 1, green 1, blue 1: a colour no icon uses on purpose, unlike black.
inline constexpr COLORREF kIconKeyColour = RGB(1, 1, 1);

class IconBitmap {
 public:
  // A bitmap of width x height pixels in a memory context compatible with
  // `window`'s; null when any GDI object cannot be made.
  static std::unique_ptr<IconBitmap> Create(HWND window, int width, int height);

  IconBitmap(const IconBitmap&) = delete;
  IconBitmap& operator=(const IconBitmap&) = delete;
  ~IconBitmap();

  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Fills the whole bitmap with the key colour, alpha 0: the list view draws
  // only its items, never the space between them.
  void Clear();

  // Gives alpha 255 to every pixel with alpha 0 that is not the key colour,
  // in the rows of `bounds` and the columns from 0 to its right edge. Pixels
  // that the list view drew with an alpha of their own keep it.
  void MakeIconsOpaque(const IconBounds& bounds);

  // The pixels of row `row` counted from the top, as 0xAARRGGBB. Call
  // GdiFlush before reading what GDI drew.
  std::span<std::uint32_t> Row(int row) const {
    return {bits_ + static_cast<std::size_t>(height_ - 1 - row) * width_, static_cast<std::size_t>(width_)};
  }

 private:
  IconBitmap(HDC dc, HBITMAP bitmap, HGDIOBJ previous, std::uint32_t* bits, int width, int height)
      : dc_(dc), bitmap_(bitmap), previous_(previous), bits_(bits), width_(width), height_(height) {}

  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
  std::uint32_t* bits_;
  int width_;
  int height_;
};
