#include "RegionalIcons.h"

#include <commctrl.h>

#include "RemoteListView.h"

namespace {

// The list view belongs to the shell's process: a hung shell must not hang
// the player with it.
void SetRegionalStyle(HWND listView, bool on) {
  SendToShell(listView, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_REGIONAL, on ? LVS_EX_REGIONAL : 0);
}

}  // namespace

HWND SiblingIconListView(HWND playerWindow) {
  const HWND parent = playerWindow != nullptr ? GetParent(playerWindow) : nullptr;
  return parent != nullptr ? FindWindowExW(parent, nullptr, L"SysListView32", nullptr) : nullptr;
}

bool ShowIconsOverPlayer(HWND playerWindow) {
  const HWND listView = SiblingIconListView(playerWindow);
  if (listView == nullptr) return false;
  SetRegionalStyle(listView, true);
  SetWindowPos(playerWindow, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

void RestoreShellIcons(HWND playerWindow) {
  if (const HWND listView = SiblingIconListView(playerWindow)) SetRegionalStyle(listView, false);
}
