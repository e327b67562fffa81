// A project without slides in the running editor, driven from outside as a
// user drives it: opened, it shows no slide and offers only what works
// without one, exactly as after removing the last slide; what the user then
// changes is what the saved file holds. Opening one project after another
// leaves nothing of the first to undo, and commands that need a slide do
// nothing without one, however they arrive.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditorProcessSupport.h"
#include "ProjectReadBack.h"
#include "TestSupport.h"
#include "core/ProjectFile.h"
#include "render/EngineReaders.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFileOpen = 57601;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kCreateWallpaper = 32771;
constexpr int kPreviewWallpaper = 32776;
constexpr int kOpenPicture = 32773;
constexpr int kAddAnimation = 1043;
constexpr int kUndo = 1092;
constexpr int kRedo = 1006;
constexpr int kCameraWindow = 1103;
constexpr int kSoundWindow = 1104;
constexpr int kToggleTabPanel = 1129;
constexpr int kList = 1017;
constexpr int kAddSlide = 1015;
const std::wstring kSlidesTitle = L"Слайды";
const std::wstring kObjectsTitle = L"  Анимации  ";

// The file that the editor writes when every slide was removed: no slide,
// no music, no resources.
void WriteEmptyProject(const fs::path& path) {
  LinkEngineReaders();
  QN_DocResManager resources;
  QN_SlideShow_Light show;
  WriteFileBytes(path.wstring(),
                 WriteThroughArchive([&](QN_IOF_Virtual& stream) { WriteProject(stream, show, resources); }));
  PublishDocResManager(nullptr);
}

std::vector<std::wstring> ListTexts(HWND list) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < ListCount(list); ++i) texts.push_back(ListText(list, i));
  return texts;
}

class EmptyScene : public ::testing::Test {
 protected:
  EmptyScene() : folder_(fs::temp_directory_path() / L"orvendel_empty_scene") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(L"Forest Example.kve", Forest());
    WriteEmptyProject(Empty());
    WriteSolidBitmap(Picture());
  }
  ~EmptyScene() override {
    editor_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path Forest() const { return folder_ / L"Forest Example.kve"; }
  fs::path Empty() const { return folder_ / L"work.kve"; }
  fs::path Picture() const { return folder_ / L"meadow.bmp"; }

  // The editor on the project; its frame once it shows the project, with
  // the slide list found.
  HWND Start(const fs::path& project) {
    const HWND frame = StartOnProject(editor_, project);
    if (!frame) return nullptr;
    slides_ = WaitForPanel(frame, kSlidesTitle);
    return slides_ ? frame : nullptr;
  }
  HWND SlideList() const { return GetDlgItem(slides_, kList); }

  static bool ToolbarButtonEnabled(HWND frame, int id) {
    const HWND toolbar = FindDescendant(frame, TOOLBARCLASSNAMEW);
    return toolbar && SendMessageW(toolbar, TB_ISBUTTONENABLED, id, 0) != 0;
  }

  // Posts the commands as a menu, an accelerator or a stale button sends
  // them, and waits until the editor has handled them: a command posted last
  // (showing or hiding the tab panel, and back) has then run as well.
  static void PostAndWait(HWND frame, const std::vector<int>& commands) {
    const HWND tabs = FindPanelHolding(frame, 1078, 1076);
    ASSERT_NE(tabs, nullptr);
    const bool shown = IsWindowVisible(tabs) != FALSE;
    for (int command : commands) PostMessageW(frame, WM_COMMAND, static_cast<WPARAM>(command), 0);
    PostMessageW(frame, WM_COMMAND, kToggleTabPanel, 0);
    ASSERT_TRUE(WaitFor([&] { return (IsWindowVisible(tabs) != FALSE) != shown; }));
    SendCommand(frame, kToggleTabPanel);
  }

  // Any window of the editor besides the frame and its own windows: a dialog
  // or a floating window that a command opened.
  std::vector<std::wstring> OpenedWindows() const {
    std::vector<std::wstring> captions;
    for (const wchar_t* caption : {L"Камера", L"Звуковые эффекты", L"Open", L"Save As", kCatalogueCaption.c_str(),
                                   kPublishingCaption.c_str()})
      if (editor_->FindWindowWithCaption(caption)) captions.push_back(caption);
    if (editor_->FindMessageBox()) captions.push_back(L"(a message box)");
    return captions;
  }

  // A slide from the picture, through the slide list's add button and its
  // dialog, as a user adds one.
  void AddSlide(HWND frame) {
    const int before = ListCount(SlideList());
    Click(slides_, kAddSlide);
    const HWND addSlides = editor_->WaitForWindow(L"Добавить новые слайды");
    ASSERT_NE(addSlides, nullptr);
    Click(addSlides, 1118);
    ASSERT_TRUE(ChooseFileInDialog(*editor_, Picture().wstring()));
    ASSERT_TRUE(WaitFor([&] { return ListCount(GetDlgItem(addSlides, 1121)) == 1; }));
    Click(addSlides, IDOK);
    ASSERT_TRUE(WaitFor([&] { return ListCount(SlideList()) == before + 1; }));
    Settle(frame);
  }

  fs::path folder_;
  ProfileValue noWelcome_{L"welcom_dlg", 0};
  std::unique_ptr<EditorProcess> editor_;
  HWND slides_ = nullptr;
};

// Opened, the empty project looks exactly as a project whose last slide was
// removed: no slide listed or selected, the slide controls, Save and the
// camera and sound windows off. What still works is adding a slide; the user
// adds one, closes and saves, and the file opens with exactly that.
TEST_F(EmptyScene, OpensShowingNoSlideAndSavesWhatTheUserSees) {
  const HWND frame = Start(Empty());
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ListCount(SlideList()) == 0; })) << testing::PrintToString(ListTexts(SlideList()));
  Settle(frame);
  EXPECT_EQ(SendMessageW(SlideList(), LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(slides_, kAddSlide)));
  for (int id : {1016, 1031, 1032}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(slides_, id))) << id;
  const HWND wizard = FindPanelHolding(frame, 1001, 1043);
  ASSERT_NE(wizard, nullptr);
  for (int id : {1001, 1005, 1043}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(wizard, id))) << id;
  const HWND finish = FindPanelHolding(frame, kCreateWallpaper, kPreviewWallpaper);
  ASSERT_NE(finish, nullptr);
  for (int id : {kCreateWallpaper, kPreviewWallpaper}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(finish, id))) << id;
  const HWND tabs = FindPanelHolding(frame, 1078, 1076);
  ASSERT_NE(tabs, nullptr);
  for (int id : {1077, 1078}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tabs, id))) << id;
  const HWND bottom = FindPanelHolding(frame, kCameraWindow, kSoundWindow);
  ASSERT_NE(bottom, nullptr);
  for (int id : {1102, kCameraWindow, kSoundWindow}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(bottom, id))) << id;
  for (int id : {kFileSave, kCreateWallpaper}) EXPECT_FALSE(ToolbarButtonEnabled(frame, id)) << id;
  EXPECT_TRUE(ToolbarButtonEnabled(frame, kPreviewWallpaper));
  HWND objects = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    objects = FindPanelByTitle(frame, kObjectsTitle);
    return objects && IsWindowVisible(objects);
  }));
  EXPECT_EQ(ListCount(GetDlgItem(objects, kList)), 0);
  for (int id : {kList, 1015}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(objects, id))) << id;

  // Every command that needs a slide, as the menu or a stale button sends it:
  // nothing opens, nothing changes.
  PostAndWait(frame, {kCameraWindow, kSoundWindow, kAddAnimation, kOpenPicture, kFileSaveAs});
  EXPECT_EQ(OpenedWindows(), std::vector<std::wstring>{});

  AddSlide(frame);
  const std::vector<std::wstring> shown = ListTexts(SlideList());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(ToolbarButtonEnabled(frame, kFileSave));
  PostMessageW(frame, WM_CLOSE, 0, 0);
  const HWND question = editor_->WaitForQuestion();
  ASSERT_NE(question, nullptr) << "the added slide is a change";
  EXPECT_EQ(ItemText(question, 0xFFFF), L"Save changes to work.kve?");
  AnswerBox(question, IDYES);
  EXPECT_EQ(editor_->WaitForExit(), 0u);

  const auto saved = ReadAsPlayersRead(Empty());
  ASSERT_NE(saved->resources, nullptr);
  EXPECT_EQ(saved->show.slides.size(), 1u);
  const HWND again = Start(Empty());
  ASSERT_NE(again, nullptr) << "the saved project opens";
  EXPECT_TRUE(WaitFor([&] { return ListTexts(SlideList()) == shown; }))
      << testing::PrintToString(ListTexts(SlideList()));
  EXPECT_EQ(editor_->CloseDiscardingChanges(again), 0u);
}

// Closing an editor whose every slide the user removed saves the empty scene:
// it is a project too, and it is what the user saw.
TEST_F(EmptyScene, ClosingWithoutASlideSavesTheEmptyScene) {
  const HWND frame = Start(Forest());
  ASSERT_NE(frame, nullptr);
  ASSERT_GT(ListCount(SlideList()), 0);
  while (ListCount(SlideList()) > 0) {
    const int count = ListCount(SlideList());
    Click(slides_, 1016);
    ASSERT_TRUE(WaitFor([&] { return ListCount(SlideList()) == count - 1; }));
    Settle(frame);
  }
  PostMessageW(frame, WM_CLOSE, 0, 0);
  const HWND question = editor_->WaitForQuestion();
  ASSERT_NE(question, nullptr);
  AnswerBox(question, IDYES);
  EXPECT_EQ(editor_->WaitForExit(), 0u);
  const auto saved = ReadAsPlayersRead(Forest());
  ASSERT_NE(saved->resources, nullptr);
  EXPECT_EQ(saved->show.slides.size(), 0u);
}

// A project opened after another, edited one: nothing of the first can be
// undone into the second, neither right after opening nor once the second
// has steps of its own; its saved file holds only what it showed.
TEST_F(EmptyScene, OpeningAnotherProjectLeavesNothingOfTheFirstToUndo) {
  const HWND frame = Start(Forest());
  ASSERT_NE(frame, nullptr);
  const std::vector<std::wstring> first = ListTexts(SlideList());
  ASSERT_FALSE(first.empty());
  const HWND timing = OpenTimingPage(frame);
  ASSERT_NE(timing, nullptr);
  Type(timing, 1014, L"77");
  Settle(frame);
  ASSERT_TRUE(ToolbarButtonEnabled(frame, kUndo)) << "the first project has a step to undo";

  PostMessageW(frame, WM_COMMAND, kFileOpen, 0);
  ASSERT_TRUE(ChooseFileInDialog(*editor_, Empty().wstring()));
  const HWND question = editor_->WaitForQuestion();
  ASSERT_NE(question, nullptr);
  AnswerBox(question, IDNO);
  ASSERT_TRUE(WaitFor([&] { return WindowText(frame) == L"work.kve - Tamsique"; }));
  Settle(frame);
  EXPECT_EQ(ListCount(SlideList()), 0);
  EXPECT_FALSE(ToolbarButtonEnabled(frame, kUndo));

  PostAndWait(frame, {kUndo, kUndo, kRedo});
  EXPECT_EQ(ListTexts(SlideList()), std::vector<std::wstring>{}) << "undo brought nothing back";

  // A step of its own, undone and redone: the list goes back to empty, never
  // to the first project's slides.
  AddSlide(frame);
  const std::vector<std::wstring> added = ListTexts(SlideList());
  PostAndWait(frame, {kUndo});
  EXPECT_EQ(ListTexts(SlideList()), std::vector<std::wstring>{});
  PostAndWait(frame, {kUndo});
  EXPECT_EQ(ListTexts(SlideList()), std::vector<std::wstring>{}) << "nothing before the opening";
  PostAndWait(frame, {kRedo});
  EXPECT_EQ(ListTexts(SlideList()), added);

  SendCommand(frame, kFileSave);
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor_->WaitForQuestion(), nullptr) << "saved: closing asks nothing";
  EXPECT_EQ(editor_->WaitForExit(), 0u);
  const auto saved = ReadAsPlayersRead(Empty());
  ASSERT_NE(saved->resources, nullptr);
  EXPECT_EQ(saved->show.slides.size(), 1u) << "only the slide it showed";
}

// Save and Set Wallpaper posted to an editor without a slide, as a stale
// toolbar button or the finish bar would send them: no file is written, no
// dialog opens, and the file keeps its bytes.
TEST_F(EmptyScene, PostedSaveAndSetWallpaperWithoutASlideDoNothing) {
  const Bytes before = ReadFileBytes(Empty().wstring());
  const auto written = fs::last_write_time(Empty());
  const HWND frame = Start(Empty());
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ListCount(SlideList()) == 0; }));

  PostAndWait(frame, {kFileSave, kCreateWallpaper});
  EXPECT_EQ(OpenedWindows(), std::vector<std::wstring>{});
  EXPECT_EQ(fs::last_write_time(Empty()), written);
  EXPECT_EQ(ReadFileBytes(Empty().wstring()), before);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path().filename());
  EXPECT_EQ(files.size(), 3u) << "nothing written beside the project";
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

}  // namespace
