#include "SurveyDialog.h"

#include "SurveyReport.h"

namespace {

struct SurveyState {
  int reasonButton = 0;
};

INT_PTR CALLBACK SurveyProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<SurveyState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      // Focus goes to Cancel by hand: a first focus that the dialog manager
      // puts on an automatic radio button would choose that reason for the user.
      SetFocus(GetDlgItem(dialog, IDCANCEL));
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id);
      } else if (id >= kFirstReasonId && id <= kLastReasonId && state && HIWORD(wParam) == BN_CLICKED &&
                 IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
        state->reasonButton = id;
        EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<std::wstring> AskUninstallReason(HINSTANCE instance) {
  SurveyState state;
  const INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(kSurveyDialog), nullptr, SurveyProc,
                                         reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return std::nullopt;
  return ReasonCode(state.reasonButton);
}
