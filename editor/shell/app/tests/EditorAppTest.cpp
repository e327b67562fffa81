// The editor program in this test process: the application started as at a
// program start without arguments (frame, view, device, scene root), then
// its commands, the document's files and the preview loop, as a user meets
// them.
#include <memory>
#include <string>

#include "EditorProcessSupport.h"
#include "EditorResources.h"
#include "MainFrame.h"
#include "OrvendelApp.h"
#include "OrvendelDoc.h"
#include "OrvendelView.h"
#include "SceneRootTestSupport.h"
#include "core/ResourceLibrary.h"
#include "dxut/DXUT.h"

namespace {

COrvendelApp* g_app = nullptr;

// Starts the editor once for the whole program, without its welcome dialog,
// and closes it at the end.
class EditorEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    noWelcome_ = std::make_unique<ProfileValue>(L"welcom_dlg", 0);
    g_app = new COrvendelApp;
    ASSERT_TRUE(g_app->InitInstance());
  }
  void TearDown() override {
    if (g_app->m_pMainWnd) g_app->m_pMainWnd->DestroyWindow();
    g_app->ExitInstance();
    noWelcome_.reset();
  }

 private:
  std::unique_ptr<ProfileValue> noWelcome_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EditorEnvironment);

// The state that the command-update route leaves on an item.
class RecordedState : public CCmdUI {
 public:
  void Enable(bool on) override {
    enabled = on;
    m_bEnableChanged = true;
  }
  void SetCheck(int check) override { checked = check; }
  bool enabled = true;
  int checked = -1;
};

std::wstring TempFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + name;
}

class EditorApp : public ListTest {
 protected:
  EditorApp() { New(); }

  void New() {
    Document().SetModifiedFlag(false);
    g_app->OnCommand(ID_FILE_NEW);
  }
  CMainFrame& Frame() { return *EditorFrame(); }
  COrvendelDoc& Document() { return *ActiveEditorDocument(); }
  QN_SlideShow_Media& Root() { return *ActiveEditorView()->Root(); }
  bool Enabled(UINT id) {
    RecordedState ui;
    ui.m_nID = id;
    ui.DoUpdate(&Frame(), true);
    return ui.enabled;
  }
};

TEST_F(EditorApp, FrameIsFoundByItsClassAndShowsTheProduct) {
  wchar_t name[64] = {};
  GetClassNameW(Frame().m_hWnd, name, 64);
  EXPECT_STREQ(L"PlemoraWnd_class", name);
  EXPECT_EQ(Frame().m_hWnd, FindWindowW(L"PlemoraWnd_class", nullptr));
  EXPECT_NE(std::wstring::npos, Frame().GetWindowText().find(L"Tamsique"));
  EXPECT_EQ(CMainFrame::kWindowClass, std::wstring(name));
}

TEST_F(EditorApp, StartsWithTheDeviceAndOneSceneRoot) {
  EXPECT_NE(nullptr, DXUTGetD3D9Device());
  EXPECT_EQ(&Root(), Document().Root());
  EXPECT_TRUE(Frame().IsZoomed());
}

// The render window always covers the view, whatever the frame's size.
TEST_F(EditorApp, TheRenderWindowFollowsTheViewsSize) {
  const SIZE frames[] = {{800, 600}, {640, 700}, {0, 0}};
  for (const SIZE& size : frames) {
    if (size.cx > 0) {
      Frame().ShowWindow(SW_RESTORE);
      Frame().MoveWindow(0, 0, size.cx, size.cy);
    } else {
      Frame().ShowWindow(SW_SHOWMAXIMIZED);
    }
    RECT view{};
    ActiveEditorView()->GetClientRect(&view);
    RECT render{};
    GetClientRect(ActiveEditorView()->RenderWindow(), &render);
    EXPECT_EQ(view.right, render.right) << size.cx;
    EXPECT_EQ(view.bottom, render.bottom) << size.cx;
  }
}

TEST_F(EditorApp, FileNewGivesOneSlideNamedSlide0AndAnUnmodifiedDocument) {
  Root().SlideInUse().show.SetValue(20, &user);
  ASSERT_TRUE(Document().IsModified());
  New();
  EXPECT_EQ(1, Root().SlideList().GetCount());
  EXPECT_EQ(L"Slide 0", Root().SlideList().ItemText(0));
  EXPECT_EQ(10u, Root().SlideInUse().show.Value());
  EXPECT_FALSE(Document().IsModified());
  EXPECT_TRUE(Document().GetPathName().empty());
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO_STEP));
}

TEST_F(EditorApp, SaveAndSaveAsWriteTheProjectAsTheEngineWritesIt) {
  const std::wstring path = TempFile(L"editorapp_saved.kve");
  ASSERT_TRUE(Document().DoSave(path.c_str()));
  EXPECT_EQ(SaveProjectBytes(Root()), ReadFileBytes(path));
  EXPECT_EQ(path, Document().GetPathName());
  EXPECT_FALSE(Document().IsModified());

  // Save goes to the same file without asking.
  Root().SlideInUse().show.SetValue(30, &user);
  ASSERT_TRUE(Frame().RouteCommand(ID_FILE_SAVE));
  const Bytes saved = ReadFileBytes(path);
  EXPECT_EQ(SaveProjectBytes(Root()), saved);

  // A copy opens into the same document and frame, unmodified.
  const std::wstring copy = TempFile(L"editorapp_copy.kve");
  WriteFileBytes(copy, saved);
  Document().SetModifiedFlag(false);
  ASSERT_EQ(&Document(), g_app->OpenDocumentFile(copy.c_str()));
  EXPECT_EQ(copy, Document().GetPathName());
  EXPECT_FALSE(Document().IsModified());
  EXPECT_EQ(30u, Root().SlideInUse().show.Value());
  EXPECT_EQ(SaveProjectBytes(Root()), saved);
  DeleteFileW(path.c_str());
  DeleteFileW(copy.c_str());
}

TEST_F(EditorApp, SaveTempProjectKeepsTheDocumentsPathAndState) {
  Document().SetModifiedFlag(true);
  const std::wstring temp = SaveTempProject(Document());
  EXPECT_EQ(TempFile(L"temp.kve"), temp);
  EXPECT_EQ(SaveProjectBytes(Root()), ReadFileBytes(temp));
  EXPECT_TRUE(Document().GetPathName().empty());
  EXPECT_TRUE(Document().IsModified());
  Document().SetModifiedFlag(false);
}

// The program folder holds the player template beside the test.
TEST_F(EditorApp, ExportWritesAPlayerThatCarriesTheProject) {
  wchar_t here[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, here);
  const std::wstring before = g_app->GetProgramDirectory();
  g_app->WriteProfileString(L"", L"Directory", here);
  const std::wstring target = TempFile(L"editorapp_export.exe");
  Root().SlideInUse().show.SetValue(25, &user);

  EXPECT_TRUE(Document().ExportPlayerTo(target));
  HMODULE exported = LoadLibraryExW(target.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(nullptr, exported);
  const auto embedded = FindModuleResource(exported, 107, L"KQB");
  ASSERT_TRUE(embedded.has_value());
  EXPECT_EQ(SaveProjectBytes(Root()), Bytes(embedded->begin(), embedded->end()));
  FreeLibrary(exported);
  EXPECT_TRUE(Document().GetPathName().empty());

  g_app->WriteProfileString(L"", L"Directory", before.empty() ? nullptr : before.c_str());
  DeleteFileW(target.c_str());
}

struct CommandRule {
  UINT id;
  bool enabledWithSlides;
  bool enabledWithoutSlides;
};

// The bottom bar's windows of a slide (effect, camera, sound) are not built:
// their commands stay disabled rather than silent.
TEST_F(EditorApp, CommandsThatNeedASlideAreDisabledWithoutOne) {
  const CommandRule rules[] = {
      {ID_FILE_SAVE, true, false},         {ID_FILE_SAVE_AS, true, false},       {ID_CREATE_WALLPAPER, true, false},
      {ID_OPEN_PICTURE, true, false},      {ID_ADD_ANIMATION, true, false},      {ID_PREVIEW_WALLPAPER, true, true},
      {ID_FILE_NEW, true, true},           {ID_FILE_OPEN, true, true},           {ID_APP_ABOUT, true, true},
      {ID_CHECK_UPDATES, true, true},      {ID_HELP_ONLINE, true, true},         {ID_EFFECT_PROPERTIES, false, false},
      {ID_CAMERA_PROPERTIES, false, false}, {ID_SOUND_EFFECTS, false, false},
  };
  for (const CommandRule& rule : rules) EXPECT_EQ(rule.enabledWithSlides, Enabled(rule.id)) << rule.id;
  Root().SlideList().RemoveItem(0);
  ASSERT_EQ(0, Root().SlideList().GetCount());
  for (const CommandRule& rule : rules) EXPECT_EQ(rule.enabledWithoutSlides, Enabled(rule.id)) << rule.id;
  Frame().RefreshToolbar();
  for (int button : {1102, 1103, 1104})
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Frame().BottomBar().m_hWnd, button))) << button;
}

TEST_F(EditorApp, TheToolbarFollowsTheRulesAfterEachRecordedChange) {
  const HWND toolbar = Frame().Toolbar().m_hWnd;
  auto buttonEnabled = [&](UINT id) { return SendMessageW(toolbar, TB_ISBUTTONENABLED, id, 0) != 0; };
  Frame().RefreshToolbar();
  EXPECT_TRUE(buttonEnabled(ID_CREATE_WALLPAPER));
  EXPECT_FALSE(buttonEnabled(ID_EDIT_UNDO_STEP));
  Root().SlideInUse().show.SetValue(12, &user);
  EXPECT_TRUE(buttonEnabled(ID_EDIT_UNDO_STEP));
  EXPECT_FALSE(buttonEnabled(ID_EDIT_REDO_STEP));
}

// After each command: the slide's show time and fade-in, and whether the
// document counts as modified.
struct UndoStep {
  UINT command;
  unsigned show;
  unsigned fadeIn;
  bool modified;
};

TEST_F(EditorApp, UndoingEveryStepMakesTheDocumentUnmodified) {
  QN_SlideMedia& slide = Root().SlideInUse();
  slide.show.SetValue(11, &user);
  slide.fadeIn.SetValue(3, &user);
  EXPECT_TRUE(Document().IsModified());

  const UndoStep steps[] = {
      {ID_EDIT_UNDO_STEP, 11, 1, true},
      {ID_EDIT_UNDO_STEP, 10, 1, false},
      {ID_EDIT_UNDO_STEP, 10, 1, false},  // nothing left: nothing happens
      {ID_EDIT_REDO_STEP, 11, 1, true},
  };
  for (const UndoStep& step : steps) {
    Frame().OnCommand(step.command);
    EXPECT_EQ(step.show, slide.show.Value());
    EXPECT_EQ(step.fadeIn, slide.fadeIn.Value());
    EXPECT_EQ(step.modified, Document().IsModified());
    EXPECT_EQ(step.modified, Enabled(ID_EDIT_UNDO_STEP));
  }
  EXPECT_TRUE(Enabled(ID_EDIT_REDO_STEP));
}

// Counts the frames that reach the slide's objects.
class CountingObject : public TestObject {
 public:
  using TestObject::TestObject;
  void Update(float) override { ++*frames; }
  int* frames = nullptr;
};

TEST_F(EditorApp, MinimisingTheFrameStopsThePreview) {
  int frames = 0;
  auto object = std::make_unique<CountingObject>(std::make_unique<TestObjectRecord>(L"counter"));
  object->frames = &frames;
  Root().SlideInUse().objects.emplace_back(std::move(object));

  EXPECT_TRUE(g_app->OnIdle(0));
  EXPECT_EQ(1, frames);
  Frame().ShowWindow(SW_MINIMIZE);
  EXPECT_FALSE(g_app->OnIdle(0));
  EXPECT_FALSE(g_app->OnIdle(1));
  EXPECT_EQ(1, frames);
  Frame().ShowWindow(SW_SHOWMAXIMIZED);
  EXPECT_TRUE(g_app->OnIdle(0));
  EXPECT_EQ(2, frames);
}

struct OpenedPath {
  const wchar_t* path;
  bool project;
};

TEST_F(EditorApp, OnlyALowerCaseKveExtensionNamesAProject) {
  const OpenedPath cases[] = {{L"C:\\pictures\\scene.kve", true},
                              {L"C:\\pictures\\scene.KVE", false},
                              {L"C:\\pictures\\scene.Kve", false},
                              {L"C:\\pictures\\sea.png", false},
                              {L"C:\\pictures.kve\\sea", false}};
  for (const OpenedPath& one : cases) EXPECT_EQ(one.project, IsProjectPath(one.path)) << one.path;
}

TEST_F(EditorApp, AnUpperCaseKveFileBecomesTheBackgroundPicture) {
  const std::wstring picture = L"C:\\pictures\\scene.KVE";
  QN_SlideShow_Media* root = &Root();
  EXPECT_EQ(&Document(), g_app->OpenDocumentFile(picture.c_str()));
  EXPECT_EQ(root, &Root());
  EXPECT_EQ(picture, Root().GetCurrentLight()->picture.Key().name);
  EXPECT_TRUE(Document().GetPathName().empty());
  EXPECT_FALSE(Document().IsModified());
}

TEST_F(EditorApp, ExamplesOutsideTheFourDoNothing) {
  QN_SlideShow_Media* root = &Root();
  for (int index : {-1, 4, 100}) {
    g_app->OpenExample(index);
    EXPECT_EQ(root, &Root());
    EXPECT_TRUE(Document().GetPathName().empty());
  }
  EXPECT_EQ(L"\\Seascape Example.kve", ExampleFileName(3));
  EXPECT_TRUE(ExampleFileName(4).empty());
}

TEST_F(EditorApp, TheExampleListHasFourEntriesWithTheFirstSelected) {
  const HWND list = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD, 0, 0, 100, 100, Frame().m_hWnd, nullptr, nullptr,
                                    nullptr);
  g_app->FillExampleList(list);
  EXPECT_EQ(4, SendMessageW(list, LB_GETCOUNT, 0, 0));
  EXPECT_EQ(0, SendMessageW(list, LB_GETCURSEL, 0, 0));
  DestroyWindow(list);
  g_app->FillExampleList(nullptr);
}

}  // namespace
