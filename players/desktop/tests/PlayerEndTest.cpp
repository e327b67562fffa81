// The desktop player as installed, ended from outside while its music plays,
// as the uninstall tools and a second player end it (WM_DESTROY posted to its
// window): every end, one after the other in one session for about a minute
// with each track, comes within its wait with exit code 0. An end that crashes leaves the
// process to the system's crash handling and never gives that code.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DesktopHostProcess.h"
#include "PlayerProcess.h"
#include "PlayerTestProjects.h"
#include "TemporaryFolderOfStartedPrograms.h"
#include "desktop/MusicFiles.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

// Ends are made for this long, and at least kFewestEnds of them however slow
// the machine is.
constexpr auto kEndingTime = std::chrono::seconds(60);
constexpr int kFewestEnds = 5;

// The tune is recorded under a music name, so the player plays it from that
// name in its music folder.
constexpr wchar_t kRecordedMusic[] = L"C:\\music\\ends.mp3";
constexpr wchar_t kPlayedMusic[] = L"ends.mp3";

// The track: the short tone beside the test, its frames repeated. A minute
// long, it still plays when the player is ended; left a fraction of a second
// long, the player repeats it over and over, and an end often meets one of
// its ends not yet heard of.
struct TrackCase {
  const char* label;
  int toneRepeats;
};

class InstalledPlayerEnd : public ::testing::TestWithParam<TrackCase> {};

// One start of the player with the project, ended from outside once its music
// plays; what went wrong, or nothing. The music plays when the graph holds the
// file open: that is looked at only once the start is over (its dialog
// shows), since a look while the graph opens the file would stand in its way.
std::optional<std::string> StartAndEnd(const DesktopHostProcess& host, const std::wstring& project,
                                       const fs::path& music) {
  const PlayerProcess player(project);
  if (!player.Started()) return "the player did not start";
  HWND window = player.WaitForWindow(host.ShellView());
  if (window == nullptr) return "the player window did not appear";
  if (!player.WaitForShownDialog()) return "the player did not finish starting";
  if (!HeldByAnotherProgram(music.wstring())) return "the music does not play";
  EndFromOutside(window);
  const std::optional<DWORD> code = player.WaitForExit();
  if (!code) return "the player did not exit within its wait";
  if (*code != 0) return "the player exited with code " + std::to_string(*code);
  return std::nullopt;
}

TEST_P(InstalledPlayerEnd, EndsCleanlyWhileItsMusicPlaysEveryTime) {
  const DesktopHostProcess host;
  ASSERT_TRUE(host.Ready());
  const Bytes tone = ReadFileBytes((fs::current_path() / L"tone.mp3").wstring());
  ASSERT_FALSE(tone.empty()) << "tone.mp3 beside the test";
  Bytes tune;
  for (int i = 0; i < GetParam().toneRepeats; ++i) tune.insert(tune.end(), tone.begin(), tone.end());
  const fs::path temporary = fs::path(TempFolder()) / L"player-ends";
  fs::remove_all(temporary);
  fs::create_directories(temporary);
  const std::wstring project =
      WriteTempFile(L"player-ends.kve", SolidPictureProjectWithMusic(0x3060A0, kRecordedMusic, tune));
  const TemporaryFolderOfStartedPrograms own(temporary);
  const fs::path music = temporary / kMusicFolderName / kPlayedMusic;

  int ends = 0;
  const steady_clock::time_point start = steady_clock::now();
  while (ends < kFewestEnds || steady_clock::now() - start < kEndingTime) {
    const std::optional<std::string> failure = StartAndEnd(host, project, music);
    ASSERT_FALSE(failure.has_value()) << "start " << ends + 1 << ": " << *failure;
    ++ends;
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(steady_clock::now() - start).count();
  std::printf("%d ends in %lld s, each with exit code 0\n", ends, static_cast<long long>(seconds));
  RecordProperty("ends", ends);
  fs::remove_all(temporary);
  DeleteFileW(project.c_str());
}

INSTANTIATE_TEST_SUITE_P(Tracks, InstalledPlayerEnd,
                         ::testing::Values(TrackCase{"MinuteLong", 180}, TrackCase{"ShortAndRepeating", 1}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
