/*
 * Creates the publishing bar from its template and gives its two buttons labels and icons. It
 * enables them together and keeps the bar in its parent's bottom-right corner when it is resized.
 */
#include "QN_FinishToolBar.h"

#include "FrameBars.h"

namespace {

constexpr int kSetWallpaperIcon = 166;
constexpr int kPreviewIcon = 165;

}  // namespace

std::unique_ptr<QN_FinishToolBar> CreateFinishToolBar(CWnd* parent) {
  return CreateFromTemplate<QN_FinishToolBar>(parent);
}

bool QN_FinishToolBar::OnInitDialog() {
  MediaDialog::OnInitDialog();
  SetDlgItemText(kSetWallpaper, L"Set Wallpaper");
  SetDlgItemText(kPreviewWallpaper, L"Preview Wallpaper");
  SetIconButton(kSetWallpaper, kSetWallpaperIcon, false);
  SetIconButton(kPreviewWallpaper, kPreviewIcon, false);
  return true;
}

void QN_FinishToolBar::Enable(bool enable) {
  for (int id : {kSetWallpaper, kPreviewWallpaper})
    if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, enable);
}

void QN_FinishToolBar::PlaceInCorner() {
  HWND bar = ::GetParent(m_hWnd);
  if (!bar) return;
  RECT barClient{}, own{};
  ::GetClientRect(bar, &barClient);
  GetClientRect(&own);
  // Client rects start at 0,0, so right and bottom are the sizes: a 200x400 parent and a 120x30
  // bar place the bar at 80,370.
  SetWindowPos(nullptr, barClient.right - own.right, barClient.bottom - own.bottom, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void QN_FinishToolBar::OnSize(UINT type, int cx, int cy) {
  MediaDialog::OnSize(type, cx, cy);
  PlaceInCorner();
}

LRESULT QN_FinishToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRealignPanelsMessage) return MediaDialog::WindowProc(message, wParam, lParam);
  // On the realign message the bar goes to its parent's bottom with a kBarMargin gap; the message
  // stops here.
  AlignToParentBottom(*this, kBarMargin);
  return 0;
}
