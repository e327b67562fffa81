#include "AdvancedOptDlg.h"

AdvancedOptDlg::AdvancedOptDlg(UINT templateId, CWnd* owner) { Create(templateId, owner); }

void AdvancedOptDlg::Invoke(int /*arg*/, MediaControl* /*source*/) { Toggle(); }

void AdvancedOptDlg::Toggle() {
  if (m_hWnd) ShowWindow(IsShown() ? SW_HIDE : SW_SHOW);
}

void AdvancedOptDlg::ShowWithLowerLeftAt(int x, int y) {
  if (!m_hWnd) return;
  RECT frame{};
  ::GetWindowRect(m_hWnd, &frame);
  ::SetWindowPos(m_hWnd, nullptr, x, y - (frame.bottom - frame.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

// The window's close box and buttons act on the window itself (a modeless
// dialog's cancel hides it); the controls' own notifications reached their
// wrappers before this.
bool AdvancedOptDlg::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  return CDialog::OnCommandMessage(wParam, lParam);
}
