// The editor program as other programs meet it: started with a project on
// its command line, found by its window class, closed from outside.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "EditorProcessSupport.h"

namespace {

std::wstring TitleOf(HWND window) { return WindowText(window); }

// The project is read once the device exists, and the document is not
// modified afterwards: closing the editor asks nothing.
TEST(EditorProcess, OpensAProjectNamedOnTheCommandLineAndClosesWithoutAQuestion) {
  const std::wstring project = FullPath(L"Forest Example.kve");
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(project.c_str()));
  EditorProcess editor(L"\"" + project + L"\"");
  ASSERT_TRUE(editor.Started());
  const HWND frame = editor.WaitForFrame();
  ASSERT_NE(nullptr, frame);
  EXPECT_TRUE(WaitFor([frame] { return IsZoomed(frame) != 0; })) << "the frame was never maximised";
  // The frame shows before start-up has named its document.
  EXPECT_TRUE(WaitFor([frame] { return TitleOf(frame) == L"Forest Example.kve - Tamsique"; }))
      << testing::PrintToString(TitleOf(frame));
  // Some frames of the preview, then close as the uninstall tools do.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, editor.WaitForExit());
}

// Without a project (and with the welcome dialog switched off) the start
// shows an empty one; a picture on the command line becomes its background
// and leaves it unmodified.
class EmptyStart : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(EmptyStart, ShowsAnUntitledProjectThatClosesWithoutAQuestion) {
  const ProfileValue noWelcome(L"welcom_dlg", 0);
  EditorProcess editor(GetParam());
  ASSERT_TRUE(editor.Started());
  const HWND frame = editor.WaitForFrame();
  ASSERT_NE(nullptr, frame);
  // The frame shows before start-up has named its document.
  EXPECT_TRUE(WaitFor([frame] { return TitleOf(frame) == L"Untitled - Tamsique"; }))
      << testing::PrintToString(TitleOf(frame));
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, editor.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(Arguments, EmptyStart, ::testing::Values(L"", L"C:\\pictures\\sea.png", L"C:\\pictures\\scene.KVE"));

}  // namespace
