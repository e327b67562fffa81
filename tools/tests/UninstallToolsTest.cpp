// farewell and stopper as the uninstaller runs them, beside the desktop-host
// program with a stand-in player in it and an editor window: which programs
// get which message, what reaches the browser, and the exit codes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BrowserStandIn.h"
#include "DesktopHostProcess.h"
#include "RunningPrograms.h"
#include "desktop/DesktopWindows.h"
#include "desktop/PlayerMessages.h"

namespace {

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// A program of the test folder, ended when the object goes.
class Program : public StartedProcess {
 public:
  explicit Program(const std::wstring& name, const std::wstring& arguments = {})
      : StartedProcess(TestProgramCommandLine(name, arguments)) {}
  ~Program() { EndIfRunning(); }
};

// The stand-in player's exit code when it ended on WM_DESTROY.
constexpr DWORD kPlayerEndedOnRequest = 7;

// The stand-in player (a process of its own, as a player is) once its window
// shows in the desktop host; with "--stay" it takes WM_DESTROY and keeps
// running, with "--preview" it is a preview.
std::unique_ptr<Program> StartPlayer(const std::wstring& arguments = {}) {
  const wchar_t* windowClass = arguments.find(L"--preview") != std::wstring::npos ? kPreviewClass : kPlayerClass;
  auto player = std::make_unique<Program>(L"fake_player.exe", arguments);
  EXPECT_TRUE(WaitFor([&] { return FindWindowExW(FindDesktopIconView(), nullptr, windowClass, nullptr) != nullptr; }))
      << "the stand-in player did not show";
  return player;
}

// The two events of a stand-in player started with "--slow-end": set by it
// when it took the request to end, and by the test to let it end.
class SlowEnd {
 public:
  SlowEnd()
      : name_(L"orvendel slow player " + std::to_wstring(GetCurrentProcessId())),
        taken_(CreateEventW(nullptr, TRUE, FALSE, (name_ + L" taken").c_str())),
        go_(CreateEventW(nullptr, TRUE, FALSE, (name_ + L" go").c_str())) {}
  SlowEnd(const SlowEnd&) = delete;
  SlowEnd& operator=(const SlowEnd&) = delete;
  ~SlowEnd() {
    LetGo();
    CloseHandle(taken_);
    CloseHandle(go_);
  }

  std::wstring Argument() const { return L"\"--slow-end=" + name_ + L"\""; }
  bool WaitUntilTaken() const { return WaitFor([&] { return WaitForSingleObject(taken_, 0) == WAIT_OBJECT_0; }); }
  void LetGo() const { SetEvent(go_); }

 private:
  std::wstring name_;
  HANDLE taken_;
  HANDLE go_;
};

// A window of this test process with a given class that counts one message.
class CountingWindow {
 public:
  CountingWindow(const wchar_t* className, UINT counted, HWND parent)
      : counted_(counted) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &CountingWindow::Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);  // already registered by an earlier test: fine
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    window_ = CreateWindowW(className, L"", style, 0, 0, 100, 100, parent, nullptr, GetModuleHandleW(nullptr), this);
  }
  CountingWindow(const CountingWindow&) = delete;
  CountingWindow& operator=(const CountingWindow&) = delete;
  ~CountingWindow() {
    if (window_) {
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      DestroyWindow(window_);
    }
  }

  HWND Handle() const { return window_; }
  int Count() const { return count_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<CountingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == self->counted_) {
      ++self->count_;
      return 0;  // counted only: the window stays until the test ends it
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  UINT counted_;
  HWND window_ = nullptr;
  int count_ = 0;
};

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  FILE* file = _wfopen(path.c_str(), L"wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// A visible top-level window of the program that accept takes, once it shows.
HWND WaitForWindowOf(const Program& program, const std::function<bool(HWND)>& accept) {
  HWND found = nullptr;
  WaitFor([&] {
    found = FindTopLevelWindow(program.ProcessId(), accept, true);
    return found != nullptr;
  });
  return found;
}

std::wstring TextOf(HWND window) {
  wchar_t text[512]{};
  GetWindowTextW(window, text, 512);
  return text;
}

// The survey dialog of the farewell process, once it shows.
HWND WaitForSurvey(const Program& farewell) {
  return WaitForWindowOf(farewell, [](HWND window) { return TextOf(window) == L"Uninstall"; });
}

bool ButtonEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// What a click on the button tells its dialog.
// As the user's click: the button checks itself (a reason) and tells the dialog;
// a disabled button does nothing.
void Click(HWND dialog, int id) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

class UninstallTools : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Ready());
    ASSERT_NE(FindDesktopIconView(), nullptr);
  }

  DesktopHostProcess host_;
};

class Farewell : public UninstallTools {
 protected:
  void SetUp() override {
    UninstallTools::SetUp();
    WriteBytes(DataFile(), "http://survey.example/un install\r\n?v=2 \r\n");
  }
  void TearDown() override { DeleteFileW(DataFile().c_str()); }

  static std::wstring DataFile() { return TestProgramDirectory() + L"uninstall.dat"; }

  BrowserStandIn browser_;
};

TEST_F(Farewell, TheChosenReasonGoesToTheSurveyPageAndThePlayerAndEditorAreStopped) {
  const auto player = StartPlayer();
  CountingWindow editor(kEditorFrameClass, WM_CLOSE, nullptr);
  Program farewell(L"farewell.exe");
  ASSERT_TRUE(farewell.Started());
  const HWND survey = WaitForSurvey(farewell);
  ASSERT_NE(survey, nullptr);

  EXPECT_FALSE(ButtonEnabled(survey, IDOK)) << "\"Uninstall >\" waits for a reason";
  Click(survey, 1005);
  EXPECT_TRUE(WaitFor([&] { return ButtonEnabled(survey, IDOK); }));
  Click(survey, IDOK);

  EXPECT_EQ(farewell.WaitForExit(), 1u);
  EXPECT_EQ(player->WaitForExit(), kPlayerEndedOnRequest);
  EXPECT_EQ(editor.Count(), 1);
  std::wstring calls;
  EXPECT_TRUE(WaitFor([&] {
    calls = browser_.Calls().value_or(L"");
    return !calls.empty();
  })) << "the browser was not started";
  EXPECT_NE(calls.find(L"http://survey.example/uninstall?v=2&reason=B5"), std::wstring::npos) << calls;
}

// A preview keeps the player's program in use as much as the player does.
TEST_F(Farewell, APreviewEndsWithThePlayerItPaused) {
  const auto player = StartPlayer();
  const auto preview = StartPlayer(L"--preview");
  Program farewell(L"farewell.exe");
  const HWND survey = WaitForSurvey(farewell);
  ASSERT_NE(survey, nullptr);
  Click(survey, 1002);
  EXPECT_TRUE(WaitFor([&] { return ButtonEnabled(survey, IDOK); }));
  Click(survey, IDOK);

  EXPECT_EQ(farewell.WaitForExit(), 1u);
  EXPECT_EQ(preview->WaitForExit(), kPlayerEndedOnRequest);
  EXPECT_EQ(player->WaitForExit(), kPlayerEndedOnRequest);
}

TEST_F(Farewell, CancelStopsNothing) {
  const auto player = StartPlayer();
  CountingWindow editor(kEditorFrameClass, WM_CLOSE, nullptr);
  Program farewell(L"farewell.exe");
  const HWND survey = WaitForSurvey(farewell);
  ASSERT_NE(survey, nullptr);
  Click(survey, 1002);
  Click(survey, IDCANCEL);

  EXPECT_EQ(farewell.WaitForExit(), 0u);
  EXPECT_FALSE(player->WaitForExit(500).has_value()) << "the player was ended";
  EXPECT_EQ(editor.Count(), 0);
  EXPECT_FALSE(browser_.Calls().has_value());
}

TEST_F(Farewell, WithoutTheDataFileThereIsNoReportButTheProgramsStillStop) {
  DeleteFileW(DataFile().c_str());
  const auto player = StartPlayer();
  CountingWindow editor(kEditorFrameClass, WM_CLOSE, nullptr);
  Program farewell(L"farewell.exe");
  const HWND survey = WaitForSurvey(farewell);
  ASSERT_NE(survey, nullptr);
  Click(survey, 1003);
  EXPECT_TRUE(WaitFor([&] { return ButtonEnabled(survey, IDOK); }));
  Click(survey, IDOK);

  EXPECT_EQ(farewell.WaitForExit(), 1u);
  EXPECT_EQ(player->WaitForExit(), kPlayerEndedOnRequest);
  EXPECT_EQ(editor.Count(), 1);
  PumpMessages(500);
  EXPECT_FALSE(browser_.Calls().has_value());
}

TEST_F(Farewell, AnAddressThatIsNotAWebPageIsNotOpened) {
  WriteBytes(DataFile(), "C:\\windows\\system32\\calc.exe");
  Program farewell(L"farewell.exe");
  const HWND survey = WaitForSurvey(farewell);
  ASSERT_NE(survey, nullptr);
  Click(survey, 1001);
  EXPECT_TRUE(WaitFor([&] { return ButtonEnabled(survey, IDOK); }));
  Click(survey, IDOK);
  EXPECT_EQ(farewell.WaitForExit(), 1u);
  PumpMessages(500);
  EXPECT_FALSE(browser_.Calls().has_value());
}

// The fake editor's exit code when it closed itself (stopper's termination
// gives 0).
constexpr DWORD kEditorClosedItself = 5;

HWND WaitForEditor() {
  HWND editor = nullptr;
  WaitFor([&] { return (editor = FindWindowW(kEditorFrameClass, nullptr)) != nullptr; });
  return editor;
}

// The question box that the program shows, and its text.
std::pair<HWND, std::wstring> WaitForQuestion(const Program& program) {
  const HWND box = WaitForWindowOf(program, [](HWND window) {
    wchar_t className[16]{};
    GetClassNameW(window, className, 16);
    return std::wstring(className) == L"#32770";
  });
  if (!box) return {nullptr, L""};
  return {box, TextOf(GetDlgItem(box, 0xFFFF))};  // the message's static control
}

// Where a player may sit: in the desktop host under Progman or under a WorkerW.
class StopperWithHost : public testing::TestWithParam<const wchar_t*> {
 protected:
  void SetUp() override {
    if (*GetParam()) options_.push_back(GetParam());
  }
  std::vector<std::wstring> options_;
};

TEST_P(StopperWithHost, EndsThePlayerAndTheEditorClosesItselfWhenAsked) {
  DesktopHostProcess host(options_);
  ASSERT_TRUE(host.Ready());
  const auto player = StartPlayer();
  Program editor(L"fake_editor.exe");
  ASSERT_NE(WaitForEditor(), nullptr);

  Program stopper(L"stopper.exe");
  EXPECT_EQ(stopper.WaitForExit(), 1u);
  EXPECT_EQ(player->WaitForExit(), kPlayerEndedOnRequest);
  EXPECT_EQ(editor.WaitForExit(), kEditorClosedItself) << "the editor was closed, not terminated";
}

TEST_P(StopperWithHost, FarewellEndsThePlayerWhereverTheHostIs) {
  DesktopHostProcess host(options_);
  ASSERT_TRUE(host.Ready());
  const auto player = StartPlayer();
  BrowserStandIn browser;
  Program farewell(L"farewell.exe");
  const HWND survey = WaitForSurvey(farewell);
  ASSERT_NE(survey, nullptr);
  Click(survey, 1004);
  EXPECT_TRUE(WaitFor([&] { return ButtonEnabled(survey, IDOK); }));
  Click(survey, IDOK);
  EXPECT_EQ(farewell.WaitForExit(), 1u);
  EXPECT_EQ(player->WaitForExit(), kPlayerEndedOnRequest);
}

INSTANTIATE_TEST_SUITE_P(DesktopKinds, StopperWithHost, testing::Values(L"", L"--variant=workerw"));

TEST(Stopper, AnEditorThatStaysOpenIsEndedAfterTheWait) {
  Program editor(L"fake_editor.exe", L"--keep-open");
  ASSERT_NE(WaitForEditor(), nullptr);
  Program stopper(L"stopper.exe");
  EXPECT_EQ(stopper.WaitForExit(), 1u);
  EXPECT_EQ(editor.WaitForExit(), 0u) << "the editor's process is terminated with exit code 0";
}

// The editor's question whether to save comes up while stopper waits; the
// answer is carried out before the editor ends.
TEST(Stopper, AnEditorWithUnsavedWorkAsksAndSavesBeforeItEnds) {
  const std::wstring project = TestProgramDirectory() + L"stopper-unsaved.kve";
  DeleteFileW(project.c_str());
  Program editor(L"fake_editor.exe", L"--ask " + Quoted(project));
  ASSERT_NE(WaitForEditor(), nullptr);

  Program stopper(L"stopper.exe");
  const auto [question, text] = WaitForQuestion(editor);
  ASSERT_NE(question, nullptr) << "no question whether to save";
  EXPECT_EQ(text, L"Save changes to " + project + L"?");
  EXPECT_FALSE(stopper.WaitForExit(200).has_value()) << "stopper waits for the answer";
  PostMessageW(question, WM_COMMAND, IDYES, 0);

  EXPECT_EQ(stopper.WaitForExit(), 1u);
  EXPECT_EQ(editor.WaitForExit(), kEditorClosedItself);
  FILE* file = _wfopen(project.c_str(), L"rb");
  ASSERT_NE(file, nullptr) << "the project was not saved";
  char saved[8]{};
  std::fread(saved, 1, 5, file);
  std::fclose(file);
  EXPECT_STREQ(saved, "saved");
  DeleteFileW(project.c_str());
}

TEST(Stopper, WithNothingRunningItDoesNothingAndExitsWithOne) {
  ASSERT_EQ(FindDesktopIconView(), nullptr);
  Program stopper(L"stopper.exe");
  EXPECT_EQ(stopper.WaitForExit(), 1u);
}

// A player that takes the request but does not end would keep its files: it
// is terminated after the wait.
TEST(Stopper, APlayerThatDoesNotEndIsTerminatedAfterTheWait) {
  DesktopHostProcess host;
  ASSERT_TRUE(host.Ready());
  const auto player = StartPlayer(L"--stay");
  Program stopper(L"stopper.exe");
  EXPECT_EQ(stopper.WaitForExit(), 1u);
  EXPECT_EQ(player->WaitForExit(0), 0u) << "the player's process is terminated with exit code 0";
}

// The player's files can go only once its process has ended: stopper waits
// for a player that takes a while to end after it took the request, and the
// player ends by itself.
TEST(Stopper, WaitsForAPlayerThatTakesAWhileToEnd) {
  DesktopHostProcess host;
  ASSERT_TRUE(host.Ready());
  const SlowEnd slowEnd;
  const auto player = StartPlayer(slowEnd.Argument());
  Program stopper(L"stopper.exe");
  ASSERT_TRUE(slowEnd.WaitUntilTaken()) << "the player was not asked to end";
  EXPECT_FALSE(stopper.WaitForExit(1000).has_value()) << "stopper did not wait for the player";
  EXPECT_TRUE(player->Running());
  slowEnd.LetGo();

  EXPECT_EQ(stopper.WaitForExit(), 1u);
  EXPECT_EQ(player->WaitForExit(0), kPlayerEndedOnRequest) << "stopper ended before the player, or terminated it";
}

TEST(Stopper, APreviewIsEndedWithThePlayer) {
  DesktopHostProcess host;
  ASSERT_TRUE(host.Ready());
  const auto player = StartPlayer();
  const auto preview = StartPlayer(L"--preview");
  Program stopper(L"stopper.exe");
  EXPECT_EQ(stopper.WaitForExit(), 1u);
  EXPECT_EQ(preview->WaitForExit(0), kPlayerEndedOnRequest);
  EXPECT_EQ(player->WaitForExit(0), kPlayerEndedOnRequest);
}

TEST(Stopper, APlayerAloneIsEnded) {
  DesktopHostProcess host;
  ASSERT_TRUE(host.Ready());
  const auto player = StartPlayer();
  Program stopper(L"stopper.exe");
  EXPECT_EQ(stopper.WaitForExit(), 1u);
  EXPECT_EQ(player->WaitForExit(), kPlayerEndedOnRequest);
}

}  // namespace
