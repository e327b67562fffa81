// The kit's colour dialog, answered by a timer in place of the user.
#include <gtest/gtest.h>

#include <windows.h>

#include "xctrl/XColorDialog.h"

namespace {

UINT g_answer = IDOK;

// Presses the answer button of this thread's open colour dialog.
void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = GetActiveWindow();
  if (!dialog) return;
  KillTimer(nullptr, timer);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(g_answer, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, static_cast<int>(g_answer))));
}

INT_PTR RunAnswered(CXColorDialog& dialog, UINT answer) {
  g_answer = answer;
  SetTimer(nullptr, 0, 50, Answer);
  return dialog.DoModal();
}

TEST(KitColorDialog, OkKeepsTheStartingColourAndCancelReportsCancel) {
  CXColorDialog chosen(RGB(10, 200, 30));
  EXPECT_EQ(RunAnswered(chosen, IDOK), IDOK);
  EXPECT_EQ(chosen.GetColor(), RGB(10, 200, 30));

  CXColorDialog cancelled(RGB(1, 2, 3));
  EXPECT_EQ(RunAnswered(cancelled, IDCANCEL), IDCANCEL);
  EXPECT_EQ(cancelled.GetColor(), RGB(1, 2, 3));
}

}  // namespace
