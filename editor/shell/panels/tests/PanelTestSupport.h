// A top-level window that hosts a panel and keeps the commands the panel
// passes on, and helpers that act on a dialog's controls as a user does.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "mfc/Wnd.h"

class PanelHost : public CWnd {
 public:
  PanelHost();
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;

  std::vector<WPARAM> commands;
};

class PanelTest : public ::testing::Test {
 protected:
  PanelTest();
  ~PanelTest() override;

  PanelHost host;
};

// A click on the dialog's button.
void ClickItem(HWND dialog, int id);
// The item's text.
std::wstring ItemText(HWND dialog, int id);
bool ItemVisible(HWND dialog, int id);
bool ItemEnabled(HWND dialog, int id);
// The item's window rectangle in the client coordinates of dialog.
RECT ItemRect(HWND dialog, int id);
// A spin's range, low then high.
std::pair<int, int> SpinRange(HWND dialog, int id);
