// CXDialogXP: the small themed dialog base. Its OK and Cancel buttons, when
// the template has them, become the kit's themed buttons with their icons.
#pragma once

#include "mfc/Dialog.h"
#include "xctrl/XButtonXP.h"

class CXDialogXP : public CDialog {
 public:
  static constexpr UINT kOkIcon = 179;
  static constexpr UINT kCancelIcon = 178;

  explicit CXDialogXP(UINT templateId = 0, CWnd* parent = nullptr, UINT okIcon = kOkIcon)
      : CDialog(templateId, parent), m_okIcon(okIcon) {}

  bool OnInitDialog() override;

 protected:
  CXButtonXP m_ok;
  CXButtonXP m_cancel;
  UINT m_okIcon;
};
