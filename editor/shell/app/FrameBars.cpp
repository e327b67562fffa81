/*
 * Sets up the main frame's bars: the toolbar's image list and sizes, the two dialog bars that pass
 * their resizes on to their children, and the bottom bar's three buttons with their icons.
 */
#include "FrameBars.h"

#include "mfc/App.h"
#include "mfc/DataExchange.h"

namespace {

constexpr int kImageSize = 24;
constexpr SIZE kButtonSize{31, 30};

// Icons of the effect, camera and sound buttons.
constexpr UINT kEffectIcon = 206;
constexpr UINT kCameraIcon = 234;
constexpr UINT kSoundIcon = 247;

}  // namespace

bool CToolBarHi::LoadImages(UINT toolbarId, UINT bitmapId) {
  if (!LoadToolBar(toolbarId)) return false;
  if (!images_.Create(bitmapId, kImageSize, 0, CLR_DEFAULT)) return false;
  SetImageList(&images_);
  SetSizes(kButtonSize, SIZE{kImageSize, kImageSize});
  return true;
}

void SiteDialogBar::OnSize(UINT type, int cx, int cy) {
  CDialogBar::OnSize(type, cx, cy);
  // Runs after the base class has sized the bar, so every child panel realigns to the new size.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    ::SendMessageW(child, kRealignPanelsMessage, 0, 0);
}

void DialogToolBar::OnSize(UINT type, int cx, int cy) {
  CDialogBar::OnSize(type, cx, cy);
  // Only the first child is told; it gets a restored-size WM_SIZE with its own client width and
  // height.
  const HWND top = ::GetWindow(m_hWnd, GW_CHILD);
  if (!top) return;
  RECT client{};
  ::GetClientRect(top, &client);
  ::SendMessageW(top, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void BottomButtonsBar::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, kEffectButton, effect_);
  DDX_Control(dx, kCameraButton, camera_);
  DDX_Control(dx, kSoundButton, sound_);
}

void BottomButtonsBar::BindButtons() {
  // UpdateData(false) runs DoDataExchange, which binds the three buttons; it is skipped once
  // effect_ has a window.
  if (!effect_.m_hWnd) UpdateData(false);  // bound when the bar was made
  effect_.SetIcon(kEffectIcon);
  camera_.SetIcon(kCameraIcon);
  sound_.SetIcon(kSoundIcon);
}

void BottomButtonsBar::EnableButton(UINT id, bool enable) {
  // An id with no matching control is ignored.
  if (const HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::EnableWindow(button, enable);
}
