/*
 * Runs dialogs from resource templates, modal or modeless, on top of the window class. Creation
 * runs inside a CWndCreationScope for the dialog's object, while the dialog manager's own
 * procedure does only defaults. WM_INITDIALOG fills the controls through UpdateData(false), and
 * the OK button saves them back and closes only when that succeeds. m_bModal chooses how a dialog
 * ends and whether keyboard messages pass through IsDialogMessageW.
 */
#include "mfc/Dialog.h"

#include "mfc/App.h"

namespace {

// The dialog manager's procedure: everything is handled by the subclassed
// window's object, so the dialog manager only does its defaults.
INT_PTR CALLBACK FrameworkDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// With no parent the application's main window owns the dialog, so it stays above that window;
// with neither, the dialog has no owner.
HWND DialogOwner(CWnd* parent) {
  if (parent) return parent->m_hWnd;
  CWinApp* app = AfxGetApp();
  return app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
}

}  // namespace

HWND AfxCreateDialogWindow(CWnd* wnd, UINT templateId, HWND parent) {
  CWndCreationScope scope(wnd);
  return CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(templateId), parent,
                            FrameworkDialogProc, 0);
}

INT_PTR CDialog::DoModal() {
  // Set before the window exists so that EndDialog, called from OnInitDialog or OnOK, already ends
  // the modal loop instead of hiding the window.
  m_bModal = true;
  INT_PTR result = 0;
  {
    CWndCreationScope scope(this);
    result = DialogBoxParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDHelp), DialogOwner(m_pParentWnd),
                             FrameworkDialogProc, 0);
  }
  m_bModal = false;
  return result;
}

bool CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDHelp = templateId;
  m_pParentWnd = parent;
  m_bModal = false;
  return AfxCreateDialogWindow(this, templateId, DialogOwner(parent)) != nullptr;
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(INT_PTR result) {
  if (m_bModal)
    ::EndDialog(m_hWnd, result);
  else
    ShowWindow(SW_HIDE);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Default();
    return OnInitDialog() ? TRUE : FALSE;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

bool CDialog::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  UINT code = HIWORD(wParam);
  UINT id = LOWORD(wParam);
  if (code == BN_CLICKED && id == IDOK) {
    OnOK();
    return true;
  }
  if (code == BN_CLICKED && id == IDCANCEL) {
    OnCancel();
    return true;
  }
  return CWnd::OnCommandMessage(wParam, lParam);
}

bool CDialog::PreTranslateMessage(MSG* msg) {
  // Modal dialogs get keyboard navigation from the system's modal loop.
  if (m_bModal || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return false;
  return IsDialogMessageW(m_hWnd, msg) != FALSE;
}
