// Window hand-over: the handed-over windows are subclassed so that the message
// hook sees their messages first and the layer can follow size and activation,
// whatever window procedure the program gave them (the editor's render window
// has DefWindowProc).
#include <algorithm>
#include <utility>
#include <vector>

#include "State.h"

namespace dxut {
namespace {

// The original procedure lives on the window itself: if someone subclasses the
// window after us, we cannot take our procedure out of the chain, and it must
// still find where to pass messages on after a shutdown.
constexpr wchar_t kOriginalProcProperty[] = L"DXUT.OriginalWndProc";

WNDPROC OriginalProc(HWND window) {
  return reinterpret_cast<WNDPROC>(GetPropW(window, kOriginalProcProperty));
}

LPDXUTCALLBACKMSGPROC HookFor(HWND window) {
  return Locked([&](Session& s) {
    const bool handedOver = window == s.windows.focus || window == s.windows.windowed;
    return handedOver ? s.callbacks.msgProc : nullptr;
  });
}

void Observe(HWND window, UINT message, WPARAM wParam) {
  Locked([&](Session& s) {
    if (window != s.windows.focus && window != s.windows.windowed) return;
    if (message == WM_ACTIVATEAPP) s.active = wParam != 0;
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED && window == s.windows.windowed) {
      s.objects.sizeCheckPending = true;
    }
  });
}

LRESULT CALLBACK FrameworkWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool IsOurs(HWND window) {
  return GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&FrameworkWndProc);
}

void Restore(HWND window, bool destroying) {
  const WNDPROC original = OriginalProc(window);
  if (!original || (!destroying && !IsOurs(window))) return;
  if (IsOurs(window)) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
  RemovePropW(window, kOriginalProcProperty);
}

void Forget(HWND window) {
  Locked([&](Session& s) { std::erase(s.windows.subclassed, window); });
}

LRESULT CALLBACK FrameworkWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC original = OriginalProc(window);
  if (const LPDXUTCALLBACKMSGPROC hook = HookFor(window)) {
    bool noFurtherProcessing = false;
    const LRESULT result = hook(window, message, wParam, lParam, &noFurtherProcessing);
    if (noFurtherProcessing) return result;
  }
  Observe(window, message, wParam);
  if (message == WM_NCDESTROY) {
    Restore(window, true);
    Forget(window);
  }
  return original ? CallWindowProcW(original, window, message, wParam, lParam)
                  : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void SubclassWindow(HWND window) {
  if (!OriginalProc(window)) {
    const LONG_PTR original = GetWindowLongPtrW(window, GWLP_WNDPROC);
    SetPropW(window, kOriginalProcProperty, reinterpret_cast<HANDLE>(original));
    // Fails for a window of another process; the window then stays as it is.
    if (!SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWndProc))) {
      RemovePropW(window, kOriginalProcProperty);
      return;
    }
  }
  Locked([&](Session& s) {
    if (std::ranges::find(s.windows.subclassed, window) == s.windows.subclassed.end()) {
      s.windows.subclassed.push_back(window);
    }
  });
}

void UnsubclassWindows() {
  const std::vector<HWND> windows =
      Locked([](Session& s) { return std::exchange(s.windows.subclassed, {}); });
  for (HWND window : windows) {
    if (IsWindow(window)) Restore(window, false);
  }
}

}  // namespace dxut

using namespace dxut;

HRESULT DXUTSetWindow(HWND hWndFocus, HWND hWndDeviceFullScreen, HWND hWndDeviceWindowed, bool handleMessages) {
  if (!IsWindow(hWndFocus) || !IsWindow(hWndDeviceWindowed)) return E_INVALIDARG;
  EnsureInitialized();
  UnsubclassWindows();
  Locked([&](Session& s) {
    s.windows.focus = hWndFocus;
    s.windows.fullScreen = hWndDeviceFullScreen;
    s.windows.windowed = hWndDeviceWindowed;
  });
  if (handleMessages) {
    SubclassWindow(hWndFocus);
    if (hWndDeviceWindowed != hWndFocus) SubclassWindow(hWndDeviceWindowed);
  }
  return S_OK;
}
