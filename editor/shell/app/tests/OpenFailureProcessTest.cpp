// A project that Orvendel.exe cannot open, opened as a user opens it (named on
// the command line, as the shell and the recent list hand it over, or chosen
// in File → Open): the message names the file and says plainly what happened
// to it, and the editor goes on.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "EditorProcessSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kFileOpen = 57601;
constexpr wchar_t kProduct[] = L"Tamsique";

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

enum class Route { kCommandLine, kOpenDialog };

// What stands at the path the user opens.
enum class Obstacle { kMissing, kFolder, kHeldOpen, kText, kPicture, kCutProject };

struct OpenFailure {
  const char* name;
  Obstacle obstacle;
  Route route;
  // The message names the file between these.
  const wchar_t* before;
  const wchar_t* after;
};

class FailingOpen : public ::testing::TestWithParam<OpenFailure> {
 protected:
  FailingOpen() : folder_(fs::temp_directory_path() / L"orvendel_open_failure") {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::create_directories(folder_);
    fs::copy_file(L"Forest Example.kve", Project());
  }
  ~FailingOpen() override {
    editor_.reset();
    if (held_ != INVALID_HANDLE_VALUE) CloseHandle(held_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path Project() const { return folder_ / L"Forest Example.kve"; }
  fs::path Target() const { return folder_ / L"Unlucky project.kve"; }

  void PutObstacle() {
    const fs::path target = Target();
    switch (GetParam().obstacle) {
      case Obstacle::kMissing:
        break;
      case Obstacle::kFolder:
        fs::create_directory(target);
        break;
      case Obstacle::kHeldOpen:
        fs::copy_file(Project(), target);
        held_ = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held_, INVALID_HANDLE_VALUE);
        break;
      case Obstacle::kText:
        WriteBytes(target, "Things to do: buy bread, call Anna, finish the slides.\r\n");
        break;
      case Obstacle::kPicture:
        WriteSolidBitmap(target, 32);
        break;
      case Obstacle::kCutProject: {
        const std::string whole = FileBytes(Project());
        WriteBytes(target, whole.substr(0, whole.size() / 2));
        break;
      }
    }
  }

  // The editor opens the target on its route; false when it did not get as
  // far. On the command line the open runs while the frame is made, before
  // it shows.
  bool Open() {
    if (GetParam().route == Route::kCommandLine) {
      editor_ = std::make_unique<EditorProcess>(L"\"" + Target().wstring() + L"\"");
      return editor_->Started();
    }
    const HWND frame = StartOnProject(editor_, Project());
    if (!frame) return false;
    PostMessageW(frame, WM_COMMAND, kFileOpen, 0);
    return ChooseFileInDialog(*editor_, Target().wstring());
  }

  fs::path folder_;
  HANDLE held_ = INVALID_HANDLE_VALUE;
  ProfileValue noWelcome_{L"welcom_dlg", 0};
  std::unique_ptr<EditorProcess> editor_;
};

TEST_P(FailingOpen, TheMessageNamesTheFileAndWhatHappened) {
  PutObstacle();
  ASSERT_TRUE(Open());
  HWND box = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (box = editor_->FindMessageBox(kProduct)) != nullptr; })) << "no message";
  const std::wstring message = ItemText(box, 0xFFFF);
  EXPECT_NE(message.find(L"Failed to open"), std::wstring::npos) << testing::PrintToString(message);
  const std::wstring told = GetParam().before + (L"\"" + Target().wstring() + L"\"") + GetParam().after;
  EXPECT_NE(message.find(told), std::wstring::npos) << testing::PrintToString(message) << " does not say "
                                                    << testing::PrintToString(told);
  AnswerBox(box, IDOK);
  const HWND frame = editor_->WaitForFrame();
  ASSERT_NE(frame, nullptr) << "the editor went on";
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailingOpen,
    ::testing::Values(
        OpenFailure{"Missing", Obstacle::kMissing, Route::kCommandLine, L"", L" was not found"},
        OpenFailure{"AccessDenied", Obstacle::kFolder, Route::kCommandLine, L"Access to ", L" was denied."},
        OpenFailure{"HeldByAnotherProgram", Obstacle::kHeldOpen, Route::kOpenDialog, L"",
                    L" is in use by another program."},
        OpenFailure{"TextNotAProject", Obstacle::kText, Route::kOpenDialog, L"", L" is not a document of this program."},
        OpenFailure{"PictureNotAProject", Obstacle::kPicture, Route::kCommandLine, L"",
                    L" is not a document of this program."},
        OpenFailure{"Damaged", Obstacle::kCutProject, Route::kOpenDialog, L"", L" is damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
