// The welcome dialog of the running editor: shown at start unless switched
// off, and each of its choices. Orvendel.exe is started beside the test and
// driven by messages to its own windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "EditorProcessSupport.h"

namespace {

// The caption is kept with its trailing space.
const std::wstring kWelcomeCaption = L"Добро пожаловать в Tamsique! ";

std::wstring ExampleFolder() { return FullPath(L"."); }

// --- the welcome dialog --------------------------------------------------------------

class WelcomeDialog : public ::testing::Test {
 protected:
  // The example_dir profile value is set to the full path of the current directory for every test
  // that uses this fixture.
  WelcomeDialog() : exampleDir_(L"example_dir", ExampleFolder()) {}

  ProfileValue showWelcome_{L"welcom_dlg"};
  ProfileValue exampleDir_;
};

TEST_F(WelcomeDialog, AppearsAtStartWithItsFourChoicesAndTheExamples) {
  EditorProcess editor(L"");
  ASSERT_TRUE(editor.Started());
  const HWND welcome = editor.WaitForWindow(kWelcomeCaption);
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(ItemText(welcome, 1005), L"Создание нового проекта");
  EXPECT_EQ(ItemText(welcome, 1006), L"Открыть пример");
  EXPECT_EQ(ItemText(welcome, 1008), L"Открытие существующего проекта");
  EXPECT_EQ(ItemText(welcome, 1009), L"Помощник шаг за шагом");
  EXPECT_EQ(ItemText(welcome, 1046), L"Не показывать этот диалог");
  // The list of examples holds four entries, and the first is selected when the dialog opens.
  EXPECT_EQ(ListCount(GetDlgItem(welcome, 1045)), 4);
  EXPECT_EQ(SendDlgItemMessageW(welcome, 1045, LB_GETCURSEL, 0, 0), 0);
  const HWND frame = editor.WaitForFrame();
  ASSERT_NE(frame, nullptr);
  // The frame is disabled while the dialog is up because the dialog is modal; it is enabled again
  // once the dialog goes.
  EXPECT_FALSE(IsWindowEnabled(frame)) << "the welcome dialog is modal";

  Click(welcome, 1005);
  // The dialog may be destroyed or only hidden once a choice is made, so either state counts as
  // gone.
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(welcome) || !IsWindowVisible(welcome); }));
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(frame) != FALSE; }));
  EXPECT_EQ(WindowText(frame), L"Untitled - Tamsique");
  // Choosing without ticking the box must leave no welcom_dlg number in the profile.
  EXPECT_FALSE(ProfileValue::ReadNumber(L"welcom_dlg").has_value()) << "shown again next time";
  PostMessageW(frame, WM_CLOSE, 0, 0);
  // The editor is closed by a posted WM_CLOSE, so the test does not block on the window, and it
  // must then exit with code 0.
  EXPECT_EQ(editor.WaitForExit(), 0u);
}

TEST_F(WelcomeDialog, TickingTheBoxSwitchesItOffForTheNextStarts) {
  EditorProcess editor(L"");
  const HWND welcome = editor.WaitForWindow(kWelcomeCaption);
  ASSERT_NE(welcome, nullptr);
  // BM_CLICK toggles the box as a user's click would, before the new-project button closes the
  // dialog.
  SendMessageW(GetDlgItem(welcome, 1046), BM_CLICK, 0, 0);
  Click(welcome, 1005);
  const HWND frame = editor.WaitForFrame();
  ASSERT_TRUE(WaitFor([&] { return frame && IsWindowEnabled(frame); }));
  // The profile may be written only after the dialog closes, so the test waits for the value to
  // become 0.
  EXPECT_TRUE(WaitFor([] { return ProfileValue::ReadNumber(L"welcom_dlg") == 0u; }));
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor.WaitForExit(), 0u);
}

TEST(WelcomeDialogOff, IsNeverShownWhenTheProfileSaysSo) {
  // A welcom_dlg value of 0, the value the tick box writes, is set up before the editor starts.
  const ProfileValue noWelcome(L"welcom_dlg", 0);
  EditorProcess editor(L"");
  const HWND frame = editor.WaitForFrame();
  ASSERT_NE(frame, nullptr);
  Settle(frame);
  // The dialog's absence is checked only after the frame exists.
  EXPECT_EQ(editor.FindWindowWithCaption(kWelcomeCaption), nullptr);
  EXPECT_TRUE(IsWindowEnabled(frame));
  EXPECT_EQ(WindowText(frame), L"Untitled - Tamsique");
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor.WaitForExit(), 0u);
}

// What each button of the welcome dialog leads to.
enum class Outcome { kNewProject, kForestExample, kOpenDialog, kWizard };

struct ChoiceCase {
  int button;
  Outcome outcome;
};

// The WelcomeDialog fixture supplies the profile setup, and the parameter supplies the button to
// click and the outcome to expect.
class WelcomeChoice : public WelcomeDialog, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(WelcomeChoice, DoesWhatItsButtonSays) {
  EditorProcess editor(L"");
  const HWND welcome = editor.WaitForWindow(kWelcomeCaption);
  ASSERT_NE(welcome, nullptr);
  const HWND frame = editor.WaitForFrame();
  ASSERT_NE(frame, nullptr);
  // The second example entry is selected before any button is pressed; with this selection the
  // example button must open Forest Example.kve.
  SendDlgItemMessageW(welcome, 1045, LB_SETCURSEL, 1, 0);
  Click(welcome, GetParam().button);
  switch (GetParam().outcome) {
    case Outcome::kNewProject:
      EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(frame) != FALSE; }));
      EXPECT_EQ(WindowText(frame), L"Untitled - Tamsique");
      break;
    case Outcome::kForestExample:
      EXPECT_TRUE(WaitFor([&] { return WindowText(frame) == L"Forest Example.kve - Tamsique"; }));
      break;
    case Outcome::kOpenDialog: {
      HWND open = nullptr;
      ASSERT_TRUE(WaitFor([&] {
        open = editor.FindWindowWithCaption(L"Open");
        return open != nullptr;
      })) << "the open-file dialog";
      // The open-file dialog is cancelled through WM_COMMAND with IDCANCEL, so the frame must stay
      // untitled.
      PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
      EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(frame) != FALSE; }));
      EXPECT_EQ(WindowText(frame), L"Untitled - Tamsique");
      break;
    }
    case Outcome::kWizard: {
      // The first member is the editor's process id to match, and the second receives the window
      // that is found.
      std::pair<DWORD, HWND> found{editor.Id(), nullptr};
      ASSERT_TRUE(WaitFor([&] {
        EnumWindows(
            [](HWND window, LPARAM data) {
              auto* search = reinterpret_cast<std::pair<DWORD, HWND>*>(data);
              DWORD owner = 0;
              GetWindowThreadProcessId(window, &owner);
              // The callback skips windows of other processes, hidden windows and windows without
              // control 1055; returning FALSE stops the enumeration at the first match.
              if (owner != search->first || !IsWindowVisible(window) || !GetDlgItem(window, 1055)) return TRUE;
              search->second = window;
              return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found.second != nullptr;
      })) << "the wizard's first step";
      EXPECT_NE(GetDlgItem(found.second, 1051), nullptr) << "Next";
      EXPECT_EQ(GetDlgItem(found.second, 1052), nullptr) << "no Back on the first step";
      break;
    }
  }
  Settle(frame);
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor.WaitForExit(), 0u);
}

// Each case pairs one of the four buttons checked in the first test with the outcome it must lead
// to.
INSTANTIATE_TEST_SUITE_P(Buttons, WelcomeChoice,
                         ::testing::Values(ChoiceCase{1005, Outcome::kNewProject},
                                           ChoiceCase{1006, Outcome::kForestExample},
                                           ChoiceCase{1008, Outcome::kOpenDialog}, ChoiceCase{1009, Outcome::kWizard}));

}  // namespace
