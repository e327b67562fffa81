/*
 * Drives the start-up welcome dialog. At init the buttons get their icons and the application
 * fills the example list. Each button ends the dialog with its own result code, and every ending
 * goes through End, which first records the "do not show again" box. RunWelcomeDialog checks the
 * profile flag before the modal run and writes it afterwards, then passes the chosen example's
 * index back to the caller.
 */
#include "CWelcomeDialog.h"

#include "OrvendelApp.h"
#include "mfc/DataExchange.h"

namespace {

constexpr UINT kExampleIcon = 164;
constexpr UINT kNewIcon = 167;
constexpr UINT kOpenIcon = 168;
constexpr UINT kWizardIcon = 169;
constexpr wchar_t kShowEntry[] = L"welcom_dlg";

}  // namespace

void CWelcomeDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, kNewButton, new_);
  DDX_Control(dx, kExampleButton, example_);
  DDX_Control(dx, kOpenButton, open_);
  DDX_Control(dx, kWizardButton, wizard_);
}

bool CWelcomeDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  example_.SetIcon(kExampleIcon);
  new_.SetIcon(kNewIcon);
  open_.SetIcon(kOpenIcon);
  wizard_.SetIcon(kWizardIcon);
  if (COrvendelApp* app = TheOrvendelApp()) app->FillExampleList(::GetDlgItem(m_hWnd, kExampleList));
  return true;
}

bool CWelcomeDialog::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  // Only button clicks are handled here; every other notification goes to the base dialog.
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommandMessage(wParam, lParam);
  switch (LOWORD(wParam)) {
    case kNewButton:
      End(IDOK);
      return true;
    case kExampleButton:
      // The list's current selection is taken as it stands; LB_GETCURSEL yields LB_ERR (-1) when
      // no example is selected, and that value is passed on unchanged.
      chosenExample_ = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kExampleList, LB_GETCURSEL, 0, 0));
      End(kOpenExample);
      return true;
    case kOpenButton:
      End(kOpenProject);
      return true;
    case kWizardButton:
      End(kStartWizard);
      return true;
    // Cancel also goes through End, so the box is recorded however the dialog is closed.
    case IDCANCEL:
      End(IDCANCEL);
      return true;
    default:
      return CDialog::OnCommandMessage(wParam, lParam);
  }
}

void CWelcomeDialog::End(INT_PTR result) {
  doNotShowAgain_ = IsDlgButtonChecked(kDoNotShowCheck) == BST_CHECKED;
  EndDialog(result);
}

INT_PTR RunWelcomeDialog(int& chosenExample) {
  COrvendelApp* app = TheOrvendelApp();
  // When the flag is 0, no dialog runs and chosenExample is left as the caller set it.
  if (app && app->GetProfileInt(L"", kShowEntry, 1) == 0) return IDOK;
  CWelcomeDialog dialog(AfxGetMainWnd());
  const INT_PTR result = dialog.DoModal();
  // Without an application object, the box's choice is not written to the profile.
  if (dialog.DoNotShowAgain() && app) app->WriteProfileInt(L"", kShowEntry, 0);
  chosenExample = dialog.ChosenExample();
  return result;
}
