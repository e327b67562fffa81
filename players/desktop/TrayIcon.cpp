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
  AddTrayIconWithBalloon(L"Quillora", L"Quillora is running");
}

void AddTrayIconWithBalloon(const std::wstring& title, const std::wstring& text) {
  NOTIFYICONDATAW data = IconData();
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
  data.uCallbackMessage = kTrayNotifyMessage;
  data.hIcon = LoadIconW(PlayerUi().instance, MAKEINTRESOURCEW(IDI_PLAYER));
  wcscpy_s(data.szTip, L"Kelvarin Brontalu");
  // Cut to the structure's fields rather than refused: the texts come from
  // the program's resources.
  wcsncpy_s(data.szInfoTitle, title.c_str(), _TRUNCATE);
  wcsncpy_s(data.szInfo, text.c_str(), _TRUNCATE);
  Shell_NotifyIconW(NIM_ADD, &data);
}

void RemoveTrayIcon() {
  NOTIFYICONDATAW data = IconData();
  Shell_NotifyIconW(NIM_DELETE, &data);
}

TrayMenu::TrayMenu()
    : TrayMenu(LoadMenuW(PlayerUi().instance, MAKEINTRESOURCEW(IDM_TRAY)),
               TrayMenuLayout{kIconsSubmenu, kPicturePositionSubmenu}) {}

TrayMenu::TrayMenu(HMENU menu, TrayMenuLayout layout) : menu_(menu) {
  if (!menu_) return;
  popup_ = GetSubMenu(menu_, 0);
  if (!popup_) return;
  if (HMENU positions = GetSubMenu(popup_, layout.picturePositionSubmenu))
    CheckByPosition(positions, static_cast<int>(Settings().PicturePosition()), true);
  if (HMENU icons = GetSubMenu(popup_, layout.iconsSubmenu)) {
    const PlayerHost* host = PlayerUi().host;
    CheckByPosition(icons, 0, host && host->AreIconsVisible());
    CheckByPosition(icons, 1, Settings().IconSmoothing());
  }
}

TrayMenu::~TrayMenu() {
  if (menu_) DestroyMenu(menu_);
}

void ShowTrayMenu(LPARAM mouseMessage) {
  if (!OpensTrayMenu(mouseMessage)) return;
  TrackTrayMenu(TrayMenu());
}

bool OpensTrayMenu(LPARAM mouseMessage) { return mouseMessage == WM_LBUTTONUP || mouseMessage == WM_RBUTTONUP; }

HWND TrayMenuOwner() {
  static const HWND owner = [] {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"BrontaluTrayMenuOwner";
    RegisterClassExW(&windowClass);
    return CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           instance, nullptr);
  }();
  return owner;
}

// A menu opened from the notification area closes on a click elsewhere only
// while its owner is the foreground window, which the player window, a child
// in the shell's view, can never be: the owner is a hidden top-level window,
// and the chosen command goes on to the player window. The message posted
// after the menu lets the owner's queue move on, so that the next opening
// works too.
void TrackTrayMenu(const TrayMenu& menu) {
  POINT cursor{};
  const HWND owner = TrayMenuOwner();
  if (!menu.Popup() || !owner || !GetCursorPos(&cursor)) return;
  SetForegroundWindow(owner);
  const UINT command = static_cast<UINT>(TrackPopupMenu(menu.Popup(), TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                        cursor.x, cursor.y, 0, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  if (command != 0) PostMessageW(PlayerUi().playerWindow, WM_COMMAND, command, 0);
}
