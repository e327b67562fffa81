/*
 * Implements the test helpers: a host window whose static children get a fixed green brush, a
 * capture of a window's client pixels, colour predicates for searching them, a one-colour icon,
 * and a thread timer that presses a button in the next modal dialog. Pixels asks the window to
 * paint itself into a memory bitmap through WM_PRINTCLIENT and keeps the result as COLORREF values
 * row by row. At, Count, MeanX and First then scan those values with a predicate such as Near or
 * Dark. AnswerNextDialog stores the button in g_answer and starts a timer whose callback polls
 * until a dialog is shown.
 */
#include "KitTestSupport.h"

#include <cstdlib>
#include <string_view>

KitHost::KitHost() : brush_(CreateSolidBrush(kStaticBackground)) {
  CreateEx(0, AfxFrameWndClass(), L"kit host", WS_POPUP | WS_VISIBLE, 0, 0, 320, 160, nullptr, nullptr);
}

KitHost::~KitHost() {
  // The window goes first, so it cannot ask for the brush after the brush is deleted.
  DestroyWindow();
  DeleteObject(brush_);
}

HBRUSH KitHost::OnCtlColor(HDC /*dc*/, CWnd* /*control*/, UINT ctlColorMessage) {
  return ctlColorMessage == WM_CTLCOLORSTATIC ? brush_ : nullptr;
}

Pixels::Pixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  width_ = client.right;
  height_ = client.bottom;
  BITMAPINFO info{};
  // A negative height makes the DIB top-down, so row 0 is the top of the client area.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  // Drawing may still be queued in GDI; flushing before the bits are read gets the finished
  // picture.
  GdiFlush();
  const auto* bgra = static_cast<const BYTE*>(bits);
  for (int i = 0; i < width_ * height_; ++i)
    rgb_.push_back(RGB(bgra[i * 4 + 2], bgra[i * 4 + 1], bgra[i * 4]));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// Row-major order: with a width of 200, (3, 2) is entry 403.
COLORREF Pixels::At(int x, int y) const { return rgb_[static_cast<size_t>(y * width_ + x)]; }

int Pixels::Count(const std::function<bool(COLORREF)>& match) const {
  int count = 0;
  for (COLORREF color : rgb_) count += match(color) ? 1 : 0;
  return count;
}

double Pixels::MeanX(const std::function<bool(COLORREF)>& match) const {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (match(At(x, y))) sum += x, ++count;
  // -1 means that no pixel matched.
  return count ? sum / count : -1;
}

POINT Pixels::First(const std::function<bool(COLORREF)>& match) const {
  POINT first{-1, -1};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (match(At(x, y))) {
        // x is the smallest matching column over all rows, while y is the first row with any
        // match, so the two may come from different pixels.
        if (first.x < 0 || x < first.x) first.x = x;
        if (first.y < 0) first.y = y;
      }
  return first;
}

std::function<bool(COLORREF)> Near(COLORREF color, int tolerance) {
  return [color, tolerance](COLORREF c) {
    // The channel bytes promote to int, so each difference may be negative before abs is taken.
    return std::abs(GetRValue(c) - GetRValue(color)) <= tolerance &&
           std::abs(GetGValue(c) - GetGValue(color)) <= tolerance &&
           std::abs(GetBValue(c) - GetBValue(color)) <= tolerance;
  };
}

std::function<bool(COLORREF)> Dark() {
  return [](COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; };
}

SolidIcon::SolidIcon(COLORREF color) {
  // Each DWORD is 0xAARRGGBB with full alpha, which lies in memory as blue, green, red, alpha.
  std::vector<DWORD> colorBits(16 * 16, 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color));
  // A 16-pixel mask row takes two bytes. Zero AND-mask bits keep every pixel of the colour image.
  std::vector<BYTE> maskBits(16 * 2, 0);  // all opaque
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = CreateBitmap(16, 16, 1, 32, colorBits.data());
  info.hbmMask = CreateBitmap(16, 16, 1, 1, maskBits.data());
  icon_ = CreateIconIndirect(&info);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

namespace {

// The button of the pending answer. A later call overwrites it, so only one answer can be pending.
UINT g_answer = IDCANCEL;

bool IsShownDialog(HWND window) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  // #32770 is the system dialog class, and hidden dialogs are passed over.
  return window && IsWindowVisible(window) && std::wstring_view(className) == L"#32770";
}

BOOL CALLBACK FindShownDialog(HWND window, LPARAM found) {
  if (!IsShownDialog(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  // FALSE stops the enumeration at the first shown dialog.
  return FALSE;
}

// Presses the answer button of this thread's (modal) dialog once it is shown:
// a loaded machine may fire the timer while the dialog is still being made,
// and a press on any other window would leave the dialog waiting. The dialog
// is found among this thread's windows, not as the active window: while other
// programs start beside the test, the foreground may be theirs.
void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, reinterpret_cast<LPARAM>(&dialog));
  // With no dialog yet, the timer stays alive and tries again 50 ms later.
  if (!dialog) return;
  // The timer is killed before posting, so a dialog is answered once.
  KillTimer(nullptr, timer);
  // Sends the same WM_COMMAND a click would: the button id with BN_CLICKED, and the button's
  // handle.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(g_answer, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, static_cast<int>(g_answer))));
}

}  // namespace

void AnswerNextDialog(UINT button) {
  g_answer = button;
  // A thread timer with no window. Its callback runs whenever this thread's message loop
  // dispatches WM_TIMER, and that includes the dialog's modal loop.
  SetTimer(nullptr, 0, 50, Answer);
}
