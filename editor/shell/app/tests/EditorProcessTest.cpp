// The editor program as other programs meet it: started with a project on
// its command line, found by its window class, closed from outside.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "EditorProcessSupport.h"

namespace {

constexpr UINT kSaveCommand = 57603;

std::wstring TitleOf(HWND window) { return WindowText(window); }

// The text of a message box.
std::wstring MessageOf(HWND box) { return ItemText(box, 0xFFFF); }

// The project is read once the device exists, and the document is not
// modified afterwards: closing the editor asks nothing.
TEST(EditorProcess, OpensAProjectNamedOnTheCommandLineAndClosesWithoutAQuestion) {
  const std::wstring project = FullPath(L"Forest Example.kve");
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(project.c_str()));
  std::unique_ptr<EditorProcess> editor;
  const HWND frame = StartOnProject(editor, project);
  ASSERT_NE(nullptr, frame) << "the project's frame";
  EXPECT_TRUE(WaitFor([frame] { return IsZoomed(frame) != 0; })) << "the frame was never maximised";
  // Close as the uninstall tools do.
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, editor->WaitForExit());
}

// Without a project (and with the welcome dialog switched off) the start
// shows an empty one. A picture on the command line becomes its background:
// the project then differs from any file, so closing asks whether to save it.
struct EmptyStartCase {
  const wchar_t* arguments;
  bool closingAsks;
};

class EmptyStart : public ::testing::TestWithParam<EmptyStartCase> {};

TEST_P(EmptyStart, ShowsAnUntitledProjectAndClosingAsksOnlyAfterAChange) {
  const ProfileValue noWelcome(L"welcom_dlg", 0);
  EditorProcess editor(GetParam().arguments);
  ASSERT_TRUE(editor.Started());
  const HWND frame = editor.WaitForFrame();
  ASSERT_NE(nullptr, frame);
  // The frame shows before start-up has named its document.
  EXPECT_TRUE(WaitFor([frame] { return TitleOf(frame) == L"Untitled - Tamsique"; }))
      << testing::PrintToString(TitleOf(frame));
  PostMessageW(frame, WM_CLOSE, 0, 0);
  if (GetParam().closingAsks) {
    const HWND question = editor.WaitForWindow(L"Tamsique");
    ASSERT_NE(nullptr, question);
    EXPECT_EQ(L"Save changes to Untitled?", MessageOf(question));
    Click(question, IDNO);
  }
  EXPECT_EQ(0u, editor.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(Arguments, EmptyStart,
                         ::testing::Values(EmptyStartCase{L"", false}, EmptyStartCase{L"C:\\pictures\\sea.png", true},
                                           EmptyStartCase{L"C:\\pictures\\scene.KVE", true}));

// A project that cannot be read is reported, and the editor goes on with a
// new untitled project: Save asks for a name, so the file that failed is
// never written over.
TEST(EditorProcess, AProjectThatFailsToOpenLeavesAnUntitledProject) {
  const std::wstring broken = FullPath(L"broken project.kve");
  const std::string brokenBytes = "KVE v 4";  // the magic cut short
  {
    HANDLE file = CreateFileW(broken.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, brokenBytes.data(), static_cast<DWORD>(brokenBytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  EditorProcess editor(L"\"" + broken + L"\"");
  ASSERT_TRUE(editor.Started());
  const HWND error = editor.WaitForWindow(L"Tamsique");
  ASSERT_NE(nullptr, error);
  EXPECT_NE(std::wstring::npos, MessageOf(error).find(L"Failed to open")) << MessageOf(error);
  Click(error, IDOK);

  const HWND frame = editor.WaitForFrame();
  ASSERT_NE(nullptr, frame);
  EXPECT_EQ(L"Untitled - Tamsique", TitleOf(frame));
  PostMessageW(frame, WM_COMMAND, kSaveCommand, 0);
  const HWND saveAs = editor.WaitForWindow(L"Save As");
  ASSERT_NE(nullptr, saveAs);
  Click(saveAs, IDCANCEL);

  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, editor.WaitForExit());
  HANDLE file = CreateFileW(broken.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  char bytes[64] = {};
  DWORD read = 0;
  ReadFile(file, bytes, sizeof bytes, &read, nullptr);
  CloseHandle(file);
  EXPECT_EQ(brokenBytes, std::string(bytes, read));
  DeleteFileW(broken.c_str());
}

}  // namespace
