#include "DesktopWindows.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kHostClass[] = L"SHELLDLL_DefView";
constexpr wchar_t kListViewClass[] = L"SysListView32";

// A handle can outlive its window and be handed to a new one, so a cached
// handle is trusted only while it still names a window of its class.
bool IsWindowOfClass(HWND window, const wchar_t* className) {
  if (window == nullptr || !IsWindow(window)) return false;
  wchar_t actual[64]{};
  if (GetClassNameW(window, actual, static_cast<int>(std::size(actual))) == 0) return false;
  return std::wcscmp(actual, className) == 0;
}

HWND FindHostUnderWorkerW() {
  for (HWND worker = FindWindowExW(nullptr, nullptr, L"WorkerW", nullptr); worker != nullptr;
       worker = FindWindowExW(nullptr, worker, L"WorkerW", nullptr)) {
    if (HWND host = FindWindowExW(worker, nullptr, kHostClass, nullptr)) return host;
  }
  return nullptr;
}

HWND LookUpHost() {
  if (HWND progman = FindWindowW(L"Progman", nullptr)) {
    if (HWND host = FindWindowExW(progman, nullptr, kHostClass, nullptr)) return host;
  }
  return FindHostUnderWorkerW();
}

}  // namespace

HWND FindDesktopIconView() {
  static HWND cached = nullptr;
  if (!IsWindowOfClass(cached, kHostClass)) cached = LookUpHost();
  return cached;
}

HWND FindDesktopListView() {
  static HWND cached = nullptr;
  if (IsWindowOfClass(cached, kListViewClass)) return cached;
  const HWND host = FindDesktopIconView();
  cached = host != nullptr ? FindWindowExW(host, nullptr, kListViewClass, nullptr) : nullptr;
  return cached;
}
