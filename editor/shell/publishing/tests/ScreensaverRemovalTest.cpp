// Screensaver removal over two folders standing in for the system folder and
// the Windows folder: what the list shows, in which order, and what removing
// does to the list. The screensavers are copies of this test program, with a
// description stored in their string table the way the installer stores it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreensaverRemoval.h"
#include "TestSupport.h"

namespace {

std::wstring MakeFolder(const std::wstring& name) {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder =
      std::wstring(temp) + L"orvendel_ss_" + std::to_wstring(GetCurrentProcessId()) + L"_" + name;
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::wstring ThisProgram() {
  wchar_t path[MAX_PATH + 1] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

// String table block 1 holds strings 16..31 in the resource's own numbering:
// the description is its second string.
std::vector<WCHAR> DescriptionBlock(const std::wstring& description) {
  std::vector<WCHAR> block{0, static_cast<WCHAR>(description.size())};
  block.insert(block.end(), description.begin(), description.end());
  block.resize(block.size() + 14, 0);
  return block;
}

void MakeScreensaver(const std::wstring& path, const std::wstring& description) {
  ASSERT_TRUE(CopyFileW(ThisProgram().c_str(), path.c_str(), FALSE));
  const HANDLE update = BeginUpdateResourceW(path.c_str(), FALSE);
  ASSERT_NE(update, nullptr);
  std::vector<WCHAR> block = DescriptionBlock(description);
  ASSERT_TRUE(UpdateResourceW(update, RT_STRING, MAKEINTRESOURCEW(1), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                              block.data(), static_cast<DWORD>(block.size() * sizeof(WCHAR))));
  ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
}

class ScreensaverRemoval : public testing::Test {
 protected:
  void SetUp() override {
    MakeScreensaver(system_ + L"\\qzvokAAA.scr", L"Autumn Forest");
    WriteFileBytes(system_ + L"\\qzvokBBB.scr", B({'n', 'o', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm'}));
    WriteFileBytes(system_ + L"\\other.scr", B({1}));
    MakeScreensaver(windows_ + L"\\qzvokCCC.scr", L"Sea Shore");
  }
  void TearDown() override {
    for (const wchar_t* name : {L"\\qzvokAAA.scr", L"\\qzvokBBB.scr", L"\\other.scr"})
      DeleteFileW((system_ + name).c_str());
    DeleteFileW((windows_ + L"\\qzvokCCC.scr").c_str());
    RemoveDirectoryW(system_.c_str());
    RemoveDirectoryW(windows_.c_str());
  }

  std::vector<std::wstring> Folders() const { return {system_, windows_}; }

  std::vector<ScreensaverEntry> Found() const {
    ScreenSaverFind finder(ScreenSaverFind::kPattern, Folders());
    std::vector<ScreensaverEntry> entries;
    while (finder.Next()) entries.push_back(ReadScreensaverEntry(finder));
    return entries;
  }

  const std::wstring system_ = MakeFolder(L"system");
  const std::wstring windows_ = MakeFolder(L"windows");
};

TEST_F(ScreensaverRemoval, ListsTheSystemFolderFirstByDescriptionOrFileName) {
  const std::vector<ScreensaverEntry> entries = Found();
  ASSERT_EQ(entries.size(), 3u);
  // The order inside a folder is the file system's; the folders come in order.
  std::vector<std::wstring> systemDescriptions{entries[0].description, entries[1].description};
  std::sort(systemDescriptions.begin(), systemDescriptions.end());
  EXPECT_EQ(systemDescriptions, (std::vector<std::wstring>{L"Autumn Forest", L"qzvokBBB"}));
  EXPECT_EQ(entries[2].description, L"Sea Shore");
  EXPECT_EQ(entries[2].path, windows_ + L"\\qzvokCCC.scr");
}

TEST_F(ScreensaverRemoval, FindsNothingInEmptyFolders) {
  ScreenSaverFind finder(ScreenSaverFind::kPattern, {MakeFolder(L"empty")});
  EXPECT_FALSE(finder.Next());
  EXPECT_FALSE(finder.Next());
  RemoveDirectoryW(MakeFolder(L"empty").c_str());
}

std::vector<std::wstring> ListLines(HWND list) {
  std::vector<std::wstring> lines;
  for (int i = 0; i < static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) {
    wchar_t text[256] = {};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    lines.push_back(text);
  }
  return lines;
}

TEST_F(ScreensaverRemoval, RemovingKeepsASelectionAtTheSamePlaceUntilTheListIsEmpty) {
  // No installer in the program folder: starting it fails silently and the
  // entry leaves the list all the same.
  CUninstallSS dialog(MakeFolder(L"program"), Folders());
  ASSERT_TRUE(dialog.Create(CUninstallSS::IDD));
  const HWND list = GetDlgItem(dialog.m_hWnd, 1045);
  const HWND remove = GetDlgItem(dialog.m_hWnd, 1005);
  ASSERT_EQ(ListLines(list).size(), 3u);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);

  SendMessageW(list, LB_SETCURSEL, 2, 0);
  SendMessageW(remove, BM_CLICK, 0, 0);
  EXPECT_EQ(ListLines(list).size(), 2u);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1) << "the new last entry";

  SendMessageW(list, LB_SETCURSEL, 0, 0);
  const std::wstring kept = ListLines(list)[1];
  SendMessageW(remove, BM_CLICK, 0, 0);
  EXPECT_EQ(ListLines(list), std::vector<std::wstring>{kept});
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);

  SendMessageW(remove, BM_CLICK, 0, 0);
  EXPECT_TRUE(ListLines(list).empty());
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
  SendMessageW(remove, BM_CLICK, 0, 0);  // nothing selected: nothing happens
  EXPECT_TRUE(ListLines(list).empty());
  dialog.DestroyWindow();
  RemoveDirectoryW(MakeFolder(L"program").c_str());
}

}  // namespace
