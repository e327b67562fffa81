#include "TrayIcon.h"

#include <shellapi.h>

#include <cwchar>

#include "BrontaluResources.h"
#include "PlayerSettings.h"
#include "PlayerUi.h"

namespace {

NOTIFYICONDATAW IconData() {
  NOTIFYICONDATAW data{};
  // The oldest form that carries a balloon; every shell since Windows 2000 takes it.
  data.cbSize = NOTIFYICONDATAW_V2_SIZE;
  data.hWnd = PlayerUi().playerWindow;
  data.uID = kTrayIconId;
  return data;
}

void CheckByPosition(HMENU menu, int position, bool checked) {
  CheckMenuItem(menu, static_cast<UINT>(position), MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

void AddTrayIcon() {
  if (PlayerUi().preview) return;
  NOTIFYICONDATAW data = IconData();
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
  data.uCallbackMessage = kTrayNotifyMessage;
  data.hIcon = LoadIconW(PlayerUi().instance, MAKEINTRESOURCEW(IDI_PLAYER));
  wcscpy_s(data.szTip, L"Kelvarin Brontalu");
  wcscpy_s(data.szInfoTitle, L"Quillora");
  wcscpy_s(data.szInfo, L"Quillora is running");
  Shell_NotifyIconW(NIM_ADD, &data);
}

void RemoveTrayIcon() {
  NOTIFYICONDATAW data = IconData();
  Shell_NotifyIconW(NIM_DELETE, &data);
}

TrayMenu::TrayMenu() : menu_(LoadMenuW(PlayerUi().instance, MAKEINTRESOURCEW(IDM_TRAY))) {
  if (!menu_) return;
  popup_ = GetSubMenu(menu_, 0);
  if (!popup_) return;
  if (HMENU positions = GetSubMenu(popup_, kPicturePositionSubmenu))
    CheckByPosition(positions, static_cast<int>(Settings().PicturePosition()), true);
  if (HMENU icons = GetSubMenu(popup_, kIconsSubmenu)) {
    const PlayerHost* host = PlayerUi().host;
    CheckByPosition(icons, 0, host && host->AreIconsVisible());
    CheckByPosition(icons, 1, Settings().IconSmoothing());
  }
}

TrayMenu::~TrayMenu() {
  if (menu_) DestroyMenu(menu_);
}

void ShowTrayMenu(LPARAM mouseMessage) {
  if (mouseMessage != WM_LBUTTONUP && mouseMessage != WM_RBUTTONUP) return;
  const TrayMenu menu;
  POINT cursor{};
  if (!menu.Popup() || !GetCursorPos(&cursor)) return;
  TrackPopupMenu(menu.Popup(), TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, PlayerUi().playerWindow, nullptr);
}
