// The library's entry point in a program of its own (mfc_entry_probe.exe,
// beside the test): command line, start-up, idle loop, closing and exit.
#include <gtest/gtest.h>

#include "TestApp.h"

namespace {

// Runs the probe with `arguments`; its exit code, or -1.
int RunProbe(const std::wstring& arguments) {
  wchar_t self[MAX_PATH] = {};
  // Gets the full path of the running test program.
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring program = self;
  // Keeps everything up to and including the last separator, so the probe is looked for in the
  // test program's folder.
  program = program.substr(0, program.find_last_of(L"\\/") + 1) + L"mfc_entry_probe.exe";
  // The program's quoted path comes first on the command line; CreateProcessW may modify that
  // buffer, hence line.data().
  std::wstring line = L"\"" + program + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  // The code stays -1 if the probe does not end within 30 seconds.
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

class EntryPointTest : public testing::Test {
 protected:
  void SetUp() override {
    MainFrame();
    // The profile is emptied first, so the values read afterwards are the ones the probe wrote.
    DeleteProfile();
    path_ = TempPath(L"entry probe.tdoc");
  }
  void TearDown() override {
    DeleteProfile();
    DeleteFileW(path_.c_str());
    // Reloads the recent-file list from the profile that was just emptied.
    theApp.m_pRecentFileList->ReadList(theApp);
  }

  std::wstring path_;
};

TEST_F(EntryPointTest, AFileOnTheCommandLineIsOpenedAndTheProgramEndsWhenItsFrameCloses) {
  TheDocument().value = 1234;
  ASSERT_TRUE(TheDocument().OnSaveDocument(path_.c_str()));
  EXPECT_EQ(RunProbe(L"\"" + path_ + L"\""), 5);  // ExitInstance's result
  // The probe notes the document's value and the frame's caption once it is idle, and a flag in
  // ExitInstance.
  EXPECT_EQ(theApp.GetProfileInt(L"Probe", L"value", 0), 1234u);
  EXPECT_EQ(theApp.GetProfileString(L"Probe", L"title"), L"entry probe.tdoc - FrameworkTest");
  EXPECT_EQ(theApp.GetProfileInt(L"Probe", L"exited", 0), 1u);
  EXPECT_EQ(theApp.GetProfileString(L"Recent File List", L"File1"), path_);
}

TEST_F(EntryPointTest, WithoutArgumentsTheProgramStartsANewDocument) {
  EXPECT_EQ(RunProbe(L""), 5);
  EXPECT_EQ(theApp.GetProfileString(L"Probe", L"title"), L"Untitled - FrameworkTest");
}

TEST_F(EntryPointTest, AStartThatOnlyRegistersEndsAtOnceThroughExitInstance) {
  EXPECT_EQ(RunProbe(L"/Unregister"), 5);
  // With only registration to do, the probe is never idle, so no title is written and the default
  // "none" comes back.
  EXPECT_EQ(theApp.GetProfileString(L"Probe", L"title", L"none"), L"none");  // never idle
  EXPECT_EQ(theApp.GetProfileInt(L"Probe", L"exited", 0), 1u);
}

}  // namespace
