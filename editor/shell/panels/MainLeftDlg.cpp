/*
 * Creates the slide-list panel from its template and enables or disables its remove and move
 * buttons together.
 */
#include "MainLeftDlg.h"

std::unique_ptr<MainLeftDlg> CreateMainLeftDlg(CWnd* parent) { return CreateFromTemplate<MainLeftDlg>(parent); }

void MainLeftDlg::EnableListButtons(bool enable) {
  for (int id : {kRemoveButton, kUpButton, kDownButton})
    if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, enable);
}
