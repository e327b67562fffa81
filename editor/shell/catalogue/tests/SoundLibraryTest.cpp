// The sound library over the built sound library: its tree, its buttons,
// hearing a sound first, importing a WAV file, and what OK and Cancel return.
#include <gtest/gtest.h>

#include <windows.h>

#include <typeinfo>

#include "CSoundLib.h"
#include "CatalogTestSupport.h"
#include "WAVMediaCtrl.h"

namespace {

class SoundLibrary : public testing::Test {
 protected:
  // The dialog is created modeless and shown, so the tests can drive it by messages and check its
  // visibility. app_ is declared before dialog_, so the profile exists before the dialog is made
  // and outlives it.
  SoundLibrary() {
    dialog_.Create(CSoundLib::kTemplate);
    dialog_.ShowWindow(SW_SHOW);
  }
  ~SoundLibrary() override { dialog_.DestroyWindow(); }

  bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(dialog_.m_hWnd, id)) != FALSE; }
  void Select(const std::wstring& text) {
    HTREEITEM item = FindItem(dialog_.Tree(), text);
    ASSERT_NE(item, nullptr);
    dialog_.Tree().SelectItem(item);
  }
  // The click goes straight to the dialog's command handler as a BN_CLICKED notification, with no
  // control handle in lParam.
  void Click(UINT id) { dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)); }

  CatalogTestApp app_;
  CSoundLib dialog_;
};

// Each group comes before its sounds. Selecting a group entry such as Signals disables OK again,
// while a sound entry such as Rain enables both OK and Play.
TEST_F(SoundLibrary, TheTreeShowsTheStockSoundsAndButtonsFollowTheSelection) {
  EXPECT_EQ(TreeTexts(dialog_.Tree()),
            (std::vector<std::wstring>{L"Nature", L"Rain", L"Bird", L"Signals", L"Chime"}));
  EXPECT_FALSE(Enabled(IDOK));
  EXPECT_FALSE(Enabled(CSoundLib::kPlayButton));
  Select(L"Rain");
  EXPECT_TRUE(Enabled(IDOK));
  EXPECT_TRUE(Enabled(CSoundLib::kPlayButton));
  Select(L"Signals");
  EXPECT_FALSE(Enabled(IDOK));
}

// The second Play must leave a different preview object than the first, and DropPreview must leave
// none.
TEST_F(SoundLibrary, PlayReplacesThePreview) {
  Select(L"Chime");
  Click(CSoundLib::kPlayButton);
  ASSERT_NE(dialog_.Preview(), nullptr);
  const QN_ABObj* first = dialog_.Preview();
  Select(L"Bird");
  Click(CSoundLib::kPlayButton);
  ASSERT_NE(dialog_.Preview(), nullptr);
  EXPECT_NE(dialog_.Preview(), first);
  dialog_.DropPreview();
  EXPECT_EQ(dialog_.Preview(), nullptr);
}

TEST_F(SoundLibrary, OkMakesTheSoundNamedAfterItsEntry) {
  Select(L"Rain");
  Click(IDOK);
  const auto rain = dialog_.TakeChosenObject();
  ASSERT_NE(rain, nullptr);
  EXPECT_EQ(typeid(*rain), typeid(WAVMediaCtrl));
  EXPECT_EQ(rain->name, L"Rain");
}

// The file holds only the four bytes "RIFF". The test relies on the library reading it, not on it
// being a complete WAV file.
TEST_F(SoundLibrary, ImportNamesTheSoundAfterTheFile) {
  // The library takes only a file that it can read.
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, folder);
  const qn_string path = qn_string(folder) + L"thunder.wav";
  {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "RIFF", 4, &written, nullptr);
    CloseHandle(file);
  }
  // Replacing pickWavFile skips the open-file dialog. The imported sound is named by the file name
  // alone, while its link keeps the full path.
  dialog_.pickWavFile = [&] { return path; };
  Click(CSoundLib::kImportButton);
  const auto imported = dialog_.TakeChosenObject();
  ASSERT_NE(imported, nullptr);
  auto* wav = dynamic_cast<WAVMediaCtrl*>(imported.get());
  ASSERT_NE(wav, nullptr);
  EXPECT_EQ(wav->name, L"thunder.wav");
  EXPECT_EQ(wav->soundLink.Key().name, path);
  // A successful import closes the dialog, unlike the cancelled import in the next test.
  EXPECT_FALSE(dialog_.IsWindowVisible());
  DeleteFileW(path.c_str());
}

TEST_F(SoundLibrary, CancelledImportKeepsTheDialogOpen) {
  // An empty path is what the picker returns when the user cancels, so nothing is made and the
  // dialog stays up.
  dialog_.pickWavFile = [] { return qn_string(); };
  Click(CSoundLib::kImportButton);
  EXPECT_EQ(dialog_.TakeChosenObject(), nullptr);
  EXPECT_TRUE(dialog_.IsWindowVisible());
}

TEST(SoundLibraryModal, CancelReturnsNothing) {
  CatalogTestApp app;
  // The answer is queued before the modal call, so the library's dialog is cancelled without any
  // user input.
  AnswerNextDialog(IDCANCEL);
  EXPECT_EQ(ChooseLibrarySound(), nullptr);
}

}  // namespace
