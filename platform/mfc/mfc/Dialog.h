// CDialog: modal (DoModal, the system's own modal loop) and modeless (Create)
// dialogs from a dialog template resource of the program. The dialog window
// is subclassed by its object before its first message, so OnInitDialog,
// OnOK, OnCancel and every CWnd handler work on it; controls bound with
// DDX_Control in DoDataExchange are subclassed by their wrappers during
// OnInitDialog (UpdateData(false)).
#pragma once

#include "mfc/DataExchange.h"
#include "mfc/Wnd.h"

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr)
      : m_nIDHelp(templateId), m_pParentWnd(parent) {}

  // Runs the dialog modally; returns the value given to EndDialog, or -1 when
  // the dialog could not be created.
  virtual INT_PTR DoModal();
  // Creates the dialog modeless; it lives until DestroyWindow.
  bool Create(UINT templateId, CWnd* parent = nullptr);

  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Ends a modal dialog with result; hides a modeless one.
  void EndDialog(INT_PTR result);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;
  bool PreTranslateMessage(MSG* msg) override;

  bool IsModal() const { return m_bModal; }

  UINT m_nIDHelp;  // the template id

 protected:
  CWnd* m_pParentWnd;

 private:
  bool m_bModal = false;
};

// Creates a modeless dialog window from template templateId for wnd (which
// becomes its permanent object). Shared by dialogs and dialog bars.
HWND AfxCreateDialogWindow(CWnd* wnd, UINT templateId, HWND parent);
