/*
 * Tests the choice between the regional and hosted-view icon paths by Windows major version, and
 * the regional path itself. RegionalPath starts a desktop host and places a player window beside
 * the shell's list view. It checks that ShowIconsOverPlayer turns on LVS_EX_REGIONAL and reorders
 * the windows, and that RestoreShellIcons turns the style off again. ReportedVersion runs a
 * separate probe program whose version Wine sets per program in the registry, and reads the result
 * from its exit code.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "DesktopHostProcess.h"
#include "desktop/OsVersion.h"
#include "desktop/RegionalIcons.h"

namespace {

TEST(IconLayerPath, Version5AloneTakesTheRegionalPath) {
  const struct {
    DWORD major;
    IconLayerPath path;
  } cases[] = {
      {4, IconLayerPath::HostedView},  {5, IconLayerPath::Regional},    {6, IconLayerPath::HostedView},
      {10, IconLayerPath::HostedView}, {0, IconLayerPath::HostedView},
  };
  // Streaming the major version names the failing case.
  for (const auto& test : cases) EXPECT_EQ(IconLayerPathFor(test.major), test.path) << test.major;
}

TEST(IconLayerPath, ThisSystemReportsALaterVersion) {
  // The machine running the tests is expected to report version 6 or later, so the hosted-view
  // path is the current one.
  EXPECT_GE(OsMajorVersion(), 6u);
  EXPECT_FALSE(IsOsMajorVersion5());
  EXPECT_EQ(CurrentIconLayerPath(), IconLayerPath::HostedView);
}

LONG ExtendedStyle(HWND listView) {
  // The extended style bits come back as the message's LRESULT; they are narrowed to LONG so the
  // masks can be compared.
  return static_cast<LONG>(SendMessageW(listView, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}

// A player window as the 5.x path makes it: a child of the desktop host,
// in front of the shell's list view until the path moves it.
HWND MakePlayerIn(HWND host) {
  RECT area{};
  GetClientRect(host, &area);
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, area.right,
                         area.bottom, host, nullptr, nullptr, nullptr);
}

class RegionalPath : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Ready());
    // Players are made as children of the list view's parent, which makes the player and the list
    // view siblings.
    viewHost_ = GetParent(host_.ListView());
  }
  DesktopHostProcess host_{{L"--item=Alpha@300,40"}};
  HWND viewHost_ = nullptr;
};

TEST_F(RegionalPath, ShowsTheShellsIconsOverThePlayer) {
  const HWND player = MakePlayerIn(viewHost_);
  ASSERT_NE(player, nullptr);
  // Bringing the player to the top puts it in front of the list view, before the regional style is
  // set.
  SetWindowPos(player, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(SiblingIconListView(player), host_.ListView());
  EXPECT_EQ(ExtendedStyle(host_.ListView()) & LVS_EX_REGIONAL, 0);

  EXPECT_TRUE(ShowIconsOverPlayer(player));
  EXPECT_EQ(ExtendedStyle(host_.ListView()) & LVS_EX_REGIONAL, LVS_EX_REGIONAL);
  // Afterwards no sibling follows the player and the list view is the host's first child, so the
  // icons sit in front of the player.
  EXPECT_EQ(GetWindow(player, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(viewHost_, GW_CHILD), host_.ListView());

  RestoreShellIcons(player);
  EXPECT_EQ(ExtendedStyle(host_.ListView()) & LVS_EX_REGIONAL, 0);
  DestroyWindow(player);
}

TEST_F(RegionalPath, FailsWithoutAShellListViewBesideThePlayer) {
  // The popup has no other children, so the player has no list view beside it.
  const HWND lonely = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const HWND player = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, lonely, nullptr, nullptr, nullptr);
  EXPECT_EQ(SiblingIconListView(player), nullptr);
  EXPECT_FALSE(ShowIconsOverPlayer(player));
  // Restoring with no list view found must not disturb anything, and a null player is refused
  // outright.
  RestoreShellIcons(player);
  EXPECT_FALSE(ShowIconsOverPlayer(nullptr));
  DestroyWindow(lonely);
}

// The real version check, in a program of its own that Wine reports as
// Windows XP x64 (5.2) through its per-program setting.
class ReportedVersion : public ::testing::Test {
 protected:
  static constexpr wchar_t kProbe[] = L"desktop_version_probe.exe";
  static constexpr wchar_t kSettingsKey[] = L"Software\\Wine\\AppDefaults\\desktop_version_probe.exe";

  void SetUp() override {
    if (!RunningUnderWine()) GTEST_SKIP() << "the version is set through Wine's per-program settings";
  }
  // Deleting the key removes the version the test set for the probe.
  void TearDown() override { RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKey); }

  static void ReportVersion(const wchar_t* version) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The byte count includes the terminating null wide character, as REG_SZ data requires.
    const DWORD bytes = static_cast<DWORD>((wcslen(version) + 1) * sizeof(wchar_t));
    EXPECT_EQ(RegSetValueExW(key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), bytes), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  static DWORD RunProbe(const wchar_t* mode) {
    // CreateProcessW may write into the command line, so it gets the mutable buffer of a non-const
    // string.
    std::wstring commandLine = L"\"" + TestProgramDirectory() + kProbe + L"\" " + mode;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
      return 1000;
    CloseHandle(started.hThread);
    DWORD exitCode = 1001;
    if (WaitForSingleObject(started.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(started.hProcess, &exitCode);
    CloseHandle(started.hProcess);
    return exitCode;
  }
};

TEST_F(ReportedVersion, Windows5xTakesTheRegionalPathOnTheShellsListView) {
  DesktopHostProcess host({L"--item=Alpha@300,40"});
  ASSERT_TRUE(host.Ready());
  ReportVersion(L"winxp64");
  // Wine reports winxp64 as 5.2, so the probe exits with major version 5.
  EXPECT_EQ(RunProbe(L"version"), 5u);
  EXPECT_EQ(RunProbe(L"apply"), 0u);
  EXPECT_EQ(ExtendedStyle(host.ListView()) & LVS_EX_REGIONAL, LVS_EX_REGIONAL);
  EXPECT_EQ(RunProbe(L"restore"), 0u);
  EXPECT_EQ(ExtendedStyle(host.ListView()) & LVS_EX_REGIONAL, 0);
}

TEST_F(ReportedVersion, LaterVersionsLeaveTheShellsListViewAlone) {
  DesktopHostProcess host({L"--item=Alpha@300,40"});
  ASSERT_TRUE(host.Ready());
  ReportVersion(L"win7");
  EXPECT_EQ(RunProbe(L"version"), 6u);
  // On a later version, apply exits with 2 and leaves the list view's style untouched.
  EXPECT_EQ(RunProbe(L"apply"), 2u);
  EXPECT_EQ(ExtendedStyle(host.ListView()) & LVS_EX_REGIONAL, 0);
}

}  // namespace
