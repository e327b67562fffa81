// Files that the user picks in Orvendel.exe's dialogs, on the Forest example:
// a picture, an MP3 for the play list and a WAV from the sound library, all
// picked on Y:, a drive letter that the test session's Wine reports as a
// mapped network drive, are read as a local file is: the saved project holds
// each with its bytes, and the desktop player as installed plays the music.
// A chosen file that cannot be read (held by another program) is refused with
// a message and leaves nothing in the project; the slide dialog takes only
// names of files that exist and makes no slide of a file that holds no
// picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "DesktopHostProcess.h"
#include "EditorProcessSupport.h"
#include "PlayerProcess.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kFileSave = 57603;
constexpr UINT kOpenPicture = 32773;
constexpr UINT kSoundCommand = 1104;
constexpr int kPlayList = 1045;
constexpr int kSoundList = 1155;
constexpr int kSlideList = 1017;
constexpr int kAddButton = 1015;
constexpr int kImportButton = 1156;
constexpr int kAddFilesButton = 1118;
constexpr int kPathList = 1121;
const std::wstring kSoundLibraryCaption = L"Добавить новый звук";
const std::wstring kAddSlidesCaption = L"Добавить новые слайды";
const std::wstring kMusicFolderName = L"Kelvarin music";

void PutLittleEndian(Bytes& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(std::byte((value >> (8 * i)) & 0xFF));
}

// A short PCM sound: 8 kHz, 8 bits, one channel, a square wave.
Bytes WaveFile() {
  Bytes samples;
  for (int i = 0; i < 800; ++i) samples.push_back(std::byte((i / 10) % 2 ? 0xC0 : 0x40));
  Bytes bytes;
  for (char c : std::string("RIFF")) bytes.push_back(std::byte(c));
  PutLittleEndian(bytes, static_cast<std::uint32_t>(36 + samples.size()), 4);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(std::byte(c));
  PutLittleEndian(bytes, 16, 4);
  PutLittleEndian(bytes, 1, 2);     // PCM
  PutLittleEndian(bytes, 1, 2);     // one channel
  PutLittleEndian(bytes, 8000, 4);  // samples a second
  PutLittleEndian(bytes, 8000, 4);  // bytes a second
  PutLittleEndian(bytes, 1, 2);     // block
  PutLittleEndian(bytes, 8, 2);     // bits a sample
  for (char c : std::string("data")) bytes.push_back(std::byte(c));
  PutLittleEndian(bytes, static_cast<std::uint32_t>(samples.size()), 4);
  bytes.insert(bytes.end(), samples.begin(), samples.end());
  return bytes;
}

// The file stays open with no sharing while the object lives: another
// program cannot read it.
class HeldFile {
 public:
  explicit HeldFile(const fs::path& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~HeldFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};


// The Forest example in a folder of its own, the user's files in a folder
// on Y:.
class ChosenFiles : public ::testing::Test {
 protected:
  ChosenFiles()
      : folder_(fs::temp_directory_path() / L"orvendel_chosen_files"), network_(L"Y:\\orvendel_chosen_files") {
    for (const fs::path& folder : {folder_, network_}) {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
      fs::create_directories(folder, ignored);
    }
    fs::copy_file(L"Forest Example.kve", Project());
    WriteSolidBitmap(Picture(), 64);
    WriteFileBytes(Music().wstring(), ReadFileBytes((fs::current_path() / L"tone.mp3").wstring()));
    WriteFileBytes(Sound().wstring(), WaveFile());
  }
  ~ChosenFiles() override {
    editor_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::remove_all(network_, ignored);
  }

  fs::path Project() const { return folder_ / L"Forest Example.kve"; }
  fs::path Picture() const { return network_ / L"picture.bmp"; }
  fs::path Music() const { return network_ / L"song.mp3"; }
  fs::path Sound() const { return network_ / L"thunder.wav"; }

  HWND Start() { return StartOnProject(editor_, Project()); }

  // The play list's count once its add has run on the chosen file.
  int AddToPlayList(HWND frame, const fs::path& file) {
    const HWND page = FindPanelHolding(frame, kPlayList, kAddButton);
    EXPECT_NE(page, nullptr) << "the play list page";
    if (!page) return -1;
    Click(page, kAddButton);
    EXPECT_TRUE(ChooseFileInDialog(*editor_, file.wstring()));
    Settle(frame);
    return ListCount(GetDlgItem(page, kPlayList));
  }

  HWND SoundWindow(HWND frame) {
    HWND sounds = editor_->FindWindowWithCaption(L"Звуковые эффекты");
    if (!sounds || !IsWindowVisible(sounds)) {
      SendCommand(frame, kSoundCommand);
      sounds = editor_->WaitForWindow(L"Звуковые эффекты");
    }
    return sounds;
  }

  // The sound library's import of the file; the library once the file dialog
  // has taken the name.
  HWND ImportSound(HWND frame, const fs::path& file) {
    const HWND sounds = SoundWindow(frame);
    EXPECT_NE(sounds, nullptr);
    if (!sounds) return nullptr;
    Click(sounds, kAddButton);
    const HWND library = editor_->WaitForWindow(kSoundLibraryCaption);
    EXPECT_NE(library, nullptr) << "the sound library";
    if (!library) return nullptr;
    Click(library, kImportButton);
    EXPECT_TRUE(ChooseFileInDialog(*editor_, file.wstring()));
    return library;
  }

  // The message that a chosen file could not be read: it names the file, and
  // says what happened to it when `happened` is given (the words after the
  // file's name).
  void ExpectToldAbout(const fs::path& file, const std::wstring& happened = {}) {
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = editor_->FindMessageBox(L"Tamsique")) != nullptr; }))
        << "no word about " << file;
    const std::wstring told = L"\"" + file.wstring() + L"\"" + happened;
    EXPECT_NE(ItemText(box, 0xFFFF).find(told), std::wstring::npos)
        << testing::PrintToString(ItemText(box, 0xFFFF)) << " does not say " << testing::PrintToString(told);
    AnswerBox(box, IDOK);
  }

  // A name typed into the file dialog for a file that does not exist: the
  // dialog's own message comes, owned by the dialog, which stays open. The
  // dialog, or null.
  HWND ExpectTheDialogRefuses(const fs::path& missing, const std::wstring& caption = L"Open") {
    const HWND picker = EnterFileName(*editor_, missing.wstring(), caption);
    EXPECT_NE(picker, nullptr) << "the file dialog";
    if (!picker) return nullptr;
    HWND box = nullptr;
    EXPECT_TRUE(WaitFor([&] {
      box = FindTopLevelWindow(editor_->Id(), [&](HWND window) {
        return window != picker && GetWindow(window, GW_OWNER) == picker;
      }, true);
      return box != nullptr || editor_->FindMessageBox(L"Tamsique") != nullptr;
    })) << "no message";
    EXPECT_NE(box, nullptr) << "the file dialog's own message";
    EXPECT_EQ(editor_->FindMessageBox(L"Tamsique"), nullptr) << "the dialog took the name of a missing file";
    EXPECT_TRUE(IsWindowVisible(picker)) << "the file dialog stays";
    if (box) AnswerBox(box, IDOK);
    if (const HWND told = editor_->FindMessageBox(L"Tamsique")) AnswerBox(told, IDOK);
    return picker;
  }

  fs::path folder_;
  fs::path network_;
  ProfileValue noWelcome_{L"welcom_dlg", 0};
  std::unique_ptr<EditorProcess> editor_;
};

TEST_F(ChosenFiles, TheTestSessionHasANetworkDrive) {
  EXPECT_EQ(GetDriveTypeW(L"Y:\\"), static_cast<UINT>(DRIVE_REMOTE)) << "Y: is no network drive";
}

// Picked on the network drive: the picture, the music and the sound are saved
// with their bytes, and the installed player plays the music.
TEST_F(ChosenFiles, FilesPickedOnANetworkDriveAreSavedWithTheirBytesAndPlay) {
  ASSERT_EQ(GetDriveTypeW(L"Y:\\"), static_cast<UINT>(DRIVE_REMOTE));
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);

  PostMessageW(frame, WM_COMMAND, kOpenPicture, 0);
  ASSERT_TRUE(ChooseFileInDialog(*editor_, Picture().wstring()));
  Settle(frame);
  EXPECT_EQ(editor_->FindMessageBox(), nullptr) << "the picture was refused";

  const HWND page = FindPanelHolding(frame, kPlayList, kAddButton);
  ASSERT_NE(page, nullptr);
  const int songs = ListCount(GetDlgItem(page, kPlayList));
  EXPECT_EQ(AddToPlayList(frame, Music()), songs + 1) << "the music joined the play list";

  const HWND sounds = SoundWindow(frame);
  ASSERT_NE(sounds, nullptr);
  const int soundCount = ListCount(GetDlgItem(sounds, kSoundList));
  ASSERT_NE(ImportSound(frame, Sound()), nullptr);
  EXPECT_TRUE(WaitFor([&] { return ListCount(GetDlgItem(sounds, kSoundList)) == soundCount + 1; }))
      << "the sound joined the slide";

  SendCommand(frame, kFileSave);
  const Bytes saved = ReadFileBytes(Project().wstring());
  EXPECT_TRUE(Contains(saved, ReadFileBytes(Picture().wstring()))) << "the picture's bytes";
  EXPECT_TRUE(Contains(saved, ReadFileBytes(Music().wstring()))) << "the music's bytes";
  EXPECT_TRUE(Contains(saved, WaveFile())) << "the sound's bytes";
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);

  // The saved project in the desktop player as installed, its music folder in
  // a temporary folder of the test's own.
  const DesktopHostProcess host;
  ASSERT_TRUE(host.Ready());
  std::optional<PlayerProcess> player;
  {
    const ProgramsTemporaryFolder temporary(folder_ / L"temporary");
    player.emplace(Project().wstring());
  }
  const HWND window = player->WaitForWindow(host.ShellView());
  ASSERT_NE(window, nullptr);
  const fs::path played = folder_ / L"temporary" / kMusicFolderName / L"song.mp3";
  EXPECT_TRUE(WaitFor([&] { return HeldByAnotherProgram(played); })) << "the music does not play from " << played;
  ExpectEndsCleanly(*player, window);
}

// A chosen file that another program holds cannot be read: the user is told,
// and neither the play list, the slide's sounds nor the picture takes it; the
// saved project names none of them.
TEST_F(ChosenFiles, AChosenFileThatCannotBeReadIsRefusedWithAWord) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  const HeldFile music(Music()), sound(Sound()), picture(Picture());
  ASSERT_TRUE(music.Held() && sound.Held() && picture.Held());

  const HWND page = FindPanelHolding(frame, kPlayList, kAddButton);
  ASSERT_NE(page, nullptr);
  const int songs = ListCount(GetDlgItem(page, kPlayList));
  Click(page, kAddButton);
  ASSERT_NE(EnterFileName(*editor_, Music().wstring(), L"Open"), nullptr);
  ExpectToldAbout(Music());
  Settle(frame);
  EXPECT_EQ(ListCount(GetDlgItem(page, kPlayList)), songs) << "an entry without the music";

  const HWND sounds = SoundWindow(frame);
  ASSERT_NE(sounds, nullptr);
  const int soundCount = ListCount(GetDlgItem(sounds, kSoundList));
  Click(sounds, kAddButton);
  const HWND library = editor_->WaitForWindow(kSoundLibraryCaption);
  ASSERT_NE(library, nullptr);
  Click(library, kImportButton);
  ASSERT_NE(EnterFileName(*editor_, Sound().wstring(), L"Open"), nullptr);
  ExpectToldAbout(Sound());
  EXPECT_TRUE(IsWindowVisible(library)) << "the library stays open for another choice";
  Click(library, IDCANCEL);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(library) || !IsWindowVisible(library); }));
  Settle(frame);
  EXPECT_EQ(ListCount(GetDlgItem(sounds, kSoundList)), soundCount) << "a sound without its bytes";

  PostMessageW(frame, WM_COMMAND, kOpenPicture, 0);
  ASSERT_NE(EnterFileName(*editor_, Picture().wstring(), L"Open"), nullptr);
  ExpectToldAbout(Picture());
  Settle(frame);

  SendCommand(frame, kFileSave);
  const Bytes saved = ReadFileBytes(Project().wstring());
  for (const fs::path& file : {Music(), Sound(), Picture()})
    EXPECT_FALSE(Contains(saved, Utf16(file.wstring()))) << "the project names " << file;
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

// "Добавить новые слайды" → "Добавить файлы": a typed name of a file that does
// not exist gets the dialog's own message and the dialog stays; a file that
// exists but holds no picture is refused with a word; OK then makes no slide.
TEST_F(ChosenFiles, TheSlideDialogTakesOnlyPicturesThatExist) {
  const fs::path missing = folder_ / L"missing.png";
  const fs::path notAPicture = folder_ / L"notes.jpg";
  WriteFileBytes(notAPicture.wstring(), Bytes{std::byte{'n'}, std::byte{'o'}, std::byte{'t'}, std::byte{'e'}});
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  const HWND slides = WaitForPanel(frame, L"Слайды");
  ASSERT_NE(slides, nullptr);
  const int slideCount = ListCount(GetDlgItem(slides, kSlideList));

  Click(slides, kAddButton);
  const HWND dialog = editor_->WaitForWindow(kAddSlidesCaption);
  ASSERT_NE(dialog, nullptr);

  Click(dialog, kAddFilesButton);
  ASSERT_NE(ExpectTheDialogRefuses(missing), nullptr);
  if (HasFailure()) return;
  ASSERT_TRUE(ChooseFileInDialog(*editor_, notAPicture.wstring()));
  ExpectToldAbout(notAPicture, L" holds no picture that can be read.");
  EXPECT_EQ(ListCount(GetDlgItem(dialog, kPathList)), 0) << "nothing to make a slide of";

  Click(dialog, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
  Settle(frame);
  EXPECT_EQ(ListCount(GetDlgItem(slides, kSlideList)), slideCount) << "a slide without a picture";
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

// The menu's "open picture" takes only names of files that exist: a typed
// name of a missing file gets the dialog's own message and the dialog stays;
// Cancel then leaves the slide's picture as it was.
TEST_F(ChosenFiles, TheMenusPictureDialogTakesOnlyFilesThatExist) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  PostMessageW(frame, WM_COMMAND, kOpenPicture, 0);
  const HWND picker = ExpectTheDialogRefuses(folder_ / L"missing.png");
  ASSERT_NE(picker, nullptr);
  if (IsWindow(picker) && IsWindowVisible(picker)) {
    PostMessageW(picker, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(picker, IDCANCEL)));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(picker) || !IsWindowVisible(picker); }));
  }
  Settle(frame);
  EXPECT_EQ(editor_->FindMessageBox(), nullptr);
  PostMessageW(frame, WM_CLOSE, 0, 0);
  const HWND question = editor_->WaitForQuestion();
  EXPECT_EQ(question, nullptr) << "the picture changed: " << testing::PrintToString(ItemText(question, 0xFFFF));
  if (question) AnswerBox(question, IDNO);
  EXPECT_EQ(editor_->WaitForExit(), 0u);
}

// An empty file holds no music: the play list refuses it with a message that
// names it and says so, and takes no entry.
TEST_F(ChosenFiles, AnEmptyChosenFileIsRefusedWithAWord) {
  const fs::path empty = network_ / L"silence.mp3";
  WriteFileBytes(empty.wstring(), Bytes{});
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  const HWND page = FindPanelHolding(frame, kPlayList, kAddButton);
  ASSERT_NE(page, nullptr);
  const int songs = ListCount(GetDlgItem(page, kPlayList));
  Click(page, kAddButton);
  ASSERT_NE(EnterFileName(*editor_, empty.wstring(), L"Open"), nullptr);
  ExpectToldAbout(empty, L" is empty.");
  Settle(frame);
  EXPECT_EQ(ListCount(GetDlgItem(page, kPlayList)), songs) << "an entry without music";
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

}  // namespace
