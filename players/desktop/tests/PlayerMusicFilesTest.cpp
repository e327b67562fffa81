// The desktop player as installed (Brontalu.exe without debug information,
// started beside the desktop-host program) plays projects that carry their
// music under names a shared project could choose. The player runs with a
// temporary folder of the test's own, so that everything in it can be
// compared: nothing outside the players' music folder is created or changed,
// the music folder holds only music names, and the entry plays (the player
// holds its file open, as the graph does while it plays).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

Bytes ReadWhole(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> chars((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Bytes bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

void WriteWhole(const fs::path& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Text(std::string_view text) {
  const auto* first = reinterpret_cast<const std::byte*>(text.data());
  return Bytes(first, first + text.size());
}

// What a file holds, in short: its size and a hash of its bytes.
std::string Summary(const Bytes& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const std::byte b : bytes) hash = (hash ^ std::to_integer<unsigned>(b)) * 0x100000001b3ULL;
  return std::to_string(bytes.size()) + " bytes, hash " + std::to_string(hash);
}

// Every file under folder with what it holds (folders as "folder"), by path
// relative to folder; the music folder is left out when asked. Nothing when
// folder does not exist.
std::map<std::wstring, std::string> Contents(const fs::path& folder, bool withoutMusicFolder) {
  std::map<std::wstring, std::string> contents;
  if (!fs::exists(folder)) return contents;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const std::wstring relative = fs::relative(it->path(), folder).wstring();
    if (withoutMusicFolder && relative == kMusicFolderName) {
      it.disable_recursion_pending();
      continue;
    }
    contents[relative] = it->is_directory() ? std::string("folder") : Summary(ReadWhole(it->path()));
  }
  return contents;
}

struct MusicNameCase {
  const char* label;
  std::vector<std::wstring> recorded;  // one entry per path, all of the same tune
  const wchar_t* playedAs;             // the name in the music folder; null: the name made from the bytes
};

class InstalledPlayerMusic : public ::testing::TestWithParam<MusicNameCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Ready());
    tune_ = ReadWhole(fs::current_path() / L"tone.mp3");
    ASSERT_FALSE(tune_.empty()) << "tone.mp3 beside the test";
  }

  DesktopHostProcess host_;
  Bytes tune_;
};

TEST_P(InstalledPlayerMusic, WritesOnlyInsideItsMusicFolderAndPlaysTheEntry) {
  const MusicNameCase& row = GetParam();
  const fs::path temporary = fs::path(TempFolder()) / (L"music-names-" + fs::path(row.label).wstring());
  fs::remove_all(temporary);
  fs::create_directories(temporary);
  // What an earlier preview of the editor and the desktop left there.
  WriteWhole(temporary / L"temp.kve", Text("the editor's own preview"));
  WriteWhole(temporary / L"desktop.ini", Text("[.ShellClassInfo]"));

  // Entries of one name share one file, the later bytes winning: the last
  // entry carries the tune with a byte of padding after its last frame.
  std::vector<CarriedMusic> music;
  for (const std::wstring& path : row.recorded) music.push_back({path, tune_});
  if (music.size() > 1) music.back().bytes.push_back(std::byte{0});
  const Bytes& played = music.back().bytes;
  const std::wstring project =
      WriteTempFile(L"music-names-" + fs::path(row.label).wstring() + L".kve",
                    SolidPictureProjectWithMusic(0x00FF00, music));
  const auto before = Contents(temporary, false);

  std::optional<PlayerProcess> player;
  {
    const TemporaryFolderOfStartedPrograms own(temporary);
    player.emplace(project);
  }
  HWND window = player->WaitForWindow(host_.ShellView());
  ASSERT_NE(window, nullptr);
  const fs::path musicFolder = temporary / kMusicFolderName;
  const fs::path file = musicFolder / (row.playedAs ? std::wstring(row.playedAs) : ContentFileNameFor(played));
  // The start is over once the preview's dialog shows: the music has started
  // (or failed) by then. Only then is the file looked at, since a look while
  // the player writes it or the graph opens it would stand in their way.
  ASSERT_NE(player->WaitForShownDialog(), nullptr) << "the player did not finish starting";
  ASSERT_TRUE(player->Running()) << "the player ended while starting";
  ASSERT_TRUE(fs::exists(file)) << "the player did not write the entry to " << file;
  EXPECT_EQ(ReadWhole(file), played) << "the played file does not hold the entry's music";
  EXPECT_TRUE(HeldByAnotherProgram(file)) << "the entry does not play from " << file;

  EXPECT_EQ(Contents(temporary, true), before) << "a file outside the music folder was created or changed";
  for (const auto& [name, summary] : Contents(musicFolder, false)) {
    EXPECT_TRUE(IsMusicFileName(name) || name == ContentFileNameFor(ReadWhole(musicFolder / name)))
        << testing::PrintToString(name) << " is not a music name";
  }
  ExpectEndsCleanly(*player, window);
  fs::remove_all(temporary);
  DeleteFileW(project.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Names, InstalledPlayerMusic,
    ::testing::Values(MusicNameCase{"Library", {L"C:\\x\\version.dll"}, nullptr},
                      MusicNameCase{"FolderSettings", {L"C:\\x\\desktop.ini"}, nullptr},
                      MusicNameCase{"EditorPreview", {L"C:\\x\\temp.kve"}, nullptr},
                      MusicNameCase{"FolderPart", {L"C:\\x\\..\\..\\..\\Windows\\song.exe"}, nullptr},
                      MusicNameCase{"EscapingName", {L"..\\..\\escaped.mp3"}, L"escaped.mp3"},
                      MusicNameCase{"DeviceName", {L"C:\\x\\CON.mp3"}, nullptr},
                      MusicNameCase{"Song", {L"C:\\music\\song.mp3"}, L"song.mp3"},
                      MusicNameCase{"SameName", {L"C:\\one\\same.mp3", L"D:\\two\\same.mp3"}, L"same.mp3"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
