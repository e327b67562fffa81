// Dialogs: a modal dialog ended by a click, control wrappers bound with
// DDX_Control receiving their own notifications, modeless dialogs, and a
// frame closed through the save-changes question.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "mfc/Controls.h"
#include "mfc/Dialog.h"

namespace {

// A list box that notes each selection change it is told about.
class NotingListBox : public CListBox {
 public:
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE) {
      selections.push_back(GetCurSel());
      return true;
    }
    return CListBox::OnChildNotify(message, wParam, lParam, result);
  }
  std::vector<int> selections;
};

class PickDialog : public CDialog {
 public:
  PickDialog() : CDialog(IDD_PICK) {}
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_PICK_LIST, list); }
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    list.AddString(L"alpha");
    list.AddString(L"beta");
    list.SetCurSel(0);
    return true;
  }
  bool OnCommand(UINT id) override {
    if (id != IDC_PICK_DONE) return false;
    EndDialog(77);
    return true;
  }
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == IDC_PICK_LIST && HIWORD(wParam) == LBN_SELCHANGE) ++listNotificationsSeen;
    return CDialog::OnCommandMessage(wParam, lParam);
  }

  NotingListBox list;
  int listNotificationsSeen = 0;
};

// Moves the list's selection down with the keyboard, then clicks `button`.
std::function<void(HWND)> PickSecondThenClick(int button) {
  return [button](HWND dialog) {
    SendMessageW(GetDlgItem(dialog, IDC_PICK_LIST), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
  };
}

TEST(DialogTest, AModalDialogEndsWithTheResultOfTheClickedButton) {
  MainFrame();
  const struct {
    int button;
    INT_PTR result;
  } cases[] = {{IDC_PICK_DONE, 77}, {IDOK, IDOK}, {IDCANCEL, IDCANCEL}};
  for (const auto& c : cases) {
    PickDialog dialog;
    DialogUser user(L"Framework pick", PickSecondThenClick(c.button));
    EXPECT_EQ(dialog.DoModal(), c.result) << c.button;
    user.Wait();
    EXPECT_TRUE(user.Found());
    // The selection change reached the list box's own object, not the dialog.
    EXPECT_EQ(dialog.list.selections, std::vector<int>{1});
    EXPECT_EQ(dialog.listNotificationsSeen, 0);
    EXPECT_EQ(dialog.list.m_hWnd, nullptr);  // the window is gone, the wrapper let go of it
  }
}

TEST(DialogTest, AModelessDialogLivesUntilDestroyed) {
  MainFrame();
  PickDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_PICK, &MainFrame()));
  EXPECT_EQ(dialog.list.GetCount(), 2);
  EXPECT_EQ(CWnd::FromHandlePermanent(dialog.list.m_hWnd), &dialog.list);
  dialog.list.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(dialog.list.selections, std::vector<int>{1});
  EXPECT_EQ(dialog.list.GetText(1), L"beta");
  dialog.DestroyWindow();
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_EQ(dialog.list.m_hWnd, nullptr);
}

TEST(DialogTest, TemporaryObjectsWrapWindowsWithoutOne) {
  TestFrame& frame = MainFrame();
  HWND label = nullptr;
  for (HWND child = GetWindow(frame.sideBar.m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgCtrlID(child) == 0xFFFF || GetDlgCtrlID(child) == -1) label = child;
  ASSERT_NE(label, nullptr);
  CWnd* temporary = CWnd::FromHandle(label);
  EXPECT_EQ(CWnd::FromHandlePermanent(label), nullptr);
  EXPECT_EQ(temporary->GetWindowText(), L"Label");
  EXPECT_EQ(CWnd::FromHandle(label), temporary);
  CWnd::DeleteTempMap();
  EXPECT_TRUE(IsWindow(label));  // a temporary never destroys its window
}

TEST(FrameCloseTest, ClosingAsksToSaveAndCancelKeepsTheFrame) {
  TestFrame& frame = MainFrame();
  HWND window = frame.m_hWnd;
  TheDocument().SetModifiedFlag(true);
  {
    DialogUser user(L"FrameworkTest", ClickButton(IDCANCEL));
    frame.SendMessage(WM_CLOSE);
  }
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(theApp.m_pMainWnd, &frame);
  {
    DialogUser user(L"FrameworkTest", ClickButton(IDNO));
    frame.SendMessage(WM_CLOSE);
  }
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  MSG quit;
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // the program would end now

  // The document was closed with its frame; the next use builds a new frame
  // around it without asking again.
  CDocument* document = theApp.GetDocTemplate(0)->GetOpenDocument();
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(document->GetViews().empty());
  EXPECT_NE(MainFrame().m_hWnd, nullptr);
  EXPECT_EQ(MainFrame().GetActiveDocument(), document);
}

}  // namespace
