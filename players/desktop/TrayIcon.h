// The player's icon in the notification area and its popup menu. The icon
// reports mouse events to the player window with the message 1025, whose
// lParam is the mouse message; the menu's commands reach the player window as
// WM_COMMAND 40001..40015 (PlayerCommands.h).
#pragma once

#include <windows.h>

inline constexpr UINT kTrayNotifyMessage = WM_USER + 1;  // 1025
inline constexpr UINT kTrayIconId = 1025;

// Adds the icon with its tip and start balloon; nothing in preview mode.
void AddTrayIcon();
void RemoveTrayIcon();

// Menu 102 with the current choices checked; owns the loaded menu.
class TrayMenu {
 public:
  TrayMenu();
  ~TrayMenu();
  TrayMenu(const TrayMenu&) = delete;
  TrayMenu& operator=(const TrayMenu&) = delete;

  // The menu's first popup, the one shown; null when the resource is missing.
  HMENU Popup() const { return popup_; }

 private:
  HMENU menu_ = nullptr;
  HMENU popup_ = nullptr;
};

// Positions in the popup (the checks go by position, as the menu is laid out).
inline constexpr int kIconsSubmenu = 3;
inline constexpr int kPicturePositionSubmenu = 4;

// The tray callback: shows the menu at the cursor on a left or right button
// release, and ignores every other mouse message.
void ShowTrayMenu(LPARAM mouseMessage);
