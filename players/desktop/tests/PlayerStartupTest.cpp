// The player program as other programs meet it: Brontalu.exe started beside
// the desktop-host program, with the project in the registry or on its command
// line. What is checked is what the user and the other programs see: the
// player window's class, title and visibility, the messages it shows, its exit
// code and the style of the shell's list view.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "DesktopHostProcess.h"
#include "PlayerProcess.h"
#include "PlayerRegistryValues.h"
#include "core/ProjectFile.h"
#include "core/QN_DocResManager.h"
#include "core/QN_IOF_ArchiveStream.h"
#include "desktop/PlayerMessages.h"
#include "desktop/PlayerStartup.h"
#include "desktop/RemoteListView.h"
#include "mfc/Archive.h"
#include "mfc/File.h"
#include "render/QN_SlideShow_Light.h"

namespace {

using namespace std::chrono_literals;


// ---- command line -----------------------------------------------------------

struct TailCase {
  const wchar_t* commandLine;
  const wchar_t* tail;
};

class CommandLineTailCases : public ::testing::TestWithParam<TailCase> {};

TEST_P(CommandLineTailCases, TailIsTheTextAfterTheProgramName) {
  EXPECT_EQ(CommandLineTail(GetParam().commandLine), GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLineTailCases,
    ::testing::Values(TailCase{L"Brontalu.exe", L""}, TailCase{L"Brontalu.exe   ", L""},
                      TailCase{L"C:\\p\\Brontalu.exe C:\\My Scenes\\a.kve", L"C:\\My Scenes\\a.kve"},
                      TailCase{L"\"C:\\Program Files\\K\\Brontalu.exe\" C:\\x y\\a.kve", L"C:\\x y\\a.kve"},
                      TailCase{L"\"C:\\Program Files\\K\\Brontalu.exe\"\t \"C:\\a.kve\"", L"\"C:\\a.kve\""},
                      TailCase{L"\"unterminated quote", L""},
                      TailCase{L"Brontalu.exe C:\\\u0417\u0438\u043c\u0430.kve", L"C:\\\u0417\u0438\u043c\u0430.kve"}));

// ---- files and registry -----------------------------------------------------

// An empty but current project: no slides, no music.
std::wstring WriteEmptyProject(const std::wstring& name) {
  const std::wstring path = TempFolder() + name;
  QN_SlideShow_Light root;
  QN_DocResManager resources;
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  CArchive archive(&file, CArchive::store);
  QN_IOF_RW<CArchive> stream(&archive);
  WriteProject(stream, root, resources);
  archive.Close();
  file.Close();
  return path;
}

std::wstring WriteBytes(const std::wstring& name, const std::vector<unsigned char>& bytes) {
  return WriteTempFile(name, std::as_bytes(std::span(bytes)));
}

// The magic of an older project format, as the archive writes strings.
std::vector<unsigned char> OutdatedProjectBytes() {
  std::vector<unsigned char> bytes = {0xFF, 0xFE, 0xFF, 11};
  for (const char c : std::string("KVE v 2.0.0")) {
    bytes.push_back(static_cast<unsigned char>(c));
    bytes.push_back(0);
  }
  return bytes;
}

void StoreStartSettings(const std::wstring& projectPath) {
  SetUserString(L"File_path", projectPath);
  SetUserDword(L"Show dialog", 0);
}

class PlayerStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Ready());
    project_ = WriteEmptyProject(L"startup_empty.kve");
    StoreStartSettings(project_);
  }

  HWND Host() const { return host_.ShellView(); }

  DesktopHostProcess host_;
  std::wstring project_;
};

// ---- tests ------------------------------------------------------------------

TEST_F(PlayerStartupTest, PlayerWindowIsAChildOfTheDesktopHostNamedByItsClass) {
  PlayerProcess player;
  ASSERT_TRUE(player.Started());
  HWND window = player.WaitForWindow(Host());
  ASSERT_NE(window, nullptr);
  ExpectPlayerWindowOverHost(window, Host());

  ExpectEndsCleanly(player, window);
}

// The player's own copy of the desktop view inside its window, once it shows.
HWND PlayersIconList(HWND playerWindow) {
  const HWND view = FindWindowExW(playerWindow, nullptr, L"SHELLDLL_DefView", nullptr);
  if (view == nullptr || !IsWindowVisible(view)) return nullptr;
  return FindWindowExW(view, nullptr, L"SysListView32", nullptr);
}

// Folders on the prefix's desktop for the length of a test.
class DesktopFolders {
 public:
  explicit DesktopFolders(std::vector<std::wstring> names) : names_(std::move(names)) {
    for (const auto& name : names_) AddDesktopFolder(name);
  }
  ~DesktopFolders() {
    for (const auto& name : names_) RemoveDesktopFolder(name);
  }
  DesktopFolders(const DesktopFolders&) = delete;
  DesktopFolders& operator=(const DesktopFolders&) = delete;

 private:
  std::vector<std::wstring> names_;
};

TEST(PlayerIcons, StandAtTheShellsPlacesOnceThePlayerHasPaintedThem) {
  constexpr PlacedIcon kIcons[] = {
      {L"Kilo", 300, 40}, {L"Lima", 500, 200}, {L"Mike", 40, 380}, {L"November", 640, 460}};
  std::vector<std::wstring> labels;
  for (const auto& icon : kIcons) labels.emplace_back(icon.label);
  const DesktopFolders folders(labels);
  DesktopHostProcess host(ItemOptions(kIcons));
  ASSERT_TRUE(host.Ready());
  StoreStartSettings(WriteEmptyProject(L"icons_empty.kve"));
  PlayerProcess player;
  ASSERT_TRUE(player.Started());
  const HWND window = player.WaitForWindow(host.ShellView());
  ASSERT_NE(window, nullptr);

  // The view shows at the first synchronisation, which leaves the list view
  // to paint; once nothing is left to paint, the paint has run.
  HWND icons = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    icons = PlayersIconList(window);
    RECT pending{};
    return icons != nullptr && !GetUpdateRect(icons, &pending, FALSE);
  })) << "the player's icons never showed";
  const auto list = RemoteListView::Open(icons);
  ASSERT_TRUE(list.has_value());
  const auto shown = list->ReadIcons();
  ASSERT_TRUE(shown.has_value());
  for (const auto& icon : kIcons) {
    SCOPED_TRACE(testing::Message() << "icon " << testing::PrintToString(std::wstring(icon.label)));
    const auto place = shown->find(icon.label);
    ASSERT_NE(place, shown->end());
    EXPECT_EQ(place->second.x, icon.x);
    EXPECT_EQ(place->second.y, icon.y);
  }
  ExpectEndsCleanly(player, window);
}

// A second start of the same kind ends the first and takes over: a player
// replaces a player, a preview replaces a preview.
class SecondStart : public PlayerStartupTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::wstring Arguments() const { return GetParam() ? project_ : std::wstring(); }
};

TEST_P(SecondStart, EndsTheFirstAndTakesOver) {
  PlayerProcess first(Arguments());
  ASSERT_NE(first.WaitForWindow(Host()), nullptr);
  PlayerProcess second(Arguments());
  EXPECT_EQ(first.WaitForExit(), 0u);
  HWND window = second.WaitForWindow(Host());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ClassOf(window), GetParam() ? kPreviewClass : kPlayerClass);
  ExpectEndsCleanly(second, window);
}

INSTANTIATE_TEST_SUITE_P(PlayerOrPreview, SecondStart, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Preview" : "Player"); });

TEST_F(PlayerStartupTest, PreviewHidesTheRunningPlayerAndShowsItAgainWhenItEnds) {
  PlayerProcess player;
  HWND playerWindow = player.WaitForWindow(Host());
  ASSERT_NE(playerWindow, nullptr);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(playerWindow) != FALSE; }));

  ExpectPreviewPausesAndResumes(player, playerWindow, Host(), project_);
}

// A second preview ends the first; the player stays hidden until the newer
// preview ends, and then comes back once.
TEST_F(PlayerStartupTest, OverlappingPreviewsResumeThePlayerOnlyWhenTheNewestEnds) {
  PlayerProcess player;
  HWND playerWindow = player.WaitForWindow(Host());
  ASSERT_NE(playerWindow, nullptr);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(playerWindow) != FALSE; }));

  PlayerProcess first(project_);
  ASSERT_NE(first.WaitForWindow(Host()), nullptr);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(playerWindow); }));
  PlayerProcess second(project_);
  EXPECT_EQ(first.WaitForExit(), 0u);
  HWND secondWindow = second.WaitForWindow(Host());
  ASSERT_NE(secondWindow, nullptr);
  // The first preview's end is over: whatever it sent has been handled.
  PumpMessages(500);
  EXPECT_FALSE(IsWindowVisible(playerWindow)) << "the player shows under the newer preview";

  PostMessageW(secondWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(second.WaitForExit(), 0u);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(playerWindow) != FALSE; }));
  ExpectEndsCleanly(player, playerWindow);
}

// Previews started at once, each while the others are still starting: one
// stays, and the player shows again only when that one ends.
TEST_F(PlayerStartupTest, PreviewsStartedAtOnceLeaveOneAndThePlayerHiddenUntilItEnds) {
  PlayerProcess player;
  HWND playerWindow = player.WaitForWindow(Host());
  ASSERT_NE(playerWindow, nullptr);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(playerWindow) != FALSE; }));

  std::array<std::unique_ptr<PlayerProcess>, 3> previews;
  for (auto& preview : previews) preview = std::make_unique<PlayerProcess>(project_);
  const auto running = [&] {
    return std::count_if(previews.begin(), previews.end(), [](const auto& preview) { return preview->Running(); });
  };
  ASSERT_TRUE(WaitFor([&] { return running() == 1; })) << running() << " previews run";
  const auto last = std::find_if(previews.begin(), previews.end(), [](const auto& preview) { return preview->Running(); });
  for (const auto& preview : previews) {
    if (preview != *last) {
      EXPECT_EQ(preview->WaitForExit(), 0u);
    }
  }
  HWND lastWindow = (*last)->WaitForWindow(Host());
  ASSERT_NE(lastWindow, nullptr);
  // The others have ended: whatever they sent has been handled.
  EXPECT_FALSE(IsWindowVisible(playerWindow)) << "the player shows under the preview";

  PostMessageW(lastWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ((*last)->WaitForExit(), 0u);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(playerWindow) != FALSE; }));
  ExpectEndsCleanly(player, playerWindow);
}

TEST_F(PlayerStartupTest, CommandLinePathThatDoesNotExistIsIgnored) {
  PlayerProcess player(TempFolder() + L"no such project.kve");
  HWND window = player.WaitForWindow(Host());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ClassOf(window), kPlayerClass);
  ExpectEndsCleanly(player, window);
}

struct FailingProject {
  const char* name;
  std::function<std::wstring()> make;  // the path given to the player
  const wchar_t* message;
};

class FailingProjects : public PlayerStartupTest, public ::testing::WithParamInterface<FailingProject> {};

TEST_P(FailingProjects, PlayerShowsWhyAndEndsWithExitCodeOne) {
  StoreStartSettings(GetParam().make());
  PlayerProcess player;
  ExpectFailsWithMessage(player, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingProjects,
    ::testing::Values(
        FailingProject{"Outdated", [] { return WriteBytes(L"outdated.kve", OutdatedProjectBytes()); },
                       L"Cannot open file: Outdated file format.\nPlease resave the project file with Tamsique 2.5.9"},
        FailingProject{"Missing", [] { return TempFolder() + L"missing project.kve"; },
                       L"Cannot open file: Wrong file format."},
        FailingProject{"Truncated",
                       [] {
                         std::vector<unsigned char> bytes = OutdatedProjectBytes();
                         bytes.resize(9);
                         return WriteBytes(L"truncated.kve", bytes);
                       },
                       L"Cannot open file: Wrong file format."},
        FailingProject{"NotAProject", [] { return WriteBytes(L"text.kve", {'h', 'e', 'l', 'l', 'o'}); },
                       L"Cannot open file: Wrong file format."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerStartupTest, FailedPreviewStillResumesThePausedPlayer) {
  PlayerProcess player;
  HWND playerWindow = player.WaitForWindow(Host());
  ASSERT_NE(playerWindow, nullptr);
  const std::wstring outdated = WriteBytes(L"outdated_preview.kve", OutdatedProjectBytes());
  PlayerProcess preview(outdated);
  const std::optional<PlayerMessage> message = preview.WaitForMessage();
  ASSERT_TRUE(message.has_value());
  // The pause is posted: a busy player may take it after the preview's box shows.
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(playerWindow); }));
  Dismiss(*message);
  EXPECT_EQ(preview.WaitForExit(), 1u);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(playerWindow) != FALSE; }));
  ExpectEndsCleanly(player, playerWindow);
}

TEST(PlayerWithoutDesktop, SaysWhereIsDesktopAndFails) {
  PlayerProcess player;
  ExpectFailsWithMessage(player, L"Where is desktop?");
}

// The 5.x path: the shell's own list view draws the icons over the player.
class ReportedWindowsXp : public PlayerStartupTest {
 protected:
  void SetUp() override {
    PlayerStartupTest::SetUp();
    xp_.emplace(L"Brontalu.exe", L"winxp64");
    ASSERT_TRUE(xp_->Set());
  }
  void TearDown() override { xp_.reset(); }

  bool ListViewIsRegional() const {
    DWORD_PTR style = 0;
    SendMessageTimeoutW(host_.ListView(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0, SMTO_ABORTIFHUNG, 5000, &style);
    return (style & LVS_EX_REGIONAL) != 0;
  }

  std::optional<ReportedVersion> xp_;
};

TEST_F(ReportedWindowsXp, ShellListViewTurnsRegionalOverThePlayerAndBackAtTheEnd) {
  if (!RunningUnderWine()) GTEST_SKIP() << "needs Wine's per-program version";
  PlayerProcess player;
  HWND window = player.WaitForWindow(Host());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ListViewIsRegional(); }));
  // The player turns the list view regional first and then goes below it.
  EXPECT_TRUE(WaitFor([&] { return GetWindow(window, GW_HWNDLAST) == window; }))
      << "the player lies below the shell's list view";
  EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
  ExpectEndsCleanly(player, window);
  EXPECT_FALSE(ListViewIsRegional());
}

}  // namespace
