// A project from someone else opened in the running editor: its music entry
// and its picture's frame record hold no bytes and name a file of this
// machine. Saving the project must not carry that file's bytes away; a file
// that the user picks in the open dialog is embedded as before.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "EditorProcessSupport.h"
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

bool Holds(const Bytes& haystack, const Bytes& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

Bytes Utf16Of(const std::wstring& text) {
  Bytes bytes;
  for (wchar_t c : text) {
    bytes.push_back(std::byte(c & 0xFF));
    bytes.push_back(std::byte(c >> 8));
  }
  return bytes;
}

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
  show.audio.push_back(SharedRef<QN_AudioFile>(std::make_unique<QN_AudioFile>(L"Evening", QN_FileLink(path))));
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

  const Bytes kSecret = Bytes{std::byte{'O'}, std::byte{'R'}, std::byte{'V'}, std::byte{'-'}, std::byte{0x5E},
                              std::byte{0xC2}, std::byte{0x7E}, std::byte{0x70}, std::byte{0x13}, std::byte{0x37},
                              std::byte{0xA5}, std::byte{0x5A}, std::byte{'!'}};
  fs::path folder_;
  ProfileValue noWelcome_{L"welcom_dlg", 0};
  std::unique_ptr<EditorProcess> editor_;
};

TEST_F(SharedProject, SaveCarriesNoFileThatOnlyTheProjectNamed) {
  const Bytes shared = ProjectNaming(Secret().wstring());
  ASSERT_FALSE(Holds(shared, kSecret));
  ASSERT_TRUE(Holds(shared, Utf16Of(Secret().wstring())));
  WriteFileBytes(Project().wstring(), shared);

  editor_ = std::make_unique<EditorProcess>(L"\"" + Project().wstring() + L"\"");
  ASSERT_TRUE(editor_->Started());
  const HWND frame = editor_->WaitForFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitFor([&] { return WindowText(frame) == L"shared.kve - Tamsique"; }))
      << testing::PrintToString(WindowText(frame));

  SendCommand(frame, kFileSave);
  const Bytes saved = ReadFileBytes(Project().wstring());
  EXPECT_FALSE(Holds(saved, kSecret)) << "the saved project carries the named file";
  EXPECT_TRUE(Holds(saved, Utf16Of(Secret().wstring()))) << "the entries keep their names";

  // The user's own pick: its bytes go with the project.
  PostMessageW(frame, WM_COMMAND, kOpenPicture, 0);
  ASSERT_TRUE(ChooseFileInDialog(*editor_, Picked().wstring()));
  Settle(frame);
  SendCommand(frame, kFileSave);
  const Bytes picture = ReadFileBytes(Picked().wstring());
  const Bytes savedWithPick = ReadFileBytes(Project().wstring());
  EXPECT_TRUE(Holds(savedWithPick, picture)) << "the picked picture is embedded";
  EXPECT_FALSE(Holds(savedWithPick, kSecret));
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

}  // namespace
