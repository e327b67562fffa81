// The stand-alone player as other programs and the user meet it: exported
// copies of the template (and the template itself) started beside the
// desktop-host program. Checked are the player window (class, title, parent,
// size), how it replaces and is replaced by other players, the message for a
// project it cannot play, its settings dialog and the commands of its menu as
// the registry shows them.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DesktopHostProcess.h"
#include "ExportedPlayer.h"
#include "PlayerProcess.h"
#include "PlayerRegistryValues.h"
#include "PlayerTestProjects.h"
#include "StandaloneResources.h"
#include "TestSupport.h"
#include "core/ProgramPath.h"
#include "desktop/PlayerMessages.h"

namespace {

// The player must show this for every project it cannot read, from a missing resource to the bare
// template.
constexpr wchar_t kWrongFormat[] = L"Cannot open file: Wrong file format.";
constexpr std::uint32_t kGreen = 0x00FF00;

// The desktop player started beside a stand-alone one reads its project from "File_path".
void DeleteStartupSettings() {
  DeleteStoredSettings();
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kPlayerSettingsKey, L"File_path");
}

// A project file for the desktop player, named by "File_path".
std::wstring WriteProjectFile(const std::wstring& name) { return WriteTempFile(name, SolidPictureProject(kGreen)); }

// An exported copy beside the test program for the length of a test.
class Export {
 public:
  // Exports at construction and deletes the copy in the destructor, so the file goes away even
  // when an assertion ends the test early. Copying is disabled so the file is removed only once.
  Export(const std::wstring& name, const std::optional<ProjectBytes>& project) : name_(name) {
    // A failure is only recorded. Callers check Exported() before starting the copy.
    exported_ = ExportPlayer(ExportPath(name), project);
  }
  ~Export() { RemoveExport(ExportPath(name_)); }
  Export(const Export&) = delete;
  Export& operator=(const Export&) = delete;

  bool Exported() const { return exported_; }
  const std::wstring& Name() const { return name_; }

 private:
  std::wstring name_;
  bool exported_ = false;
};

// Counts the host's direct children of the player class. Passing the previous child makes
// FindWindowExW continue after it, and the loop ends at null.
int PlayerWindowsUnder(HWND host) {
  int count = 0;
  for (HWND child = FindWindowExW(host, nullptr, kPlayerClass, nullptr); child;
       child = FindWindowExW(host, child, kPlayerClass, nullptr))
    ++count;
  return count;
}

// The settings dialog and the error message box are both standard dialogs ("#32770"). Only the
// settings dialog holds the volume slider, which singles it out.
HWND SettingsDialogOf(const PlayerProcess& player) {
  return player.WaitForTopLevel([](HWND window) {
    return ClassOf(window) == L"#32770" && GetDlgItem(window, IDC_ZUVEX_VOLUME) != nullptr;
  });
}

// Every test needs the host running and starts without stored settings or "File_path". "Show
// dialog" 0 keeps the settings dialog hidden at start, and the green scene is already exported.
class StandaloneStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Ready());
    DeleteStartupSettings();
    SetUserDword(L"Show dialog", 0);
    ASSERT_TRUE(scene_.Exported());
  }
  void TearDown() override { DeleteStartupSettings(); }

  HWND Host() const { return host_.ShellView(); }

  // The player of the exported scene, running with its window.
  HWND StartScene(PlayerProcess& player) const {
    // These are EXPECTs because a helper that returns a value cannot use ASSERT. Callers assert on
    // the returned window instead.
    EXPECT_TRUE(player.Started());
    HWND window = player.WaitForWindow(Host());
    EXPECT_NE(window, nullptr);
    return window;
  }

  DesktopHostProcess host_;
  // Members are built in declaration order, so the host is running before the scene is exported.
  // The copy is removed before the host is torn down.
  Export scene_{L"zuvex_scene.exe", SolidPictureProject(kGreen)};
};

// ---- the player window ------------------------------------------------------

TEST_F(StandaloneStartup, PlaysInAChildOfTheDesktopHostNamedByItsClass) {
  PlayerProcess player({}, scene_.Name());
  HWND window = StartScene(player);
  ASSERT_NE(window, nullptr);
  ExpectPlayerWindowOverHost(window, Host());
  EXPECT_TRUE(player.Running());

  ExpectEndsCleanly(player, window);
}

// What a user shares: the template as installed (without debug information)
// and the project, and hardly anything more.
TEST_F(StandaloneStartup, AnExportedExampleIsTheTemplatePlusTheProjectAndPlaysIt) {
  // Allows for the growth that adding a resource section causes, on top of the project's own
  // bytes.
  constexpr std::uintmax_t kResourceOverhead = 16 * 1024;  // section alignment and directory entries
  const Bytes example = ReadFileBytes(ProgramFolder() + L"Forest Example.kve");
  ASSERT_FALSE(example.empty());
  const Export copy(L"zuvex_example.exe", ProjectBytes(example.begin(), example.end()));
  ASSERT_TRUE(copy.Exported());
  const std::uintmax_t templateSize = ReadFileBytes(PlayerTemplatePath()).size();
  const std::uintmax_t exportedSize = ReadFileBytes(ExportPath(copy.Name())).size();
  EXPECT_LE(exportedSize, templateSize + example.size() + kResourceOverhead)
      << "template " << templateSize << ", project " << example.size();

  PlayerProcess player({}, copy.Name());
  HWND window = StartScene(player);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(window) != FALSE; }));
  EXPECT_TRUE(player.Running());
  ExpectEndsCleanly(player, window);
}

TEST_F(StandaloneStartup, ExitCommandEndsThePlayer) {
  PlayerProcess player({}, scene_.Name());
  HWND window = StartScene(player);
  ASSERT_NE(window, nullptr);
  // Sent as a menu command would be. The player must exit with code 0 and leave no player window
  // under the host.
  PostMessageW(window, WM_COMMAND, ID_ZUVEX_EXIT, 0);
  EXPECT_EQ(player.WaitForExit(), 0u);
  EXPECT_EQ(FindWindowExW(Host(), nullptr, kPlayerClass, nullptr), nullptr);
}

// The 5.x path: the shell's own list view draws the icons over the player.
TEST_F(StandaloneStartup, OnWindowsXpTheShellListViewTurnsRegionalAndBackAtTheEnd) {
  // Skipped where the version the program sees cannot be set per program.
  if (!RunningUnderWine()) GTEST_SKIP() << "needs Wine's per-program version";
  const ReportedVersion xp(scene_.Name(), L"winxp64");
  ASSERT_TRUE(xp.Set());
  const auto regional = [this] {
    DWORD_PTR style = 0;
    // The style is read across processes with a 5-second limit, so a hung host fails the check
    // instead of blocking the test.
    SendMessageTimeoutW(host_.ListView(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0, SMTO_ABORTIFHUNG, 5000, &style);
    return (style & LVS_EX_REGIONAL) != 0;
  };
  {
    PlayerProcess player({}, scene_.Name());
    HWND window = StartScene(player);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitFor(regional));
    // The player turns the list view regional first and then goes below it.
    EXPECT_TRUE(WaitFor([&] { return GetWindow(window, GW_HWNDLAST) == window; }))
        << "the player lies below the shell's list view";
    // WS_CLIPSIBLINGS keeps the player from painting over the list view that lies above it.
    EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
    ExpectEndsCleanly(player, window);
  }
  // The player has ended by this point, and the list view must no longer be regional.
  EXPECT_FALSE(regional());
}

// ---- other players ----------------------------------------------------------

TEST_F(StandaloneStartup, SecondCopyClosesTheFirstAndTakesOver) {
  // A second, differently named copy must end the first with code 0 and then own the player window
  // under the host.
  const Export other(L"zuvex_other.exe", SolidPictureProject(kGreen));
  ASSERT_TRUE(other.Exported());
  PlayerProcess first({}, scene_.Name());
  ASSERT_NE(StartScene(first), nullptr);
  PlayerProcess second({}, other.Name());
  EXPECT_EQ(first.WaitForExit(), 0u);
  HWND window = second.WaitForWindow(Host());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ClassOf(window), kPlayerClass);
  ExpectEndsCleanly(second, window);
}

// Both players use the window class `ZTRManager`, so each ends the other.
class ReplacedBy : public StandaloneStartup, public ::testing::WithParamInterface<bool> {};

TEST_P(ReplacedBy, DesktopAndStandalonePlayersEndEachOther) {
  // The desktop player reads its project from "File_path", so the path is written before either
  // player starts.
  SetUserString(L"File_path", WriteProjectFile(L"standalone_desktop.kve"));
  const bool standaloneFirst = GetParam();
  PlayerProcess first({}, standaloneFirst ? scene_.Name() : L"Brontalu.exe");
  ASSERT_NE(first.WaitForWindow(Host()), nullptr);
  PlayerProcess second({}, standaloneFirst ? L"Brontalu.exe" : scene_.Name());
  EXPECT_EQ(first.WaitForExit(), 0u);
  HWND window = second.WaitForWindow(Host());
  ASSERT_NE(window, nullptr);
  // Exactly one player window must remain under the host, whichever player started first.
  EXPECT_EQ(PlayerWindowsUnder(Host()), 1);
  ExpectEndsCleanly(second, window);
}

INSTANTIATE_TEST_SUITE_P(Order, ReplacedBy, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "StandaloneFirst" : "DesktopFirst");
});

TEST_F(StandaloneStartup, DesktopPreviewPausesItAndResumesItWhenItEnds) {
  PlayerProcess player({}, scene_.Name());
  HWND window = StartScene(player);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(window) != FALSE; }));

  ExpectPreviewPausesAndResumes(player, window, Host(), WriteProjectFile(L"standalone_preview.kve"));
}

// ---- projects it cannot play ------------------------------------------------

struct FailingCase {
  const char* name;
  // The bytes are made when the test runs, not when the suite is instantiated. Returning none
  // exports a copy with the resource deleted.
  std::function<std::optional<ProjectBytes>()> project;  // none: no resource
};

class FailingProject : public StandaloneStartup, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(FailingProject, ShowsWrongFileFormatAndEndsWithExitCodeOne) {
  const Export copy(L"zuvex_failing.exe", GetParam().project());
  ASSERT_TRUE(copy.Exported());
  PlayerProcess player({}, copy.Name());
  ExpectFailsWithMessage(player, kWrongFormat);
}

// Keeps the first half of a valid project, rounding down, which cuts it in the middle of its
// content.
ProjectBytes HalfProject() {
  ProjectBytes bytes = SolidPictureProject(kGreen);
  bytes.resize(bytes.size() / 2);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingProject,
    ::testing::Values(FailingCase{"Missing", [] { return std::nullopt; }},
                      FailingCase{"Truncated", [] { return HalfProject(); }},
                      FailingCase{"NotAProject", [] { return ProjectBytes(16, std::byte{'h'}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The template itself carries no playable project, so started on its own it must show the same
// message.
TEST_F(StandaloneStartup, TheTemplateItselfShowsWrongFileFormat) {
  PlayerProcess player({}, L"zuvex.exe");
  ExpectFailsWithMessage(player, kWrongFormat);
}

// The message box is owned by the player window, so while it shows the
// desktop's own window is disabled; a player ended from outside in the middle
// of it leaves the desktop enabled.
TEST_F(StandaloneStartup, EndedWhileItsMessageShowsItLeavesTheDesktopEnabled) {
  PlayerProcess player({}, L"zuvex.exe");
  const HWND window = player.WaitForWindow(Host());
  ASSERT_NE(window, nullptr);
  // The test waits for the message to show, so the player is ended in the middle of it.
  ASSERT_TRUE(player.WaitForMessage().has_value());
  ASSERT_TRUE(WaitFor([&] { return !IsWindowEnabled(host_.Progman()); })) << "the box did not disable the desktop";
  EndFromOutside(window);
  // Ended from outside, the player exits with code 1, the same code as for any failing project.
  EXPECT_EQ(player.WaitForExit(), 1u);
  EXPECT_TRUE(IsWindowEnabled(host_.Progman())) << "the desktop stays disabled after the player";
}

// ---- settings dialog and commands -------------------------------------------

TEST_F(StandaloneStartup, SettingsDialogShowsAtStartInEnglishWithTheStoredSettings) {
  // Setting "Show dialog" to 1 overrides SetUp's 0. "Sleep time" 0 must appear as the first
  // priority entry selected.
  SetUserDword(L"Show dialog", 1);
  SetUserDword(L"\"Sound Volume\"", 30);
  SetUserDword(L"\"Sleep time\"", 0);
  PlayerProcess player({}, scene_.Name());
  HWND window = StartScene(player);
  ASSERT_NE(window, nullptr);
  HWND dialog = SettingsDialogOf(player);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(dialog) != FALSE; }));
  EXPECT_EQ(TextOf(dialog), L"Settings");
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ZUVEX_DONT_SHOW)), L"Don\u2019t show this at startup");
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ZUVEX_GALLERY)), L"Get more wallpapers\u2026");
  EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ZUVEX_MUTE)), L"Mute sound");
  EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_ZUVEX_VOLUME), TBM_GETPOS, 0, 0), 30);
  EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_ZUVEX_PRIORITY), CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_ZUVEX_PICTURE_POSITION), CB_GETCOUNT, 0, 0), 3);
  ExpectEndsCleanly(player, window);
}

TEST_F(StandaloneStartup, SettingsDialogIsMadeHiddenWhenNotToBeShown) {
  PlayerProcess player({}, scene_.Name());
  HWND window = StartScene(player);
  ASSERT_NE(window, nullptr);
  HWND dialog = SettingsDialogOf(player);
  ASSERT_NE(dialog, nullptr);
  // SetUp stored "Show dialog" 0, so the dialog exists but stays hidden until the settings command
  // arrives.
  EXPECT_FALSE(IsWindowVisible(dialog));
  PostMessageW(window, WM_COMMAND, ID_ZUVEX_SETTINGS, 0);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(dialog) != FALSE; }));
  ExpectEndsCleanly(player, window);
}

TEST_F(StandaloneStartup, IconSmoothingCommandChangesThatSettingAndNothingElse) {
  PlayerProcess player({}, scene_.Name());
  HWND window = StartScene(player);
  ASSERT_NE(window, nullptr);
  auto before = StoredSettings();
  PostMessageW(window, WM_COMMAND, ID_ZUVEX_ICON_SMOOTHING, 0);
  ASSERT_TRUE(WaitFor([] { return UserDword(L"\"Icon smoothing\"") == 1u; }));
  auto after = StoredSettings();
  // Index 1 is icon smoothing. Restoring it leaves a comparison of all the other settings, which
  // must be unchanged.
  after[1] = before[1];
  EXPECT_EQ(after, before);
  EXPECT_TRUE(player.Running());
  ExpectEndsCleanly(player, window);
}

// Commands posted to the player window and clicks in its dialog write the same registry values,
// and the dialog follows the commands: Fit selects index 1 and the mute command unchecks the box.
TEST_F(StandaloneStartup, MenuAndDialogDriveTheSharedSettings) {
  PlayerProcess player({}, scene_.Name());
  HWND window = StartScene(player);
  ASSERT_NE(window, nullptr);
  HWND dialog = SettingsDialogOf(player);
  ASSERT_NE(dialog, nullptr);

  PostMessageW(window, WM_COMMAND, ID_ZUVEX_FIT, 0);
  EXPECT_TRUE(WaitFor([] { return UserDword(L"\"PicPos\"") == 1u; }));
  EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_ZUVEX_PICTURE_POSITION), CB_GETCURSEL, 0, 0), 1);

  PostMessageW(window, WM_COMMAND, ID_ZUVEX_MUTE, 0);
  EXPECT_TRUE(WaitFor([] { return UserDword(L"\"Mute\"") == 0u; }));
  EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_ZUVEX_MUTE), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  SendMessageW(GetDlgItem(dialog, IDC_ZUVEX_MUTE), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitFor([] { return UserDword(L"\"Mute\"") == 1u; }));

  const HWND slider = GetDlgItem(dialog, IDC_ZUVEX_VOLUME);
  SendMessageW(slider, TBM_SETPOS, TRUE, 25);
  // The dialog acts on the new slider position only through this end-of-tracking message, as in a
  // user's drag.
  SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
  EXPECT_TRUE(WaitFor([] { return UserDword(L"\"Sound Volume\"") == 25u; }));

  ExpectEndsCleanly(player, window);
}

}  // namespace
