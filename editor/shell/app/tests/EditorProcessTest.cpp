// The editor program as other programs meet it: started with a project on
// its command line, found by its window class, closed from outside; and an
// older project opened, asked about on closing and saved under a new name.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EditorReaders.h"
#include "LegacyProjectWriter.h"
#include "ResourceTestSupport.h"
#include "SceneRootTestSupport.h"
#include "WaterMirrorLightMedia.h"
#include "mfc/StdIds.h"

namespace {

constexpr DWORD kWaitMs = 30000;

// Whether done became true within the limit.
bool WaitUntil(const std::function<bool()>& done) {
  for (DWORD waited = 0; waited < kWaitMs; waited += 100) {
    if (done()) return true;
    Sleep(100);
  }
  return done();
}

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

  // A visible dialog of the editor that the test accepts, or null when none
  // came in time.
  HWND WaitForDialog(const std::function<bool(HWND)>& wanted) const {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindDialog(wanted)) != nullptr; });
    return found;
  }

  HWND FindDialog(const std::function<bool(HWND)>& wanted) const {
    struct Match {
      DWORD processId;
      const std::function<bool(HWND)>* wanted;
      HWND found;
    } match{info_.dwProcessId, &wanted, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto* m = reinterpret_cast<Match*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          wchar_t name[16] = {};
          GetClassNameW(window, name, 16);
          if (owner != m->processId || std::wstring(name) != L"#32770" || !IsWindowVisible(window) ||
              !(*m->wanted)(window))
            return TRUE;
          m->found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&match));
    return match.found;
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

// The texts of a window's children (a message box's question among them).
std::vector<std::wstring> ChildTexts(HWND window) {
  std::vector<std::wstring> texts;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<std::wstring>*>(data)->push_back(TitleOf(child));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

bool HasChildText(HWND window, const std::wstring& text) {
  for (const std::wstring& child : ChildTexts(window))
    if (child == text) return true;
  return false;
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
  // The frame shows before start-up maximises it.
  EXPECT_TRUE(WaitUntil([frame] { return IsZoomed(frame) != FALSE; }));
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

// An older project opens converted and modified but without a path: closing
// asks whether to save it, and Save asks for a name; saved under the name
// chosen it is a project of the current format holding the converted slide.
TEST(EditorProcess, AnOlderProjectOpensConvertedAndSaveAsksForAName) {
  const std::wstring older = FullPath(L"older lake.kve");
  const std::wstring saved = FullPath(L"older lake converted.kve");
  DeleteFileW(saved.c_str());
  const Bytes olderFile =
      legacy::Project(L"KVE v 2.0.0", legacy::FirstLayout(40, 70, {MakeSolidBmp(16, 12, 0x336699), L"lake.bmp"}));
  WriteFileBytes(older, olderFile);

  EditorProcess editor(L"\"" + older + L"\"");
  ASSERT_TRUE(editor.Started());
  const HWND frame = editor.WaitForFrame();
  ASSERT_NE(nullptr, frame);
  EXPECT_EQ(L"older lake.kve - Tamsique", TitleOf(frame));

  PostMessageW(frame, WM_CLOSE, 0, 0);
  const HWND question =
      editor.WaitForDialog([](HWND box) { return HasChildText(box, L"Save changes to older lake.kve?"); });
  ASSERT_NE(nullptr, question) << "closing a converted project asked nothing";
  SendMessageW(GetDlgItem(question, IDCANCEL), BM_CLICK, 0, 0);

  PostMessageW(frame, WM_COMMAND, ID_FILE_SAVE, 0);
  const HWND dialog = editor.WaitForDialog([](HWND box) { return TitleOf(box) == L"Save As"; });
  ASSERT_NE(nullptr, dialog) << "Save did not ask for a name";
  // The file name box: the combo box of the explorer-style dialog, or its edit.
  HWND name = GetDlgItem(dialog, 1148);
  if (!name) name = GetDlgItem(dialog, 1152);
  ASSERT_NE(nullptr, name);
  SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(saved.c_str()));
  SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);

  // The title changes once the whole file is written.
  EXPECT_TRUE(WaitUntil([frame] { return TitleOf(frame) == L"older lake converted.kve - Tamsique"; }))
      << "title " << testing::PrintToString(TitleOf(frame));
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(saved.c_str()));
  // The older file is left as it was.
  EXPECT_EQ(ReadFileBytes(older), olderFile);

  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, editor.WaitForExit());

  LinkEditorReaders();
  QN_SlideShow_Media root;
  LoadProjectBytes(root, ReadFileBytes(saved));
  ASSERT_EQ(root.slides.size(), 1u);
  EXPECT_EQ(root.slides[0]->name.Value(), L"Slide 1");
  EXPECT_EQ(root.slides[0]->lightKind.Value(), 2);
  EXPECT_NE(dynamic_cast<WaterMirrorLightMedia*>(root.slides[0]->light.get()), nullptr);
  ClearUndoStack();
}

INSTANTIATE_TEST_SUITE_P(Arguments, EmptyStart, ::testing::Values(L"", L"C:\\pictures\\sea.png", L"C:\\pictures\\scene.KVE"));

}  // namespace
