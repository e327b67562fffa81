// A stand-in for a page of the object-list panel: a top-level window, shown
// or hidden, that the wrappers test with IsWindowVisible.
#pragma once

#include <windows.h>

class PageWindow {
 public:
  explicit PageWindow(bool shown = true)
      : window_(CreateWindowExW(0, L"STATIC", L"", WS_POPUP | (shown ? WS_VISIBLE : 0), 0, 0, 8, 8, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  ~PageWindow() { DestroyWindow(window_); }
  PageWindow(const PageWindow&) = delete;
  PageWindow& operator=(const PageWindow&) = delete;
  HWND Get() const { return window_; }

 private:
  HWND window_;
};
