// The kit's colour dialog, answered by a timer in place of the user.
#include <gtest/gtest.h>

#include <windows.h>

#include "KitTestSupport.h"
#include "xctrl/XColorDialog.h"

namespace {

INT_PTR RunAnswered(CXColorDialog& dialog, UINT answer) {
  AnswerNextDialog(answer);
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
