// The editor program as other programs meet it: started with a project on
// its command line, found by its window class, closed from outside.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr DWORD kWaitMs = 30000;

struct Search {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindEditorFrame(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (owner != search->processId || std::wstring(name) != L"PlemoraWnd_class" || !IsWindowVisible(window))
    return TRUE;
  search->found = window;
  return FALSE;
}

// Orvendel.exe beside the test program, ended with the object if it still runs.
class EditorProcess {
 public:
  explicit EditorProcess(const std::wstring& arguments) {
    std::wstring command = L"Orvendel.exe " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (CreateProcessW(L"Orvendel.exe", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &info_))
      CloseHandle(info_.hThread);
  }
  ~EditorProcess() {
    if (!info_.hProcess) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hProcess);
  }
  EditorProcess(const EditorProcess&) = delete;
  EditorProcess& operator=(const EditorProcess&) = delete;

  bool Started() const { return info_.hProcess != nullptr; }

  HWND WaitForFrame() const {
    for (DWORD waited = 0; waited < kWaitMs; waited += 100) {
      Search search{info_.dwProcessId, nullptr};
      EnumWindows(&FindEditorFrame, reinterpret_cast<LPARAM>(&search));
      if (search.found) return search.found;
      Sleep(100);
    }
    return nullptr;
  }

  // The exit code, or STILL_ACTIVE when it did not end in time (a question
  // box would keep it open).
  DWORD WaitForExit() const {
    WaitForSingleObject(info_.hProcess, kWaitMs);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION info_{};
};

std::wstring TitleOf(HWND window) {
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  return title;
}

std::wstring FullPath(const wchar_t* name) {
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(name, MAX_PATH, full, nullptr);
  return full;
}

// The project is read once the device exists, and the document is not
// modified afterwards: closing the editor asks nothing.
TEST(EditorProcess, OpensAProjectNamedOnTheCommandLineAndClosesWithoutAQuestion) {
  const std::wstring project = FullPath(L"Forest Example.kve");
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(project.c_str()));
  EditorProcess editor(L"\"" + project + L"\"");
  ASSERT_TRUE(editor.Started());
  const HWND frame = editor.WaitForFrame();
  ASSERT_NE(nullptr, frame);
  EXPECT_TRUE(IsZoomed(frame));
  EXPECT_EQ(L"Forest Example.kve - Tamsique", TitleOf(frame));
  // Some frames of the preview, then close as the uninstall tools do.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, editor.WaitForExit());
}

// Without a project the start shows an empty one; a picture on the command
// line becomes its background and leaves it unmodified.
class EmptyStart : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(EmptyStart, ShowsAnUntitledProjectThatClosesWithoutAQuestion) {
  EditorProcess editor(GetParam());
  ASSERT_TRUE(editor.Started());
  const HWND frame = editor.WaitForFrame();
  ASSERT_NE(nullptr, frame);
  EXPECT_EQ(L"Untitled - Tamsique", TitleOf(frame));
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, editor.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(Arguments, EmptyStart, ::testing::Values(L"", L"C:\\pictures\\sea.png", L"C:\\pictures\\scene.KVE"));

}  // namespace
