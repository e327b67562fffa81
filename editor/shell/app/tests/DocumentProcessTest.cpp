// The document's promise in the running editor, driven from outside as a
// user drives it: closing asks before unsaved changes go exactly while the
// project differs from its file; New, Open and closing offer Save, Don't save
// and Cancel, and Cancel keeps everything; a save that fails leaves the old
// file's bytes and tells the user which file and what happened.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "EditorProcessSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kFileNew = 57600;
constexpr UINT kFileOpen = 57601;
constexpr UINT kFileSave = 57603;
constexpr UINT kUndo = 1092;
constexpr UINT kRedo = 1006;
constexpr UINT kOpenPicture = 32773;
constexpr int kShowEdit = 1014;
constexpr wchar_t kProduct[] = L"Tamsique";

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The example project copied into a folder of its own, with a picture beside
// it, and the editor started on it.
class DocumentInEditor : public ::testing::Test {
 protected:
  DocumentInEditor() : folder_(fs::temp_directory_path() / L"orvendel_document") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(L"Forest Example.kve", Project());
    WriteSolidBitmap(Picture());
  }
  ~DocumentInEditor() override {
    editor_.reset();
    SetFileAttributesW(Project().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path Project() const { return folder_ / L"Forest Example.kve"; }
  fs::path Picture() const { return folder_ / L"meadow.bmp"; }

  // Starts the editor on the project; its frame once it shows the project.
  HWND Start() {
    const HWND frame = StartOnProject(editor_, Project());
    if (!frame) return nullptr;
    timing_ = OpenTimingPage(frame);
    return timing_ ? frame : nullptr;
  }

  // A new show time for the current slide, typed as a user types it: one
  // step to undo.
  void Edit() { Type(timing_, kShowEdit, std::to_wstring(++shown_)); }
  std::wstring ShownTime() const { return ItemText(timing_, kShowEdit); }

  fs::path folder_;
  ProfileValue noWelcome_{L"welcom_dlg", 0};
  std::unique_ptr<EditorProcess> editor_;
  HWND timing_ = nullptr;
  unsigned shown_ = 40;
};

// --- the modified flag, step by step ----------------------------------------------

enum class Act { kEdit, kUndo, kRedo, kSave, kOpenPicture };

// After the act (done so many times): whether closing asks. Unchecked rows
// go on at once; a row where closing does not ask ends the editor, so it
// ends its run.
enum class Closing { kAsks, kQuiet, kUnchecked };

struct FlagStep {
  Act act;
  int times;
  Closing closing;
};

struct FlagRun {
  const char* name;
  std::vector<FlagStep> steps;
};

class ModifiedFlag : public DocumentInEditor, public ::testing::WithParamInterface<FlagRun> {
 protected:
  void Do(HWND frame, Act act) {
    switch (act) {
      case Act::kEdit:
        Edit();
        break;
      case Act::kUndo:
        SendCommand(frame, kUndo);
        break;
      case Act::kRedo:
        SendCommand(frame, kRedo);
        break;
      case Act::kSave:
        SendCommand(frame, kFileSave);
        break;
      case Act::kOpenPicture:
        PostMessageW(frame, WM_COMMAND, kOpenPicture, 0);
        ASSERT_TRUE(ChooseFileInDialog(*editor_, Picture().wstring()));
        Settle(frame);
        break;
    }
  }
};

TEST_P(ModifiedFlag, ClosingAsksExactlyWhileTheProjectDiffersFromItsFile) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  int row = 0;
  for (const FlagStep& step : GetParam().steps) {
    SCOPED_TRACE(testing::Message() << "row " << row++);
    for (int i = 0; i < step.times; ++i) Do(frame, step.act);
    Settle(frame);
    if (step.closing == Closing::kUnchecked) continue;
    const std::wstring shown = ShownTime();
    PostMessageW(frame, WM_CLOSE, 0, 0);
    const HWND question = editor_->WaitForQuestion();
    if (step.closing == Closing::kQuiet) {
      EXPECT_EQ(question, nullptr) << testing::PrintToString(ItemText(question, 0xFFFF));
      EXPECT_EQ(editor_->WaitForExit(), 0u);
      return;
    }
    ASSERT_NE(question, nullptr) << "closing asked nothing";
    EXPECT_EQ(ItemText(question, 0xFFFF), L"Save changes to Forest Example.kve?");
    AnswerBox(question, IDCANCEL);
    EXPECT_TRUE(IsWindow(frame)) << "Cancel keeps the editor";
    EXPECT_EQ(ShownTime(), shown) << "and the scene";
  }
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ModifiedFlag,
    ::testing::Values(
        FlagRun{"EditThenUndo", {{Act::kEdit, 1, Closing::kAsks}, {Act::kUndo, 1, Closing::kQuiet}}},
        FlagRun{"UndoRedoSave",
                {{Act::kEdit, 1, Closing::kUnchecked},
                 {Act::kUndo, 1, Closing::kUnchecked},
                 {Act::kRedo, 1, Closing::kAsks},
                 {Act::kSave, 1, Closing::kQuiet}}},
        FlagRun{"UndoPastTheSaveThenRedo",
                {{Act::kEdit, 2, Closing::kUnchecked},
                 {Act::kSave, 1, Closing::kUnchecked},
                 {Act::kUndo, 1, Closing::kAsks},
                 {Act::kRedo, 1, Closing::kQuiet}}},
        // The history keeps 20 steps: undoing all that it holds still
        // leaves five edits that the file lacks.
        FlagRun{"EditsPastTheCap",
                {{Act::kEdit, 25, Closing::kAsks}, {Act::kUndo, 20, Closing::kAsks}, {Act::kUndo, 1, Closing::kAsks}}},
        FlagRun{"NewPicture", {{Act::kOpenPicture, 1, Closing::kAsks}, {Act::kSave, 1, Closing::kQuiet}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- New, Open and closing with unsaved changes --------------------------------------

// Cancel keeps the project and its changes; Don't save lets them go; Save
// writes them first.
TEST_F(DocumentInEditor, NewOpenAndClosingOfferSaveDontSaveAndCancel) {
  const fs::path other = folder_ / L"Other.kve";
  fs::copy_file(Project(), other);
  const std::string otherBytes = FileBytes(other);
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  Edit();
  const std::wstring edited = ShownTime();

  struct Ask {
    const char* what;
    UINT command;
  };
  for (const Ask ask : {Ask{"New", kFileNew}, Ask{"Open", kFileOpen}}) {
    SCOPED_TRACE(ask.what);
    PostMessageW(frame, WM_COMMAND, ask.command, 0);
    if (ask.command == kFileOpen) {
      ASSERT_TRUE(ChooseFileInDialog(*editor_, other.wstring()));
    }
    const HWND question = editor_->WaitForQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(ItemText(question, 0xFFFF), L"Save changes to Forest Example.kve?");
    AnswerBox(question, IDCANCEL);
    Settle(frame);
    EXPECT_EQ(WindowText(frame), L"Forest Example.kve - Tamsique");
    EXPECT_EQ(ShownTime(), edited);
  }

  // Don't save: the other project opens, the first file stays as it was.
  const std::string projectBytes = FileBytes(Project());
  PostMessageW(frame, WM_COMMAND, kFileOpen, 0);
  ASSERT_TRUE(ChooseFileInDialog(*editor_, other.wstring()));
  HWND question = editor_->WaitForQuestion();
  ASSERT_NE(question, nullptr);
  AnswerBox(question, IDNO);
  EXPECT_TRUE(WaitFor([&] { return WindowText(frame) == L"Other.kve - Tamsique"; }));
  EXPECT_EQ(FileBytes(Project()), projectBytes);

  // Save: New writes the changed project before it starts an empty one.
  Settle(frame);
  timing_ = OpenTimingPage(frame);
  ASSERT_NE(timing_, nullptr);
  Edit();
  PostMessageW(frame, WM_COMMAND, kFileNew, 0);
  question = editor_->WaitForQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(ItemText(question, 0xFFFF), L"Save changes to Other.kve?");
  AnswerBox(question, IDYES);
  EXPECT_TRUE(WaitFor([&] { return WindowText(frame) == L"Untitled - Tamsique"; }));
  EXPECT_NE(FileBytes(other), otherBytes);

  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor_->WaitForQuestion(), nullptr) << "the new project is unchanged";
  EXPECT_EQ(editor_->WaitForExit(), 0u);
}

// --- saves that fail -------------------------------------------------------------------

// The user saves where the file cannot be written: the file is read-only
// (Save then asks for a name, and the user picks the same file), another
// program holds it open, or its folder was moved away since it was opened.
// The file keeps its bytes, the user is told which file and what happened,
// and the project stays modified.
enum class SaveObstacle { kReadOnly, kHeldOpen, kFolderGone };

struct SaveFailure {
  const char* name;
  SaveObstacle obstacle;
  // The message names the project's file between these.
  const wchar_t* before;
  const wchar_t* after;
};

class FailingSave : public DocumentInEditor, public ::testing::WithParamInterface<SaveFailure> {
 protected:
  ~FailingSave() override {
    std::error_code ignored;
    fs::remove_all(Moved(), ignored);
  }
  fs::path Moved() const { return folder_.wstring() + L" moved"; }
};

TEST_P(FailingSave, LeavesTheOldBytesAndTellsTheUserWhatHappened) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  Edit();
  const std::string before = FileBytes(Project());
  HANDLE held = INVALID_HANDLE_VALUE;
  fs::path kept = Project();
  switch (GetParam().obstacle) {
    case SaveObstacle::kReadOnly:
      ASSERT_TRUE(SetFileAttributesW(Project().c_str(), FILE_ATTRIBUTE_READONLY));
      break;
    case SaveObstacle::kHeldOpen:
      held = CreateFileW(Project().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
      break;
    case SaveObstacle::kFolderGone:
      fs::remove_all(Moved());
      fs::rename(folder_, Moved());
      kept = Moved() / Project().filename();
      break;
  }

  PostMessageW(frame, WM_COMMAND, kFileSave, 0);
  if (GetParam().obstacle == SaveObstacle::kReadOnly) {
    ASSERT_NE(EnterFileName(*editor_, Project().wstring(), L"Save As"), nullptr);
  }
  // The file dialog may first ask whether to replace the file it names.
  HWND error = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    if ((error = editor_->FindMessageBox(kProduct)) != nullptr) return true;
    if (const HWND replace = editor_->FindMessageBox()) Click(replace, IDYES);
    return false;
  }));
  const std::wstring message = ItemText(error, 0xFFFF);
  EXPECT_NE(message.find(L"Failed to save"), std::wstring::npos) << testing::PrintToString(message);
  const std::wstring told = GetParam().before + (L"\"" + Project().wstring() + L"\"") + GetParam().after;
  EXPECT_NE(message.find(told), std::wstring::npos) << testing::PrintToString(message) << " does not say "
                                                    << testing::PrintToString(told);
  AnswerBox(error, IDOK);
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  EXPECT_EQ(FileBytes(kept), before);

  PostMessageW(frame, WM_CLOSE, 0, 0);
  const HWND question = editor_->WaitForQuestion();
  ASSERT_NE(question, nullptr) << "the changes are still unsaved";
  AnswerBox(question, IDNO);
  EXPECT_EQ(editor_->WaitForExit(), 0u);
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(kept.parent_path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left.size(), 2u) << "no temporary file stays beside the project";
  if (GetParam().obstacle == SaveObstacle::kFolderGone) {
    EXPECT_FALSE(fs::exists(folder_)) << "the save made the folder again";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FailingSave,
    ::testing::Values(SaveFailure{"ReadOnlyTarget", SaveObstacle::kReadOnly, L"", L" is read-only."},
                      SaveFailure{"TargetHeldOpen", SaveObstacle::kHeldOpen, L"", L" is in use by another program."},
                      SaveFailure{"FolderGone", SaveObstacle::kFolderGone, L"The folder of ", L" was not found."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
