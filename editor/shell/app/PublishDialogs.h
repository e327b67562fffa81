// The dialogs of publishing: the choice between setting the project as the
// desktop background and exporting a stand-alone player, and the question
// whether to save the project first.
//
// Both are plain dialogs for now; the themed dialog and button kit of the
// side panels will become their base once it exists.
#pragma once

#include "mfc/Dialog.h"

class CCreateWP : public CDialog {
 public:
  enum Choice { kSetAsBackground = 0, kExport = 1 };
  static constexpr UINT IDD = 182;
  static constexpr int kFirstRadio = 1057;
  static constexpr int kLastRadio = 1058;

  explicit CCreateWP(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  bool OnInitDialog() override;
  void OnOK() override;

  int m_choice = kSetAsBackground;
};

class CSaveQuestionDlg : public CDialog {
 public:
  static constexpr UINT IDD = 180;
  explicit CSaveQuestionDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}
};
