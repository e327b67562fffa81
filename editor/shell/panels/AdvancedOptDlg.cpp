#include "AdvancedOptDlg.h"

AdvancedOptDlg::AdvancedOptDlg(UINT templateId, CWnd* owner) { Create(templateId, owner); }

void AdvancedOptDlg::Invoke(int /*arg*/, MediaControl* /*source*/) { Toggle(); }

void AdvancedOptDlg::Toggle() {
  if (m_hWnd) ShowWindow(IsShown() ? SW_HIDE : SW_SHOW);
}

void PlaceLowerLeftAt(HWND window, int x, int y, UINT flags) {
  if (!window) return;
  RECT frame{};
  ::GetWindowRect(window, &frame);
  ::SetWindowPos(window, nullptr, x, y - (frame.bottom - frame.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER | flags);
}

void AdvancedOptDlg::ShowWithLowerLeftAt(int x, int y) { PlaceLowerLeftAt(m_hWnd, x, y, SWP_SHOWWINDOW); }

// The window's close box and buttons act on the window itself (a modeless
// dialog's cancel hides it); the controls' own notifications reached their
// wrappers before this.
bool AdvancedOptDlg::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  return CDialog::OnCommandMessage(wParam, lParam);
}
