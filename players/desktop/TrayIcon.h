// The player's icon in the notification area and its popup menu. The icon
// reports mouse events to the player window with the message 1025, whose
// lParam is the mouse message; the menu's commands reach the player window as
// WM_COMMAND 40001..40015 (PlayerCommands.h).
#pragma once

#include <windows.h>

#include <string>

inline constexpr UINT kTrayNotifyMessage = WM_USER + 1;  // 1025
inline constexpr UINT kTrayIconId = 1025;

// Adds the icon with its tip and start balloon; nothing in preview mode.
void AddTrayIcon();
// Adds the icon (icon 101 of the program, tip "Kelvarin Brontalu") with a
// start balloon of this title and text, whatever the mode.
void AddTrayIconWithBalloon(const std::wstring& title, const std::wstring& text);
void RemoveTrayIcon();

// Where the two submenus whose items are checked lie in a tray menu's popup.
struct TrayMenuLayout {
  int iconsSubmenu;            // "Show desktop icons", "Icon smoothing"
  int picturePositionSubmenu;  // "Stretch", "Fit", "Fill"
};

// Menu 102 with the current choices checked; owns the loaded menu.
class TrayMenu {
 public:
  // The desktop player's menu 102.
  TrayMenu();
  // A menu loaded elsewhere (owned from now on) whose popup is laid out so.
  TrayMenu(HMENU menu, TrayMenuLayout layout);
  ~TrayMenu();
  TrayMenu(const TrayMenu&) = delete;
  TrayMenu& operator=(const TrayMenu&) = delete;

  // The menu's first popup, the one shown; null when the resource is missing.
  HMENU Popup() const { return popup_; }

 private:
  HMENU menu_ = nullptr;
  HMENU popup_ = nullptr;
};

// Positions in the desktop player's popup (the checks go by position, as the
// menu is laid out).
inline constexpr int kIconsSubmenu = 3;
inline constexpr int kPicturePositionSubmenu = 4;

// The tray callback: shows the menu at the cursor on a left or right button
// release, and ignores every other mouse message.
void ShowTrayMenu(LPARAM mouseMessage);

// Whether a tray callback's mouse message opens the menu: a left or right
// button release.
bool OpensTrayMenu(LPARAM mouseMessage);
// Shows the menu's popup at the cursor until the user chooses or dismisses
// it; the chosen command reaches the player window as WM_COMMAND.
void TrackTrayMenu(const TrayMenu& menu);
// The menu's owner: a hidden top-level window of the program, made at the
// first use (null when it cannot be made).
HWND TrayMenuOwner();
