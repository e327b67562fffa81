/*
 * Wraps a 32-bit DIB section selected into a memory DC for the list view to paint into. Clear
 * resets it to the key colour before painting, and MakeIconsOpaque sets alpha after painting. Each
 * first calls GdiFlush so that batched GDI drawing has reached the bits.
 */
#include "IconBitmap.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000u;
constexpr std::uint32_t kKeyPixel = 0x00010101u;

}  // namespace

std::unique_ptr<IconBitmap> IconBitmap::Create(HWND window, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const HDC windowDc = GetDC(window);
  if (windowDc == nullptr) return nullptr;
  const HDC dc = CreateCompatibleDC(windowDc);
  ReleaseDC(window, windowDc);
  if (dc == nullptr) return nullptr;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // positive: bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = bitmap != nullptr ? SelectObject(dc, bitmap) : nullptr;
  // On any failure, every object made so far is freed, so a null result leaves no GDI handle
  // behind.
  if (bitmap == nullptr || bits == nullptr || previous == nullptr || previous == HGDI_ERROR) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    DeleteDC(dc);
    return nullptr;
  }
  auto made = std::unique_ptr<IconBitmap>(
      new IconBitmap(dc, bitmap, previous, static_cast<std::uint32_t*>(bits), width, height));
  made->Clear();
  return made;
}

IconBitmap::~IconBitmap() {
  // The original object is selected back first, because a bitmap still selected into a DC cannot
  // be deleted.
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void IconBitmap::Clear() {
  GdiFlush();
  std::fill(bits_, bits_ + static_cast<std::size_t>(width_) * height_, kKeyPixel);
}

void IconBitmap::MakeIconsOpaque(const IconBounds& bounds) {
  GdiFlush();
  const int firstRow = std::max<LONG>(bounds.top, 0);
  const int endRow = std::min<LONG>(bounds.bottom, height_);
  const int endColumn = std::min<LONG>(bounds.right, width_);
  for (int row = firstRow; row < endRow; ++row) {
    // Columns always start at 0; a negative right edge clamps to an empty span, and the row clamps
    // skip rows outside 0..height.
    for (std::uint32_t& pixel : Row(row).first(static_cast<std::size_t>(std::max(endColumn, 0)))) {
      if ((pixel & kAlphaMask) == 0 && pixel != kKeyPixel) pixel |= kAlphaMask;
    }
  }
}
