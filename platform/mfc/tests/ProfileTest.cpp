// The application profile in the registry and the recent-file list.
#include <gtest/gtest.h>

#include "TestApp.h"

namespace {

struct RegistryValue {
  DWORD type = 0;
  std::vector<BYTE> bytes;
};

RegistryValue ReadValue(const std::wstring& key, const std::wstring& name) {
  RegistryValue value;
  DWORD size = 0;
  // The first call, without a buffer, only gets the size; a missing value gives type 0 and no
  // bytes. RRF_NOEXPAND returns expandable strings unexpanded.
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type, nullptr,
                   &size) != ERROR_SUCCESS)
    return {};
  value.bytes.resize(size);
  RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &value.type,
               value.bytes.data(), &size);
  return value;
}

std::vector<BYTE> StringBytes(const std::wstring& text) {
  const auto* first = reinterpret_cast<const BYTE*>(text.c_str());
  // Includes the terminating null, as the registry stores it for REG_SZ.
  return {first, first + (text.size() + 1) * sizeof(wchar_t)};
}

class ProfileTest : public testing::Test {
 protected:
  void SetUp() override {
    MainFrame();
    // Each test starts and ends with the profile emptied.
    DeleteProfile();
  }
  void TearDown() override { DeleteProfile(); }
};

TEST_F(ProfileTest, ValuesOfTheEmptySectionSitDirectlyInTheApplicationKey) {
  EXPECT_EQ(theApp.m_pszProfileName, L"FrameworkTest");
  ASSERT_TRUE(theApp.WriteProfileString(L"", L"Directory", L"C:\\Programs\\Test"));
  // Values of the empty section go straight into the application's key and not into a subkey.
  ASSERT_TRUE(theApp.WriteProfileInt(L"", L"welcome", 0));

  RegistryValue text = ReadValue(kProfilePath, L"Directory");
  EXPECT_EQ(text.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(text.bytes, StringBytes(L"C:\\Programs\\Test"));  // with its terminating null
  RegistryValue number = ReadValue(kProfilePath, L"welcome");
  EXPECT_EQ(number.type, static_cast<DWORD>(REG_DWORD));
  // The DWORD 0 is stored as four zero bytes.
  EXPECT_EQ(number.bytes, (std::vector<BYTE>{0, 0, 0, 0}));

  EXPECT_EQ(theApp.GetProfileString(L"", L"Directory"), L"C:\\Programs\\Test");
  EXPECT_EQ(theApp.GetProfileInt(L"", L"welcome", 1), 0u);
}

TEST_F(ProfileTest, NamedSectionsAreSubkeys) {
  ASSERT_TRUE(theApp.WriteProfileInt(L"Settings", L"Count", 7));
  RegistryValue number = ReadValue(std::wstring(kProfilePath) + L"\\Settings", L"Count");
  EXPECT_EQ(number.bytes, (std::vector<BYTE>{7, 0, 0, 0}));
  EXPECT_EQ(theApp.GetProfileInt(L"Settings", L"Count", 0), 7u);
}

TEST_F(ProfileTest, MissingOrMistypedValuesGiveTheDefault) {
  theApp.WriteProfileString(L"", L"number_as_text", L"12");
  EXPECT_EQ(theApp.GetProfileInt(L"", L"absent", 5), 5u);
  // A value stored as text is not read as a number: the default comes back.
  EXPECT_EQ(theApp.GetProfileInt(L"", L"number_as_text", 5), 5u);
  EXPECT_EQ(theApp.GetProfileString(L"", L"absent", L"fallback"), L"fallback");
}

TEST_F(ProfileTest, ANullValueDeletesTheEntryAndAnEmptyEntryTheSection) {
  theApp.WriteProfileString(L"", L"gone", L"x");
  theApp.WriteProfileString(L"Old", L"a", L"1");
  // A null value deletes that entry, and a null value with an empty entry deletes the whole Old
  // subkey.
  ASSERT_TRUE(theApp.WriteProfileString(L"", L"gone", nullptr));
  ASSERT_TRUE(theApp.WriteProfileString(L"Old", L"", nullptr));
  EXPECT_TRUE(ReadValue(kProfilePath, L"gone").bytes.empty());
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kProfilePath) + L"\\Old").c_str(), 0, KEY_READ, &key),
            ERROR_SUCCESS);
  // The profile key itself is never deleted through a section.
  EXPECT_FALSE(theApp.WriteProfileString(L"", L"", nullptr));
}

TEST_F(ProfileTest, RecentFilesKeepTheNewestFourOnceEach) {
  CRecentFileList& recent = *theApp.m_pRecentFileList;
  while (recent.GetSize() > 0) recent.Remove(0);
  for (const wchar_t* path : {L"C:\\a.tdoc", L"C:\\b.tdoc", L"C:\\c.tdoc", L"C:\\d.tdoc", L"C:\\e.tdoc"})
    theApp.AddToRecentFileList(path);
  // The list holds four, so a.tdoc drops out; this spelling matches c.tdoc regardless of case, and
  // the entry moves to the front with the new spelling, giving C, e, d, b.
  theApp.AddToRecentFileList(L"c:\\C.TDOC");  // the same file again moves to the front
  // Writes the list as File1 to File4 under Recent File List.
  theApp.SaveStdProfileSettings();

  const std::wstring section = std::wstring(kProfilePath) + L"\\Recent File List";
  const std::wstring expected[] = {L"c:\\C.TDOC", L"C:\\e.tdoc", L"C:\\d.tdoc", L"C:\\b.tdoc"};
  ASSERT_EQ(recent.GetSize(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(recent[i], expected[i]);
    EXPECT_EQ(ReadValue(section, L"File" + std::to_wstring(i + 1)).bytes, StringBytes(expected[i]));
  }
  EXPECT_TRUE(ReadValue(section, L"File5").bytes.empty());

  // ReadList restores the removed entry from what SaveStdProfileSettings wrote.
  recent.Remove(0);
  recent.ReadList(theApp);
  EXPECT_EQ(recent.GetSize(), 4u);
  EXPECT_EQ(recent[0], expected[0]);
}

TEST_F(ProfileTest, RecentFilesReplaceTheirMenuItem) {
  CRecentFileList& recent = *theApp.m_pRecentFileList;
  while (recent.GetSize() > 0) recent.Remove(0);
  TestFrame& frame = MainFrame();
  HMENU file = GetSubMenu(frame.GetMenu(), 0);
  frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  // With the list empty, the first recent-file item is grayed out.
  EXPECT_TRUE(GetMenuState(file, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);

  theApp.AddToRecentFileList(L"C:\\one.tdoc");
  theApp.AddToRecentFileList(L"C:\\two.tdoc");
  frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  wchar_t text[256] = {};
  GetMenuStringW(file, ID_FILE_MRU_FILE1, text, 256, MF_BYCOMMAND);
  // Entries are numbered from &1, newest first.
  EXPECT_STREQ(text, L"&1 C:\\two.tdoc");
  GetMenuStringW(file, ID_FILE_MRU_FILE1 + 1, text, 256, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"&2 C:\\one.tdoc");
  EXPECT_FALSE(GetMenuState(file, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);
  // Two entries take the place of the resource's single placeholder item, so the menu grows by
  // one.
  EXPECT_EQ(GetMenuItemCount(file), 9);  // one item more than the resource's eight

  while (recent.GetSize() > 0) recent.Remove(0);
  frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  GetMenuStringW(file, ID_FILE_MRU_FILE1, text, 256, MF_BYCOMMAND);
  // When the list is empty again, the placeholder "Recent Files" returns and the menu goes back to
  // eight items.
  EXPECT_STREQ(text, L"Recent Files");
  EXPECT_EQ(GetMenuItemCount(file), 8);
}

}  // namespace
