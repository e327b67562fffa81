// The welcome dialog at start-up: a new project, an example project (chosen
// in its list), an existing project, or the step-by-step wizard; and a box
// that stops it from being shown again.
#pragma once

#include "mfc/Dialog.h"
#include "xctrl/XButtonXP.h"

class CWelcomeDialog : public CDialog {
 public:
  static constexpr UINT kTemplate = 155;
  static constexpr int kNewButton = 1005;
  static constexpr int kExampleButton = 1006;
  static constexpr int kOpenButton = 1008;
  static constexpr int kWizardButton = 1009;
  static constexpr int kExampleList = 1045;
  static constexpr int kDoNotShowCheck = 1046;
  // What the dialog ends with besides IDOK (a new project) and IDCANCEL.
  static constexpr INT_PTR kOpenExample = 100;
  static constexpr INT_PTR kOpenProject = 101;
  static constexpr INT_PTR kStartWizard = 102;

  explicit CWelcomeDialog(CWnd* parent = nullptr) : CDialog(kTemplate, parent) {}

  int ChosenExample() const { return chosenExample_; }
  bool DoNotShowAgain() const { return doNotShowAgain_; }

  bool OnInitDialog() override;
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void End(INT_PTR result);

  CXButtonXP new_;
  CXButtonXP example_;
  CXButtonXP open_;
  CXButtonXP wizard_;
  int chosenExample_ = 0;
  bool doNotShowAgain_ = false;
};

// Shows the welcome dialog unless the profile's "welcom_dlg" is 0 (then
// IDOK, as for a new project). Ticking the box writes "welcom_dlg" 0. The
// chosen example's index goes to chosenExample.
INT_PTR RunWelcomeDialog(int& chosenExample);
