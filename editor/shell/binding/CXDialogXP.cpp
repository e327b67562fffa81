/*
 * After the base initialisation, subclasses whichever of OK and Cancel the template has and gives
 * each its icon.
 */
#include "CXDialogXP.h"

bool CXDialogXP::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  if (m_ok.SubclassDlgItem(IDOK, this)) m_ok.SetIcon(m_okIcon);
  if (m_cancel.SubclassDlgItem(IDCANCEL, this)) m_cancel.SetIcon(kCancelIcon);
  return result;
}
