// The dialogs of publishing: the choice between setting the project as the
// desktop background and exporting a stand-alone player, and the question
// whether to save the project first.
//
#pragma once

#include "CXDialogXP.h"

class CCreateWP : public CXDialogXP {
 public:
  enum Choice { kSetAsBackground = 0, kExport = 1 };
  static constexpr UINT IDD = 182;
  static constexpr int kFirstRadio = 1057;
  static constexpr int kLastRadio = 1058;

  explicit CCreateWP(CWnd* parent = nullptr) : CXDialogXP(IDD, parent) {}

  bool OnInitDialog() override;
  void OnOK() override;

  int m_choice = kSetAsBackground;
};

// Themed "Save" and "Cancel" buttons, as the kit's dialogs have, with the
// save icon on the first.
class CSaveQuestionDlg : public CXDialogXP {
 public:
  static constexpr UINT IDD = 180;
  static constexpr UINT kSaveIcon = 181;
  explicit CSaveQuestionDlg(CWnd* parent = nullptr) : CXDialogXP(IDD, parent, kSaveIcon) {}
};
