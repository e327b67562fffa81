// stopper with the real editor holding unsaved changes: the editor's question
// whether to save comes up while stopper waits, and the answer is carried out
// before the editor ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "EditorProcessSupport.h"
#include "core/ProjectFile.h"
#include "render/EngineReaders.h"
#include "render/QN_SlideShow_Light.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShowTimeEdit = 1014;

// The show time of the first slide, as the players read the project.
std::optional<unsigned> FirstSlideShowTime(const fs::path& project) {
  LinkEngineReaders();
  QN_SlideShow_Light show;
  const auto resources = ReadProjectFromFile(
      project.wstring(), [&](QN_IOF_Virtual& stream, int version) { QN_SlideShow_Light::ReadFields(stream, show, version); });
  PublishDocResManager(nullptr);
  if (!resources || show.slides.empty()) return std::nullopt;
  return show.slides.front()->show.Value();
}

// stopper.exe beside the test, as the uninstaller starts it; ended with the
// object when it still runs.
class Stopper : public StartedProcess {
 public:
  Stopper() : StartedProcess(TestProgramCommandLine(L"stopper.exe")) {}
  ~Stopper() { EndIfRunning(); }
};

class StopperWithTheEditor : public testing::Test {
 protected:
  StopperWithTheEditor() : folder_(fs::temp_directory_path() / L"orvendel_stopper") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(L"Forest Example.kve", Project());
  }
  ~StopperWithTheEditor() override { fs::remove_all(folder_); }

  fs::path Project() const { return folder_ / L"Forest Example.kve"; }

  fs::path folder_;
};

TEST_F(StopperWithTheEditor, TheSaveQuestionIsAnsweredAndTheProjectSavedBeforeTheEditorEnds) {
  const auto before = FirstSlideShowTime(Project());
  ASSERT_TRUE(before.has_value());
  ASSERT_NE(*before, 33u);

  std::unique_ptr<EditorProcess> editor;
  const HWND frame = StartOnProject(editor, Project());
  ASSERT_NE(frame, nullptr);
  const HWND timing = OpenTimingPage(frame);
  ASSERT_NE(timing, nullptr);
  Type(timing, kShowTimeEdit, L"33");
  Settle(frame);

  Stopper stopper;
  const HWND question = editor->WaitForWindow(L"Tamsique");
  ASSERT_NE(question, nullptr) << "the editor did not ask whether to save";
  EXPECT_EQ(ItemText(question, 0xFFFF), L"Save changes to Forest Example.kve?");  // the message's text
  EXPECT_TRUE(stopper.Running()) << "stopper waits for the answer";
  EXPECT_EQ(FirstSlideShowTime(Project()), before) << "nothing is saved before the answer";
  PostMessageW(question, WM_COMMAND, IDYES, 0);

  EXPECT_EQ(stopper.WaitForExit(), 1u);
  EXPECT_EQ(editor->WaitForExit(), 0u);
  EXPECT_EQ(FirstSlideShowTime(Project()), 33u) << "the change was not saved";
}

}  // namespace
