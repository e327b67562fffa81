#include "MainLeftDlg.h"

std::unique_ptr<MainLeftDlg> CreateMainLeftDlg(CWnd* parent) { return CreateFromTemplate<MainLeftDlg>(parent); }

void MainLeftDlg::EnableListButtons(bool enable) {
  for (int id : {kRemoveButton, kUpButton, kDownButton})
    if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, enable);
}

void MainLeftDlg::OnSize(UINT type, int cx, int cy) {
  MediaDialog::OnSize(type, cx, cy);
  if (attached_.empty() || !::IsWindow(attached_.back())) return;
  RECT own{};
  ::GetClientRect(attached_.back(), &own);
  ::SetWindowPos(attached_.back(), nullptr, 0, cy - own.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
