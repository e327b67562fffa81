// Dialog data exchange: CDataExchange and the DDX_ helpers that dialogs call
// from DoDataExchange. DDX_Control subclasses a dialog control with its
// wrapper object the first time; the value helpers move data between a control
// and a variable in the direction of the exchange.
#pragma once

#include <windows.h>

#include <string>

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, bool saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  // The control's window; nullptr when the dialog has no such control.
  HWND PrepareCtrl(int id) const;

  bool m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
};

void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, std::wstring& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
