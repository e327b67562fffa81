/*
 * The radios kFirstRadio..kLastRadio mirror m_choice by offset: OnInitDialog checks one, and OnOK
 * stores the checked one's offset (1058 gives kExport).
 */
#include "PublishDialogs.h"

bool CCreateWP::OnInitDialog() {
  CXDialogXP::OnInitDialog();
  CheckRadioButton(m_hWnd, kFirstRadio, kLastRadio, kFirstRadio + m_choice);
  return true;
}

void CCreateWP::OnOK() {
  for (int id = kFirstRadio; id <= kLastRadio; ++id)
    if (IsDlgButtonChecked(id) == BST_CHECKED) m_choice = id - kFirstRadio;
  CXDialogXP::OnOK();
}
