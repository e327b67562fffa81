// A project from someone else opened in the running editor: its music entry
// and its picture's frame record hold no bytes and name a file of this
// machine. Neither saving the project nor publishing it (the preview's
// temporary project, an exported stand-alone player) carries that file's
// bytes away; a file that the user picks in the open dialog is embedded as
// before.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "EditorProcessSupport.h"
#include "ExportedPlayer.h"
#include "SceneRootTestSupport.h"
#include "TestSupport.h"
#include "core/ProjectFile.h"
#include "core/QN_AudioFile.h"
#include "core/QN_DocResManager.h"
#include "render/EngineReaders.h"
#include "render/QN_SlideShow_Light.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kFileSave = 57603;
constexpr UINT kOpenPicture = 32773;
constexpr UINT kPreviewInPlayer = 32776;
const std::wstring kMusicName = L"Evening";

// One slide whose picture is an empty frame record named by the path, and
// one music entry with no bytes named by it too, as a project written on
// another machine (or made to reach this one) holds them.
Bytes ProjectNaming(const std::wstring& path) {
  LinkEngineReaders();
  QN_DocResManager resources;
  QN_SlideShow_Light show;
  SharedRef<QN_SlideContainer> slide(std::make_unique<QN_SlideContainer>());
  slide->light = SharedRef<QN_2D_Light>(std::make_unique<QN_2D_Light>());
  const ResourceKey key{path, 7};
  resources.Table().workingSet[key] = {ResourceFileLink{QN_FileLink(path), 0, L""}};
  slide->light->picture.AssignKey(key);
  show.slides.push_back(slide);
  show.audio.push_back(SharedRef<QN_AudioFile>(std::make_unique<QN_AudioFile>(kMusicName, QN_FileLink(path))));
  const Bytes bytes = WriteThroughArchive([&](QN_IOF_Virtual& stream) { WriteProject(stream, show, resources); });
  PublishDocResManager(nullptr);
  return bytes;
}

class SharedProject : public ::testing::Test {
 protected:
  SharedProject() : folder_(fs::temp_directory_path() / L"orvendel_shared_project") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    WriteFileBytes(Secret().wstring(), kSecret);
    WriteSolidBitmap(Picked());
  }
  ~SharedProject() override {
    editor_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path Secret() const { return folder_ / L"secret.txt"; }
  fs::path Picked() const { return folder_ / L"picked.bmp"; }
  fs::path Project() const { return folder_ / L"shared.kve"; }

  // The editor on the shared project; its frame.
  HWND OpenShared() {
    const Bytes shared = ProjectNaming(Secret().wstring());
    EXPECT_FALSE(Contains(shared, kSecret));
    EXPECT_TRUE(Contains(shared, Utf16(Secret().wstring())));
    WriteFileBytes(Project().wstring(), shared);
    return StartOnProject(editor_, Project());
  }

  // A project as published: it reads as the players read it, with the shared
  // project's one slide and its entries, which still name the file and hold
  // none of its bytes.
  void ExpectTheEntriesWithoutTheNamedFile(const Bytes& project) {
    EXPECT_FALSE(Contains(project, kSecret)) << "the project carries the named file";
    const auto reading = ReadAsPlayer(project);
    ASSERT_TRUE(reading && reading->resources) << "a whole project";
    EXPECT_EQ(reading->show.slides.size(), 1u);
    ASSERT_EQ(reading->show.audio.size(), 1u);
    const QN_AudioFile& music = *reading->show.audio[0].get();
    EXPECT_EQ(music.Name(), kMusicName);
    EXPECT_EQ(music.File().Name(), Secret().wstring());
    EXPECT_EQ(music.File().Size(), 0);
    const FrameTable& records = reading->resources->Table().workingSet;
    const auto picture = std::find_if(records.begin(), records.end(),
                                      [&](const auto& entry) { return entry.first.name == Secret().wstring(); });
    ASSERT_NE(picture, records.end()) << "the picture's frame record";
    for (const ResourceFileLink& frame : picture->second) EXPECT_EQ(frame.blob.Size(), 0);
  }

  const Bytes kSecret = Bytes{std::byte{'O'}, std::byte{'R'}, std::byte{'V'}, std::byte{'-'}, std::byte{0x5E},
                              std::byte{0xC2}, std::byte{0x7E}, std::byte{0x70}, std::byte{0x13}, std::byte{0x37},
                              std::byte{0xA5}, std::byte{0x5A}, std::byte{'!'}};
  fs::path folder_;
  ProfileValue noWelcome_{L"welcom_dlg", 0};
  std::unique_ptr<EditorProcess> editor_;
};

TEST_F(SharedProject, SaveCarriesNoFileThatOnlyTheProjectNamed) {
  const HWND frame = OpenShared();
  ASSERT_NE(frame, nullptr);

  SendCommand(frame, kFileSave);
  const Bytes saved = ReadFileBytes(Project().wstring());
  EXPECT_FALSE(Contains(saved, kSecret)) << "the saved project carries the named file";
  EXPECT_TRUE(Contains(saved, Utf16(Secret().wstring()))) << "the entries keep their names";

  // The user's own pick: its bytes go with the project.
  PostMessageW(frame, WM_COMMAND, kOpenPicture, 0);
  ASSERT_TRUE(ChooseFileInDialog(*editor_, Picked().wstring()));
  Settle(frame);
  SendCommand(frame, kFileSave);
  const Bytes picture = ReadFileBytes(Picked().wstring());
  const Bytes savedWithPick = ReadFileBytes(Project().wstring());
  EXPECT_TRUE(Contains(savedWithPick, picture)) << "the picked picture is embedded";
  EXPECT_FALSE(Contains(savedWithPick, kSecret));
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

// Publishing through the frame, with the program folder's player template and
// a stand-in of the desktop player, and a temporary folder of the test's own.
class SharedProjectPublished : public SharedProject {
 protected:
  PublishingProgramFolder programFolder_;
  ProgramsTemporaryFolder temporary_{folder_ / L"temporary"};
};

// Exported as a stand-alone player through the publishing dialogs: the
// player's embedded project is the whole temporary project, and neither it
// nor the rest of the program holds the named file. Then previewed: the
// temporary project handed to the desktop player holds it neither.
TEST_F(SharedProjectPublished, ExportAndPreviewCarryNoFileThatOnlyTheProjectNamed) {
  const fs::path exported = folder_ / L"shared player.exe";
  const HWND frame = OpenShared();
  ASSERT_NE(frame, nullptr);

  ASSERT_TRUE(ExportThroughFrame(*editor_, frame, exported.wstring()));
  ASSERT_TRUE(WaitFor([&] { return fs::exists(exported); })) << "the player was written";
  Settle(frame);
  const auto embedded = EmbeddedProjectBytes(exported.wstring());
  ASSERT_TRUE(embedded.has_value()) << "the player has its embedded project";
  EXPECT_EQ(*embedded, ReadFileBytes(temporary_.TempProject().wstring())) << "the whole temporary project";
  ExpectTheEntriesWithoutTheNamedFile(*embedded);
  EXPECT_FALSE(Contains(ReadFileBytes(exported.wstring()), kSecret)) << "the player carries the named file";

  fs::remove(temporary_.TempProject());
  PostMessageW(frame, WM_COMMAND, kPreviewInPlayer, 0);
  ASSERT_TRUE(WaitFor([] { return PublishingProgramFolder::PlayerStarts().size() == 1; })) << "the player started";
  ExpectTheEntriesWithoutTheNamedFile(ReadFileBytes(temporary_.TempProject().wstring()));
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

}  // namespace
