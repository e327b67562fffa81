#include "AdvancedOptDlg.h"

AdvancedOptDlg::AdvancedOptDlg(UINT templateId, CWnd* owner) { Create(templateId, owner); }

void AdvancedOptDlg::Invoke(int /*arg*/, MediaControl* /*source*/) { Toggle(); }

void AdvancedOptDlg::Toggle() {
  if (!m_hWnd) return;
  if (IsShown()) {
    ShowWindow(SW_HIDE);
  } else {
    ShowOnTop();
  }
}

// A window the user asks for comes in front of the frame that owns it, also
// where the system's stacking left it behind (Wine may have raised the frame
// alone while the window was hidden).
void AdvancedOptDlg::ShowOnTop() {
  ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void PlaceLowerLeftAt(HWND window, int x, int y, UINT flags) {
  if (!window) return;
  RECT frame{};
  ::GetWindowRect(window, &frame);
  ::SetWindowPos(window, nullptr, x, y - (frame.bottom - frame.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER | flags);
}

void AdvancedOptDlg::ShowWithLowerLeftAt(int x, int y) {
  PlaceLowerLeftAt(m_hWnd, x, y, SWP_NOACTIVATE);
  ShowOnTop();
}

// The window's close box and buttons act on the window itself (a modeless
// dialog's cancel hides it); the controls' own notifications reached their
// wrappers before this.
bool AdvancedOptDlg::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  return CDialog::OnCommandMessage(wParam, lParam);
}
