// The scene's music: volume formulas, the play list on a fake player and on
// the real DirectShow graph (short WAV files made here, completion events
// carried as WM_APP to a test window), embedded music written to the
// players' music folder, hostile names included, and the play list as the
// player builds it for every project it loads.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "desktop/DesktopPlayer.h"
#include "desktop/MusicFiles.h"
#include "desktop/QN_Desktop.h"
#include "desktop/SceneMusic.h"
#include "desktop/ScenePlaylist.h"
#include "core/QN_AudioFile.h"
#include "core/SharedRef.h"

namespace {

using Bytes = std::vector<std::byte>;

// --- test material ---------------------------------------------------------

// A mono 16-bit PCM WAV of a tone.
Bytes MakeWav(int milliseconds, int rate = 22050) {
  const std::uint32_t samples = static_cast<std::uint32_t>(rate) * milliseconds / 1000;
  const std::uint32_t dataBytes = samples * 2;
  Bytes wav;
  auto put = [&](const void* data, std::size_t size) {
    const auto* p = static_cast<const std::byte*>(data);
    wav.insert(wav.end(), p, p + size);
  };
  auto put32 = [&](std::uint32_t v) { put(&v, 4); };
  auto put16 = [&](std::uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  put32(36 + dataBytes);
  put("WAVEfmt ", 8);
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(static_cast<std::uint32_t>(rate));
  put32(static_cast<std::uint32_t>(rate) * 2);
  put16(2);
  put16(16);
  put("data", 4);
  put32(dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i)
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.125))));
  return wav;
}

Bytes Garbage() {
  Bytes bytes(4000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::byte(static_cast<unsigned char>(i * 7 + 3));
  return bytes;
}

std::wstring TestFolder() {
  static const std::wstring folder = [] {
    std::wstring path = TemporaryFolder() + L"scene-music-test\\";
    CreateDirectoryW(path.c_str(), nullptr);
    return path;
  }();
  return folder;
}

void WriteBytes(const std::wstring& path, const Bytes& bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size());
}

Bytes ReadBytes(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  Bytes bytes(GetFileSize(file, nullptr));
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring WavFile(const std::wstring& name, int milliseconds, const std::wstring& folder = TestFolder()) {
  const std::wstring path = folder + name;
  WriteBytes(path, MakeWav(milliseconds));
  return path;
}

SharedRef<QN_AudioFile> EntryForFile(const std::wstring& path) { return MakeShared<QN_AudioFile>(path); }

SharedRef<QN_AudioFile> EmbeddedEntry(const std::wstring& recordedPath, const Bytes& bytes) {
  return MakeShared<QN_AudioFile>(L"", QN_FileLink(recordedPath, bytes));
}

// --- volume ----------------------------------------------------------------

struct VolumeCase {
  int volume;
  bool mute;
  long directShow;
};

class VolumeFormula : public testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeFormula, HundredthsOfADecibelFromThePlayerVolume) {
  EXPECT_EQ(DirectShowVolume(GetParam().volume, GetParam().mute), GetParam().directShow);
}

INSTANTIATE_TEST_SUITE_P(Table, VolumeFormula,
                         testing::Values(VolumeCase{0, false, -4000}, VolumeCase{50, false, -2000},
                                         VolumeCase{100, false, 0}, VolumeCase{1, false, -3960},
                                         VolumeCase{33, false, -2680}, VolumeCase{99, false, -40},
                                         VolumeCase{0, true, -10000}, VolumeCase{50, true, -10000},
                                         VolumeCase{100, true, -10000}, VolumeCase{-5, false, -4000},
                                         VolumeCase{250, false, 0}));

// --- the play list on a fake player -----------------------------------------

class FakePlayer : public TrackPlayer {
 public:
  bool PlayFile(const std::wstring& path) override {
    attempts.push_back(path);
    return path.find(L"bad") == std::wstring::npos;
  }
  void StopPlaying() override { ++stops; }

  std::vector<std::wstring> attempts;
  int stops = 0;
};

std::vector<SharedRef<QN_AudioFile>> Entries(std::initializer_list<const wchar_t*> paths) {
  std::vector<SharedRef<QN_AudioFile>> entries;
  for (const wchar_t* path : paths) entries.push_back(EntryForFile(path));
  return entries;
}

TEST(Playlist, StartsWithTheFirstAndWrapsAroundOnCompletion) {
  FakePlayer player;
  ScenePlaylist playlist(player);
  playlist.Play(Entries({L"a", L"b", L"c"}));
  EXPECT_EQ(playlist.CurrentTrack(), 0);
  for (int expected : {1, 2, 0, 1}) {
    playlist.OnMusicEvent(EC_COMPLETE);
    EXPECT_EQ(playlist.CurrentTrack(), expected);
  }
  EXPECT_EQ(player.attempts, (std::vector<std::wstring>{L"a", L"b", L"c", L"a", L"b"}));
}

TEST(Playlist, OneEntryPlaysAgainOnEachCompletion) {
  FakePlayer player;
  ScenePlaylist playlist(player);
  playlist.Play(Entries({L"only"}));
  playlist.OnTrackCompleted();
  playlist.OnTrackCompleted();
  EXPECT_EQ(player.attempts, (std::vector<std::wstring>{L"only", L"only", L"only"}));
}

TEST(Playlist, UnplayableTrackIsPassedOver) {
  FakePlayer player;
  ScenePlaylist playlist(player);
  playlist.Play(Entries({L"bad-1", L"good", L"bad-2"}));
  EXPECT_EQ(playlist.CurrentTrack(), 1);
  playlist.OnTrackCompleted();
  EXPECT_EQ(playlist.CurrentTrack(), 1);
  EXPECT_EQ(player.attempts, (std::vector<std::wstring>{L"bad-1", L"good", L"bad-2", L"bad-1", L"good"}));
}

TEST(Playlist, SharesDevicesAndStreamsAreNeverOpened) {
  FakePlayer player;
  ScenePlaylist playlist(player);
  playlist.Play(Entries({L"\\\\server\\share\\a.wav", L"\\\\?\\C:\\b.wav", L"\\\\.\\pipe\\c",
                          L"C:\\music\\CON.wav", L"C:\\music\\d.wav:hidden", L"", L"C:\\music\\fine.wav"}));
  EXPECT_EQ(player.attempts, std::vector<std::wstring>{L"C:\\music\\fine.wav"});
  EXPECT_EQ(playlist.CurrentTrack(), 6);
}

TEST(Playlist, AllUnplayableStopsAfterOnePass) {
  FakePlayer player;
  ScenePlaylist playlist(player);
  playlist.Play(Entries({L"bad-1", L"bad-2", L"bad-3"}));
  EXPECT_EQ(playlist.CurrentTrack(), -1);
  EXPECT_EQ(player.attempts.size(), 3u);
  playlist.OnMusicEvent(EC_COMPLETE);  // late events start nothing
  playlist.OnMusicEvent(EC_ERRORABORT);
  EXPECT_EQ(player.attempts.size(), 3u);
}

TEST(Playlist, TracksAbortedByTheGraphStopTheListAfterOnePass) {
  FakePlayer player;
  ScenePlaylist playlist(player);
  playlist.Play(Entries({L"a", L"b", L"c"}));
  for (int i = 0; i < 10; ++i) playlist.OnMusicEvent(EC_ERRORABORT);
  EXPECT_EQ(player.attempts, (std::vector<std::wstring>{L"a", L"b", L"c"}));
  EXPECT_EQ(playlist.CurrentTrack(), -1);
}

TEST(Playlist, ACompletedTrackClearsTheFailures) {
  FakePlayer player;
  ScenePlaylist playlist(player);
  playlist.Play(Entries({L"a", L"b"}));
  playlist.OnMusicEvent(EC_ERRORABORT);  // a failed, b plays
  playlist.OnMusicEvent(EC_COMPLETE);    // b completed, a plays
  playlist.OnMusicEvent(EC_ERRORABORT);  // a failed, b plays
  EXPECT_EQ(playlist.CurrentTrack(), 1);
  EXPECT_EQ(player.attempts, (std::vector<std::wstring>{L"a", L"b", L"a", L"b"}));
}

TEST(Playlist, OtherEventsChangeNothing) {
  FakePlayer player;
  ScenePlaylist playlist(player);
  playlist.Play(Entries({L"a", L"b"}));
  for (long code : {long{EC_PAUSED}, long{EC_CLOCK_CHANGED}, 4242L}) playlist.OnMusicEvent(code);
  EXPECT_EQ(player.attempts.size(), 1u);
}

TEST(Playlist, EmptyListStopsTheMusicAndPlaysNothing) {
  FakePlayer player;
  ScenePlaylist playlist(player);
  playlist.Play(Entries({L"a"}));
  const int stopsBefore = player.stops;
  playlist.Play({});
  EXPECT_GT(player.stops, stopsBefore);
  EXPECT_EQ(playlist.CurrentTrack(), -1);
  playlist.OnMusicEvent(EC_COMPLETE);
  EXPECT_EQ(player.attempts.size(), 1u);
}

// --- embedded music in the players' music folder -----------------------------

std::wstring OwnMusicFolder() { return MusicFolder(TemporaryFolder()).value_or(L"?"); }

struct NameCase {
  const wchar_t* recorded;
  const wchar_t* writtenAs;  // a name in the music folder; null: one made from the bytes
};

class EmbeddedMusicName : public testing::TestWithParam<NameCase> {};

TEST_P(EmbeddedMusicName, BytesAreWrittenIntoThePlayersMusicFolderUnderAMusicName) {
  const Bytes bytes = MakeWav(20 + static_cast<int>(wcslen(GetParam().recorded)));
  auto entry = EmbeddedEntry(GetParam().recorded, bytes);
  PrepareAudioEntry(*entry, TemporaryFolder());

  const std::wstring folder = OwnMusicFolder();
  ASSERT_EQ(folder, TemporaryFolder() + kMusicFolderName + L"\\");
  const std::wstring& path = entry->File().Name();
  ASSERT_EQ(path.substr(0, folder.size()), folder);
  const std::wstring name = path.substr(folder.size());
  EXPECT_EQ(name.find_first_of(L"\\/:"), std::wstring::npos) << testing::PrintToString(path);
  if (GetParam().writtenAs) {
    EXPECT_EQ(name, GetParam().writtenAs);
  } else {
    EXPECT_EQ(name, ContentFileNameFor(bytes));
    EXPECT_EQ(name.substr(0, 6), L"music-");
    EXPECT_EQ(name.substr(22), L".wav") << "named by its bytes, which are a WAV file";
  }
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_EQ(entry->File().Size(), 0);  // played from the file now
  DeleteFileW(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    HostileNames, EmbeddedMusicName,
    testing::Values(NameCase{L"..\\x.wav", L"x.wav"}, NameCase{L"..\\..\\..\\windows\\x.wav", L"x.wav"},
                    NameCase{L"C:\\Windows\\x.wav", L"x.wav"}, NameCase{L"C:/Windows/y.wav", L"y.wav"},
                    NameCase{L"CON.wav", nullptr}, NameCase{L"nul", nullptr},
                    NameCase{L"C:\\music\\COM1.mp3", nullptr}, NameCase{L"lpt9 .wav", nullptr},
                    NameCase{L"a:b.wav", nullptr}, NameCase{L"x.wav:stream", nullptr}, NameCase{L"C:", nullptr},
                    NameCase{L"..", nullptr}, NameCase{L"C:\\music\\.", nullptr},
                    NameCase{L"C:\\music\\", nullptr}, NameCase{L"trailing.", nullptr},
                    NameCase{L"what?.wav", nullptr}, NameCase{L"", nullptr},
                    NameCase{L"C:\\x\\version.dll", nullptr}, NameCase{L"C:\\x\\desktop.ini", nullptr},
                    NameCase{L"C:\\x\\temp.kve", nullptr}, NameCase{L"C:\\x\\run.wav.exe", nullptr},
                    NameCase{L"C:\\x\\song.mp3.lnk", nullptr}, NameCase{L"ok.wav", L"ok.wav"},
                    NameCase{L"C:\\music\\Loud.WAV", L"Loud.WAV"},
                    NameCase{L"C:\\music\\Song (live).mp3", L"Song (live).mp3"}));

struct ContentCase {
  Bytes bytes;
  const wchar_t* extension;
};

class ContentName : public testing::TestWithParam<ContentCase> {};

TEST_P(ContentName, TheNameMadeFromTheBytesHasOnlyTheAudioKindTheyShow) {
  const std::wstring name = ContentFileNameFor(GetParam().bytes);
  EXPECT_EQ(name.substr(0, 6), L"music-");
  EXPECT_EQ(name.substr(22), GetParam().extension);
}

Bytes BytesOf(std::initializer_list<unsigned> values) {
  Bytes bytes;
  for (unsigned v : values) bytes.push_back(std::byte(static_cast<unsigned char>(v)));
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContentName,
                         testing::Values(ContentCase{MakeWav(5), L".wav"},
                                         ContentCase{BytesOf({'I', 'D', '3', 3, 0}), L".mp3"},
                                         ContentCase{BytesOf({0xFF, 0xFB, 0x90, 0x64}), L".mp3"},
                                         ContentCase{BytesOf({'M', 'Z', 0x90, 0}), L""},
                                         ContentCase{BytesOf({'[', '.', 'S', 'h'}), L""},
                                         ContentCase{Garbage(), L""}, ContentCase{Bytes{}, L""}));

TEST(EmbeddedMusic, NothingIsWrittenOutsideTheMusicFolder) {
  const std::wstring temporary = TemporaryFolder();
  const std::vector<std::wstring> probes = {temporary + L"escaped-probe.wav", temporary + L"..\\escaped-probe.wav",
                                            L"C:\\windows\\escaped-probe.wav"};
  for (const wchar_t* recorded : {L"escaped-probe.wav", L"..\\escaped-probe.wav", L"C:\\windows\\escaped-probe.wav",
                                  L"\\\\?\\C:\\windows\\escaped-probe.wav"}) {
    auto entry = EmbeddedEntry(recorded, MakeWav(10));
    PrepareAudioEntry(*entry, temporary);
    EXPECT_EQ(entry->File().Name(), OwnMusicFolder() + L"escaped-probe.wav");
    DeleteFileW(entry->File().Name().c_str());
  }
  for (const std::wstring& probe : probes) EXPECT_FALSE(Exists(probe)) << testing::PrintToString(probe);
}

TEST(EmbeddedMusic, PathInsideFolderRefusesEveryEscape) {
  const std::wstring folder = TestFolder();
  EXPECT_EQ(PathInsideFolder(folder, L"ok.wav"), folder + L"ok.wav");
  for (const wchar_t* name : {L"..\\x.wav", L"sub\\x.wav", L"C:\\x.wav", L"CON", L"a:b", L".", L"..", L""})
    EXPECT_EQ(PathInsideFolder(folder, name), std::nullopt) << testing::PrintToString(std::wstring(name));
}

// A file that stands where the folder would be: no music is written anywhere,
// and the entry plays nothing.
TEST(EmbeddedMusic, WithoutAPlainMusicFolderNothingIsWritten) {
  const std::wstring temporary = TestFolder() + L"blocked\\";
  CreateDirectoryW(temporary.c_str(), nullptr);
  WriteBytes(temporary + kMusicFolderName, Garbage());
  auto entry = EmbeddedEntry(L"C:\\music\\blocked.wav", MakeWav(10));
  PrepareAudioEntry(*entry, temporary);
  EXPECT_EQ(MusicFolder(temporary), std::nullopt);
  EXPECT_EQ(entry->File().Name(), L"");
  EXPECT_EQ(entry->File().Size(), 0);
  EXPECT_EQ(ReadBytes(temporary + kMusicFolderName), Garbage());
  EXPECT_FALSE(Exists(temporary + L"blocked.wav"));
}

// The recorded path names a file of the user's disk: that file is a label,
// never read; the music carried in the project plays.
TEST(EmbeddedMusic, AFileAtTheRecordedPathElsewhereIsNotReadAndTheCarriedMusicPlays) {
  const std::wstring onDisk = WavFile(L"on-disk.wav", 30);
  const HANDLE held = CreateFileW(onDisk.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  auto entry = EmbeddedEntry(onDisk, MakeWav(31));
  PrepareAudioEntry(*entry, TemporaryFolder());
  CloseHandle(held);
  EXPECT_EQ(entry->File().Name(), OwnMusicFolder() + L"on-disk.wav");
  EXPECT_EQ(ReadBytes(entry->File().Name()), MakeWav(31));
  EXPECT_EQ(ReadBytes(onDisk), MakeWav(30));
  DeleteFileW(entry->File().Name().c_str());
}

TEST(EmbeddedMusic, AnEntryWhoseFileExistsInTheMusicFolderPlaysThatFileAndDropsItsCopy) {
  const std::wstring inFolder = OwnMusicFolder() + L"already-here.wav";
  WriteBytes(inFolder, MakeWav(30));
  auto entry = EmbeddedEntry(inFolder, MakeWav(33));
  PrepareAudioEntry(*entry, TemporaryFolder());
  EXPECT_EQ(entry->File().Name(), inFolder);
  EXPECT_EQ(entry->File().Size(), 0);
  EXPECT_EQ(ReadBytes(inFolder), MakeWav(30));
  DeleteFileW(inFolder.c_str());
}

TEST(EmbeddedMusic, EntriesWithTheSameFileNameShareOneFileTheLaterWinning) {
  const Bytes first = MakeWav(10);
  const Bytes second = MakeWav(25);
  auto a = EmbeddedEntry(L"D:\\one\\same-name.wav", first);
  auto b = EmbeddedEntry(L"E:\\two\\same-name.wav", second);
  PrepareAudioEntry(*a, TemporaryFolder());
  PrepareAudioEntry(*b, TemporaryFolder());
  EXPECT_EQ(a->File().Name(), OwnMusicFolder() + L"same-name.wav");
  EXPECT_EQ(a->File().Name(), b->File().Name());
  EXPECT_EQ(ReadBytes(b->File().Name()), second);
  DeleteFileW(b->File().Name().c_str());
}

// A file of the music folder that this run did not write (left by an earlier
// scene, or put there by another program) is never replaced.
TEST(EmbeddedMusic, AFileThisRunDidNotWriteIsNeverReplaced) {
  const Bytes music = MakeWav(47);
  const std::wstring planted = OwnMusicFolder() + L"planted.wav";
  WriteBytes(planted, Garbage());
  auto entry = EmbeddedEntry(L"C:\\music\\planted.wav", music);
  PrepareAudioEntry(*entry, TemporaryFolder());
  EXPECT_EQ(entry->File().Name(), OwnMusicFolder() + ContentFileNameFor(music));
  EXPECT_EQ(ReadBytes(entry->File().Name()), music);
  EXPECT_EQ(ReadBytes(planted), Garbage());
  DeleteFileW(planted.c_str());
  DeleteFileW(entry->File().Name().c_str());
}

// A file of the music folder held open by another program, as a graph
// holds the file it plays: reading is shared, writing is not.
class HeldFile {
 public:
  HeldFile(const std::wstring& path, const Bytes& bytes, DWORD share = FILE_SHARE_READ) {
    WriteBytes(path, bytes);
    handle_ = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  ~HeldFile() { CloseHandle(handle_); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The background player plays the scene that the user previews: its file of
// that name is held open and holds the very same bytes.
TEST(EmbeddedMusic, AHeldFileThatHoldsTheSameBytesIsPlayedAsItIs) {
  const std::wstring shared = OwnMusicFolder() + L"shared-music.wav";
  const HeldFile held(shared, MakeWav(35));
  ASSERT_TRUE(held.Held());
  auto entry = EmbeddedEntry(L"C:\\music\\shared-music.wav", MakeWav(35));
  PrepareAudioEntry(*entry, TemporaryFolder());
  EXPECT_EQ(entry->File().Name(), shared);
  EXPECT_EQ(entry->File().Size(), 0);
}

// Without bytes an entry plays only a music file of the players' own folder:
// any other path, a file of the user's disk above all, is passed over as a
// missing file is.
TEST(EmbeddedMusic, AnEntryWithoutBytesKeepsItsPathOnlyForAMusicFileOfTheMusicFolder) {
  const std::wstring outside = WavFile(L"users-own.wav", 20);
  const std::wstring inFolder = WavFile(L"kept-without-bytes.wav", 20, OwnMusicFolder());
  const std::wstring notMusic = OwnMusicFolder() + L"kept-without-bytes.txt";
  WriteBytes(notMusic, MakeWav(20));
  const std::pair<std::wstring, std::wstring> cases[] = {
      {outside, L""},
      {L"C:\\nowhere\\gone.wav", L""},
      {TemporaryFolder() + L"beside-the-folder.wav", L""},
      {OwnMusicFolder() + L"missing.wav", L""},
      {notMusic, L""},
      {L"\\\\server\\share\\song.wav", L""},
      {L"", L""},
      {inFolder, inFolder},
  };
  for (const auto& [recorded, played] : cases) {
    SCOPED_TRACE(testing::PrintToString(recorded));
    auto entry = EntryForFile(recorded);
    PrepareAudioEntry(*entry, TemporaryFolder());
    EXPECT_EQ(entry->File().Name(), played);
    EXPECT_EQ(entry->File().Size(), 0);
  }
  DeleteFileW(inFolder.c_str());
  DeleteFileW(notMusic.c_str());
}

// --- the real graph --------------------------------------------------------

// A window that hands the graph's WM_APP messages to a handler, as the player
// window does.
class EventWindow {
 public:
  explicit EventWindow(std::function<void()> onEvent) : onEvent_(std::move(onEvent)) {
    static const ATOM atom = [] {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = Proc;
      windowClass.hInstance = GetModuleHandleW(nullptr);
      windowClass.lpszClassName = L"SceneMusicTestWindow";
      return RegisterClassW(&windowClass);
    }();
    window_ = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this);
  }
  ~EventWindow() { DestroyWindow(window_); }
  EventWindow(const EventWindow&) = delete;
  EventWindow& operator=(const EventWindow&) = delete;

  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    } else if (message == kMusicEventMessage) {
      if (auto* self = reinterpret_cast<EventWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) self->onEvent_();
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  std::function<void()> onEvent_;
  HWND window_ = nullptr;
};

// Runs the message loop until done() or the time-out.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
    Sleep(5);
  }
  return true;
}

class MusicGraph : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(music_.Init(window_.Handle())) << "no DirectShow filter graph";
  }

  // What the player window does with the message, plus a record of the track
  // that each completion started.
  void OnMusicMessage() {
    for (long code = music_.NextEvent(); code != -1; code = music_.NextEvent()) {
      playlist_.OnMusicEvent(code);
      if (code == EC_COMPLETE) played_.push_back(playlist_.CurrentTrack());
    }
  }

  EventWindow window_{[this] { OnMusicMessage(); }};
  SceneMusic music_;
  ScenePlaylist playlist_{music_};
  std::vector<int> played_;  // the track started by each completion
};

TEST_F(MusicGraph, WavFilePlaysAndTakesTheVolume) {
  ASSERT_TRUE(music_.PlayFile(WavFile(L"volume.wav", 2000)));
  music_.SetVolume(50, false);
  EXPECT_EQ(music_.GraphVolume(), -2000);
  music_.SetVolume(80, true);
  EXPECT_EQ(music_.GraphVolume(), -10000);
  music_.SetVolume(100, false);
  EXPECT_EQ(music_.GraphVolume(), 0);
}

TEST_F(MusicGraph, VolumeSetBeforeATrackHoldsForTheNextTracks) {
  music_.SetVolume(0, false);
  ASSERT_TRUE(music_.PlayFile(WavFile(L"first.wav", 1000)));
  EXPECT_EQ(music_.GraphVolume(), -4000);
  ASSERT_TRUE(music_.PlayFile(WavFile(L"second.wav", 1000)));
  EXPECT_EQ(music_.GraphVolume(), -4000);
}

TEST_F(MusicGraph, PlaylistAdvancesOnCompletionAndWrapsAround) {
  std::vector<SharedRef<QN_AudioFile>> entries = {EntryForFile(WavFile(L"t0.wav", 150)),
                                                  EntryForFile(WavFile(L"t1.wav", 150)),
                                                  EntryForFile(WavFile(L"t2.wav", 150))};
  playlist_.Play(entries);
  ASSERT_EQ(playlist_.CurrentTrack(), 0);
  ASSERT_TRUE(PumpUntil([&] { return played_.size() >= 4; }, std::chrono::seconds(30)))
      << "completions seen: " << played_.size();
  EXPECT_EQ(std::vector<int>(played_.begin(), played_.begin() + 4), (std::vector<int>{1, 2, 0, 1}));
}

// A list of one track: it starts over on each completion, again and again.
TEST_F(MusicGraph, OneTrackStartsOverOnEachCompletion) {
  std::vector<SharedRef<QN_AudioFile>> entries = {EntryForFile(WavFile(L"again.wav", 150))};
  playlist_.Play(entries);
  ASSERT_EQ(playlist_.CurrentTrack(), 0);
  ASSERT_TRUE(PumpUntil([&] { return played_.size() >= 4; }, std::chrono::seconds(30)))
      << "completions seen: " << played_.size();
  EXPECT_EQ(std::vector<int>(played_.begin(), played_.begin() + 4), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_TRUE(PumpUntil([&] { return music_.IsRunning(); }, std::chrono::seconds(30)));
}

// Handles are handed out lowest free slot first: the value of a new one
// climbs while handles are left open.
std::size_t NewHandleValue() {
  const HANDLE probe = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  const auto value = reinterpret_cast<std::size_t>(probe);
  CloseHandle(probe);
  return value;
}

// A background plays one tune for weeks: its repeats leave no handles behind.
TEST_F(MusicGraph, RepeatsOfOneTrackLeaveNoHandlesBehind) {
  std::vector<SharedRef<QN_AudioFile>> entries = {EntryForFile(WavFile(L"repeat.wav", 120))};
  playlist_.Play(entries);
  ASSERT_EQ(playlist_.CurrentTrack(), 0);
  ASSERT_TRUE(PumpUntil([&] { return played_.size() >= 2; }, std::chrono::seconds(30)));
  const std::size_t before = NewHandleValue();
  ASSERT_TRUE(PumpUntil([&] { return played_.size() >= 10; }, std::chrono::seconds(60)))
      << "completions seen: " << played_.size();
  const std::size_t after = NewHandleValue();
  EXPECT_LE(after, before + 10 * 4) << "handles left open over 8 repeats: " << (after - before) / 4;
}

TEST_F(MusicGraph, UnplayableTrackIsSkippedOnceAround) {
  const std::wstring broken = TestFolder() + L"broken.wav";
  WriteBytes(broken, Garbage());
  std::vector<SharedRef<QN_AudioFile>> entries = {EntryForFile(broken), EntryForFile(WavFile(L"fine.wav", 150)),
                                                  EntryForFile(TestFolder() + L"missing.wav")};
  playlist_.Play(entries);
  EXPECT_EQ(playlist_.CurrentTrack(), 1);
  ASSERT_TRUE(PumpUntil([&] { return played_.size() >= 2; }, std::chrono::seconds(30)));
  EXPECT_EQ(played_[0], 1);
  EXPECT_EQ(played_[1], 1);
}

TEST_F(MusicGraph, NothingPlayableStopsAfterOnePass) {
  const std::wstring broken = TestFolder() + L"broken.wav";
  WriteBytes(broken, Garbage());
  std::vector<SharedRef<QN_AudioFile>> entries = {EntryForFile(broken), EntryForFile(TestFolder() + L"missing.wav")};
  playlist_.Play(entries);
  EXPECT_EQ(playlist_.CurrentTrack(), -1);
  PumpUntil([] { return false; }, std::chrono::milliseconds(500));
  EXPECT_TRUE(played_.empty() || played_.back() == -1);
}

TEST_F(MusicGraph, PausedMusicDoesNotCompleteUntilResumed) {
  std::vector<SharedRef<QN_AudioFile>> entries = {EntryForFile(WavFile(L"paused.wav", 400))};
  playlist_.Play(entries);
  ASSERT_EQ(playlist_.CurrentTrack(), 0);
  music_.Pause();
  PumpUntil([] { return false; }, std::chrono::milliseconds(1500));
  EXPECT_TRUE(played_.empty()) << "a paused track completed";
  music_.Resume();
  EXPECT_TRUE(PumpUntil([&] { return !played_.empty(); }, std::chrono::seconds(30)));
}

TEST_F(MusicGraph, Mp3FilePlaysToCompletion) {
  wchar_t path[MAX_PATH] = {};
  ASSERT_GT(GetFullPathNameW(L"tone.mp3", MAX_PATH, path, nullptr), 0u);
  ASSERT_TRUE(Exists(path));
  std::vector<SharedRef<QN_AudioFile>> entries = {EntryForFile(path), EntryForFile(WavFile(L"after.wav", 150))};
  playlist_.Play(entries);
  ASSERT_EQ(playlist_.CurrentTrack(), 0) << "the MP3 file did not start";
  ASSERT_TRUE(PumpUntil([&] { return played_.size() >= 2; }, std::chrono::seconds(30)));
  EXPECT_EQ(std::vector<int>(played_.begin(), played_.begin() + 2), (std::vector<int>{1, 0}));
}

// A track stopped while its samples are on their way, again and again (a
// player that ends or changes its scene while the music plays, or while it is
// paused), then played once more: it plays to its end.
TEST_F(MusicGraph, Mp3StoppedWhilePlayingStartsAgainAndCompletes) {
  wchar_t path[MAX_PATH] = {};
  ASSERT_GT(GetFullPathNameW(L"tone.mp3", MAX_PATH, path, nullptr), 0u);
  for (int start = 1; start <= 20; ++start) {
    ASSERT_TRUE(music_.PlayFile(path)) << "start " << start;
    ASSERT_TRUE(PumpUntil([&] { return music_.IsRunning(); }, std::chrono::seconds(30))) << "start " << start;
    if (start % 2 == 0) music_.Pause();
    music_.StopPlaying();
  }
  std::vector<SharedRef<QN_AudioFile>> entries = {EntryForFile(path)};
  playlist_.Play(entries);
  ASSERT_EQ(playlist_.CurrentTrack(), 0);
  EXPECT_TRUE(PumpUntil([&] { return !played_.empty(); }, std::chrono::seconds(30)));
}

// --- the play list as the players build it --------------------------------

// A player as both programs make one, without a device: its music graph
// notifies a window of the test as it notifies the player window, and a
// scene of no slides with the given entries is built as every load builds it.
class BuiltPlayer {
 public:
  bool Init() { return player_.Music().Init(window_.Handle()); }
  void Build(std::vector<SharedRef<QN_AudioFile>> entries) {
    scene_.audio = std::move(entries);
    player_.BuildPlaylist(scene_);
  }
  SceneMusic& Music() { return player_.Music(); }
  const std::vector<SharedRef<QN_AudioFile>>& Entries() const { return scene_.audio; }

  int events = 0;  // the graph's messages that the player handled

 private:
  QN_Desktop desktop_;
  DesktopPlayer player_{desktop_, false};
  EventWindow window_{[this] {
    player_.OnMusicEvent();
    ++events;
  }};
  QN_SlideShow_Light scene_;
};

// A new list starts from its first entry, silent: the caller gives it the
// stored volume.
TEST(BuiltPlaylist, StartsFromTheFirstEntrySilent) {
  BuiltPlayer player;
  ASSERT_TRUE(player.Init());
  player.Music().SetVolume(100, false);
  player.Build({EntryForFile(WavFile(L"first-silent.wav", 4000, OwnMusicFolder())), EntryForFile(TestFolder() + L"missing.wav")});
  ASSERT_TRUE(PumpUntil([&] { return player.Music().IsRunning(); }, std::chrono::seconds(30)));
  EXPECT_EQ(player.Music().GraphVolume(), kSilentVolume);
}

TEST(BuiltPlaylist, EmbeddedMusicWithADeviceNamePlaysFromTheMusicFolder) {
  BuiltPlayer player;
  ASSERT_TRUE(player.Init());
  player.Build({EmbeddedEntry(L"CON.wav", MakeWav(150)), EmbeddedEntry(L"..\\second.wav", MakeWav(160))});
  ASSERT_TRUE(PumpUntil([&] { return player.Music().IsRunning(); }, std::chrono::seconds(30)));
  for (const auto& entry : player.Entries()) {
    EXPECT_EQ(entry->File().Name().substr(0, OwnMusicFolder().size()), OwnMusicFolder());
    EXPECT_EQ(entry->File().Size(), 0) << "played from its file";
  }
  // Both play in turn: the list comes round to the first again.
  ASSERT_TRUE(PumpUntil([&] { return player.events >= 2; }, std::chrono::seconds(30)));
  for (const auto& entry : player.Entries()) DeleteFileW(entry->File().Name().c_str());
}

// Another program holds the file of that name with older music in it: this
// entry's bytes go to a file of their own, and the older file never plays.
TEST(BuiltPlaylist, MusicWhoseFileIsHeldWithOtherBytesPlaysFromItsOwnFile) {
  const std::wstring stale = OwnMusicFolder() + L"held-music.wav";
  std::wstring own;
  {
    const HeldFile held(stale, MakeWav(15));
    ASSERT_TRUE(held.Held());
    BuiltPlayer player;
    ASSERT_TRUE(player.Init());
    player.Build({EmbeddedEntry(L"C:\\music\\held-music.wav", MakeWav(4000)),
                  EntryForFile(WavFile(L"next.wav", 150, OwnMusicFolder()))});
    own = player.Entries()[0]->File().Name();
    EXPECT_NE(own, stale) << "the older file must not play";
    EXPECT_EQ(own.substr(0, OwnMusicFolder().size()), OwnMusicFolder());
    EXPECT_TRUE(PumpUntil([&] { return player.Music().IsRunning(); }, std::chrono::seconds(30)));
  }
  EXPECT_EQ(ReadBytes(own), MakeWav(4000));
  EXPECT_EQ(ReadBytes(stale), MakeWav(15)) << "the other program's file is left as it was";
  DeleteFileW(stale.c_str());
  DeleteFileW(own.c_str());
}

// Neither the file of its name nor a file of its own can be written: the
// entry is passed over and the next one plays.
TEST(BuiltPlaylist, MusicThatCannotBeWrittenAnywhereIsPassedOverAndTheOlderFilesNeverPlay) {
  const Bytes music = MakeWav(45);
  const std::wstring recorded = L"C:\\music\\locked-music.wav";
  const std::wstring stale = OwnMusicFolder() + L"locked-music.wav";
  const std::wstring ownName = OwnMusicFolder() + ContentFileNameFor(music);
  const HeldFile heldByName(stale, MakeWav(15), 0);
  const HeldFile heldOwn(ownName, MakeWav(16), 0);
  ASSERT_TRUE(heldByName.Held() && heldOwn.Held());
  BuiltPlayer player;
  ASSERT_TRUE(player.Init());
  player.Build({EmbeddedEntry(recorded, music), EntryForFile(WavFile(L"after-locked.wav", 4000, OwnMusicFolder()))});
  const std::wstring played = player.Entries()[0]->File().Name();
  EXPECT_NE(played, stale) << "an older file must not play";
  EXPECT_NE(played, ownName) << "an older file must not play";
  EXPECT_TRUE(PumpUntil([&] { return player.Music().IsRunning(); }, std::chrono::seconds(30)))
      << "the next entry plays";
}

// Whether a handle holds the file open: opening it without sharing fails.
bool IsHeldOpen(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(file);
  return false;
}

// A project's entry without bytes that names a file of the user's disk: the
// player never opens that file, and the entry of its own music folder plays.
TEST(BuiltPlaylist, MusicWithoutBytesPlaysOnlyFromThePlayersMusicFolder) {
  const std::wstring outside = WavFile(L"outside-without-bytes.wav", 4000);
  const std::wstring inside = WavFile(L"inside-without-bytes.wav", 4000, OwnMusicFolder());
  BuiltPlayer player;
  ASSERT_TRUE(player.Init());
  player.Build({EntryForFile(outside), EntryForFile(inside)});
  ASSERT_TRUE(PumpUntil([&] { return player.Music().IsRunning(); }, std::chrono::seconds(30)));
  EXPECT_EQ(player.Entries()[0]->File().Name(), L"") << "passed over as a missing file";
  EXPECT_EQ(player.Entries()[1]->File().Name(), inside);
  EXPECT_TRUE(IsHeldOpen(inside)) << "the graph plays the file of the music folder";
  EXPECT_FALSE(IsHeldOpen(outside)) << "the user's own file is never opened";
  player.Music().Release();
  DeleteFileW(inside.c_str());
}

// The user previews the scene that plays as the background: each player
// builds the same embedded music into its play list and both graphs run.
TEST(BuiltPlaylist, PreviewOfTheBackgroundSceneAndTheBackgroundBothPlay) {
  const Bytes music = MakeWav(4000);
  BuiltPlayer background;
  BuiltPlayer preview;
  ASSERT_TRUE(background.Init());
  ASSERT_TRUE(preview.Init());
  // Each player reads the project on its own: its own copy of the entry.
  background.Build({EmbeddedEntry(L"C:\\scenes\\forest theme.wav", music)});
  ASSERT_TRUE(PumpUntil([&] { return background.Music().IsRunning(); }, std::chrono::seconds(30)));
  preview.Build({EmbeddedEntry(L"C:\\scenes\\forest theme.wav", music)});
  EXPECT_TRUE(PumpUntil([&] { return preview.Music().IsRunning() && background.Music().IsRunning(); },
                        std::chrono::seconds(30)))
      << "the preview's music did not start beside the background's";
  const std::wstring file = background.Entries()[0]->File().Name();
  preview.Music().Release();
  background.Music().Release();
  DeleteFileW(file.c_str());
}

// The player window's own handling: every queued event read, completions
// advance the list.
TEST(MusicWindow, HandleMusicEventsAdvancesTheList) {
  SceneMusic* music = nullptr;
  ScenePlaylist* playlist = nullptr;
  std::vector<int> started;
  EventWindow window([&] {
    HandleMusicEvents(*music, *playlist);
    if (started.empty() || started.back() != playlist->CurrentTrack()) started.push_back(playlist->CurrentTrack());
  });
  SceneMusic graph;
  ASSERT_TRUE(graph.Init(window.Handle()));
  ScenePlaylist list(graph);
  music = &graph;
  playlist = &list;
  std::vector<SharedRef<QN_AudioFile>> entries = {EntryForFile(WavFile(L"h0.wav", 150)),
                                                  EntryForFile(WavFile(L"h1.wav", 150))};
  list.Play(entries);
  ASSERT_EQ(list.CurrentTrack(), 0);
  started.push_back(0);
  ASSERT_TRUE(PumpUntil([&] { return started.size() >= 4; }, std::chrono::seconds(30)));
  EXPECT_EQ(started, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(MusicGraph, ReleaseLeavesNoGraph) {
  ASSERT_TRUE(music_.PlayFile(WavFile(L"release.wav", 1000)));
  music_.Release();
  EXPECT_FALSE(music_.HasGraph());
  EXPECT_FALSE(music_.PlayFile(WavFile(L"release.wav", 1000)));
  EXPECT_EQ(music_.NextEvent(), -1);
}

}  // namespace
