/*
 * Moves values between a dialog's child controls and member variables; m_bSaveAndValidate picks
 * the direction, with true reading controls into variables and false writing variables into
 * controls. Text and check exchanges look the control up by id first and do nothing when the
 * dialog has no such child.
 */
#include "mfc/DataExchange.h"

#include "mfc/Wnd.h"

HWND CDataExchange::PrepareCtrl(int id) const { return ::GetDlgItem(m_pDlgWnd->m_hWnd, id); }

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (!control.m_hWnd) control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, std::wstring& value) {
  if (!dx->PrepareCtrl(id)) return;
  if (dx->m_bSaveAndValidate)
    value = dx->m_pDlgWnd->GetDlgItemText(id);
  else
    dx->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate) {
    BOOL ok = FALSE;
    // Read as a signed number; for text that is not a number ok stays FALSE and value keeps what
    // it had.
    int read = static_cast<int>(GetDlgItemInt(dx->m_pDlgWnd->m_hWnd, id, &ok, TRUE));
    if (ok) value = read;
  } else {
    SetDlgItemInt(dx->m_pDlgWnd->m_hWnd, id, static_cast<UINT>(value), TRUE);
  }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(SendMessageW(control, BM_GETCHECK, 0, 0));
  else
    SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}
