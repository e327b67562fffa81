// The editor program in this test process: the application started as at a
// program start without arguments (frame, view, device, scene root), then
// its commands, the document's files and the preview loop, as a user meets
// them.
#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EditorProcessSupport.h"
#include "EffectMediaCtrls.h"
#include "EditorResources.h"
#include "MainFrame.h"
#include "OrvendelApp.h"
#include "OrvendelDoc.h"
#include "OrvendelView.h"
#include "DialogAnswer.h"
#include "SceneRootTestSupport.h"
#include "ResourceTestSupport.h"
#include "core/QN_FileLink.h"
#include "core/ResourceLibrary.h"
#include "render/PictureLayout.h"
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

// The camera and sound windows serve every light of a slide; without a slide
// they would edit the default slide, which is never saved. The effect window
// only a light with properties, which the plain picture of a new project is
// not.
TEST_F(EditorApp, CommandsThatNeedASlideAreDisabledWithoutOne) {
  const CommandRule rules[] = {
      {ID_FILE_SAVE, true, false},         {ID_FILE_SAVE_AS, true, false},       {ID_CREATE_WALLPAPER, true, false},
      {ID_OPEN_PICTURE, true, false},      {ID_ADD_ANIMATION, true, false},      {ID_PREVIEW_WALLPAPER, true, true},
      {ID_FILE_NEW, true, true},           {ID_FILE_OPEN, true, true},           {ID_APP_ABOUT, true, true},
      {ID_CHECK_UPDATES, true, true},      {ID_HELP_ONLINE, true, true},         {ID_EFFECT_PROPERTIES, false, false},
      {ID_CAMERA_PROPERTIES, true, false}, {ID_SOUND_EFFECTS, true, false},
  };
  for (const CommandRule& rule : rules) EXPECT_EQ(rule.enabledWithSlides, Enabled(rule.id)) << rule.id;
  Root().SlideList().RemoveItem(0);
  ASSERT_EQ(0, Root().SlideList().GetCount());
  for (const CommandRule& rule : rules) EXPECT_EQ(rule.enabledWithoutSlides, Enabled(rule.id)) << rule.id;
  Frame().RefreshToolbar();
  for (const CommandRule& rule : rules) {
    if (HWND button = GetDlgItem(Frame().BottomBar().m_hWnd, static_cast<int>(rule.id))) {
      EXPECT_EQ(rule.enabledWithoutSlides, IsWindowEnabled(button) != FALSE) << rule.id;
    }
  }
}

// The frame's Add animation is the user's change, as a button's is: the
// slide's object list records it as one step of its own, with the list as it
// was before, whatever the panels then do with the new object. Undo takes
// the object away again.
TEST_F(EditorApp, AddAnimationFromTheFrameIsOneStepOfTheObjectList) {
  EditableObjectList& objects = Root().SlideInUse().ObjectList();
  const ObjectChooser catalogue = objects.chooseObject;
  objects.chooseObject = [] { return std::make_unique<TestObjectRecord>(L"added"); };
  Frame().OnCommand(ID_ADD_ANIMATION);
  objects.chooseObject = catalogue;

  ASSERT_EQ(objects.GetCount(), 1);
  EXPECT_EQ(objects.UndoController().History().Size(), 1u);
  EXPECT_EQ(TheUndoStack().Size(), 1u);
  EXPECT_TRUE(Document().IsModified());
  Frame().OnCommand(ID_EDIT_UNDO_STEP);
  EXPECT_EQ(objects.GetCount(), 0);
  EXPECT_FALSE(Document().IsModified());
}

TEST_F(EditorApp, TheEffectButtonFollowsWhetherTheLightHasProperties) {
  const HWND effectButton = GetDlgItem(Frame().BottomBar().m_hWnd, ID_EFFECT_PROPERTIES);
  ASSERT_NE(effectButton, nullptr);
  for (const auto& [kind, enabled] : {std::pair{kFlameLight, true}, std::pair{kPlainLight, false}}) {
    Root().SlideInUse().lightKind.SetValue(kind, &user);
    EXPECT_EQ(enabled, Enabled(ID_EFFECT_PROPERTIES)) << kind;
    EXPECT_EQ(enabled, IsWindowEnabled(effectButton) != FALSE) << kind;
  }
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

// --- the document never loses work -------------------------------------------

// What the user does, then whether the project counts as modified and whether
// closing the editor asks first.
enum class UserAct { kEdit, kUndo, kRedo, kSave, kNewPicture };

struct ModifiedStep {
  UserAct act;
  int times;
  bool modified;
  bool closingAsks;
};

// A file dropped on the window from outside, handed over as the shell hands
// it: the receiver frees the block.
void DropFile(HWND window, const std::wstring& path) {
  const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
  const HGLOBAL block = GlobalAlloc(GHND, bytes);
  ASSERT_NE(nullptr, block);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  memcpy(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES), path.c_str(), path.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
}

class DocumentPromise : public EditorApp {
 protected:
  ~DocumentPromise() override {
    for (const std::wstring& path : files_) DeleteFileW(path.c_str());
    Document().SetModifiedFlag(false);
  }

  std::wstring File(const wchar_t* name) {
    files_.push_back(TempFile(name));
    return files_.back();
  }

  // Asks the document as closing the frame does, and answers Cancel.
  bool ClosingAsks() {
    DialogAnswer cancel(IDCANCEL);
    const bool closes = Document().CanCloseFrame(&Frame());
    const bool asked = cancel.Came();
    EXPECT_NE(closes, asked);
    return asked;
  }

  void Do(UserAct act) {
    switch (act) {
      case UserAct::kEdit:
        Root().SlideInUse().show.SetValue(Root().SlideInUse().show.Value() + 1, &user);
        break;
      case UserAct::kUndo:
        Frame().OnCommand(ID_EDIT_UNDO_STEP);
        break;
      case UserAct::kRedo:
        Frame().OnCommand(ID_EDIT_REDO_STEP);
        break;
      case UserAct::kSave:
        ASSERT_TRUE(Frame().RouteCommand(ID_FILE_SAVE));
        break;
      case UserAct::kNewPicture:
        // Each time another picture.
        DropFile(Frame().m_hWnd, L"C:\\pictures\\dropped" + std::to_wstring(++pictures_) + L".png");
        break;
    }
  }

  std::vector<std::wstring> files_;
  int pictures_ = 0;
};

TEST_F(DocumentPromise, ModifiedMeansTheProjectDiffersFromItsFile) {
  ASSERT_TRUE(Document().DoSave(File(L"editorapp_modified.kve").c_str()));
  const ModifiedStep steps[] = {
      {UserAct::kEdit, 1, true, true},       {UserAct::kUndo, 1, false, false},
      {UserAct::kRedo, 1, true, true},       {UserAct::kSave, 1, false, false},
      {UserAct::kUndo, 1, true, true},       {UserAct::kRedo, 1, false, false},
      {UserAct::kEdit, 25, true, true},      {UserAct::kUndo, 20, true, true},   // past the cap
      {UserAct::kUndo, 1, true, true},       {UserAct::kSave, 1, false, false},
      {UserAct::kRedo, 3, true, true},       {UserAct::kUndo, 3, false, false},
      {UserAct::kNewPicture, 1, true, true}, {UserAct::kUndo, 1, true, true},   // no step to undo it
      {UserAct::kSave, 1, false, false},     {UserAct::kNewPicture, 1, true, true},
  };
  int row = 0;
  for (const ModifiedStep& step : steps) {
    for (int i = 0; i < step.times; ++i) Do(step.act);
    EXPECT_EQ(step.modified, Document().IsModified()) << "row " << row;
    EXPECT_EQ(step.closingAsks, ClosingAsks()) << "row " << row;
    ++row;
  }
}

// New and Open with unsaved changes ask first; Cancel keeps the scene.
TEST_F(DocumentPromise, NewAndOpenAskBeforeUnsavedChangesGo) {
  const std::wstring other = File(L"editorapp_other.kve");
  ASSERT_TRUE(Document().DoSave(other.c_str()));
  New();
  struct Case {
    int answer;
    bool proceeds;
  };
  for (bool open : {false, true}) {
    for (const Case& c : {Case{IDCANCEL, false}, Case{IDNO, true}}) {
      Do(UserAct::kEdit);
      DialogAnswer answer(c.answer);
      if (open)
        g_app->OpenDocumentFile(other.c_str());
      else
        g_app->OnCommand(ID_FILE_NEW);
      EXPECT_TRUE(answer.Came()) << open << c.answer;
      // Both the new and the other project show the default time.
      EXPECT_EQ(c.proceeds, Root().SlideInUse().show.Value() == 10u) << open << c.answer;
      EXPECT_EQ(!c.proceeds, Document().IsModified()) << open << c.answer;
    }
    New();
  }
}

// Bytes of the file that a failed save must leave as they were.
struct SaveFailureCase {
  const char* name;
  bool readOnlyTarget;
  bool writeFailsMidway;
  // Every check before the replacement passes; the system's replacement
  // then fails and leaves the target where it was.
  bool replacementFails = false;
};

// A replacement that fails as the system's does when it cannot move the
// target aside: nothing on the disk changes.
BOOL WINAPI FailingReplacement(LPCWSTR, LPCWSTR, LPCWSTR, DWORD, LPVOID, LPVOID) {
  SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
  return FALSE;
}

// The system's replacement of files is this one while the object lives.
class ReplacementInPlace {
 public:
  explicit ReplacementInPlace(ReplaceFileCall call) : saved_(FileReplacementCall()) { FileReplacementCall() = call; }
  ~ReplacementInPlace() { FileReplacementCall() = saved_; }
  ReplacementInPlace(const ReplacementInPlace&) = delete;
  ReplacementInPlace& operator=(const ReplacementInPlace&) = delete;

 private:
  ReplaceFileCall saved_;
};

// The names of the files in the folder.
std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().wstring());
  std::sort(names.begin(), names.end());
  return names;
}

// A scene object whose record fails after part of it reached the file, as
// a write does when the disk fills.
class UnwritableRecord : public TestObjectRecord {
 public:
  using TestObjectRecord::TestObjectRecord;
  void Write(QN_IOF_Virtual& stream) const override {
    const std::vector<std::byte> part(300000, std::byte{0x5A});
    stream.WriteBlob(QN_FileLink(L"part", part));
    AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL);
  }
};

class FailedSave : public DocumentPromise, public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(FailedSave, KeepsTheOldFileAndTellsTheUser) {
  // A folder of its own: what the save leaves beside the file is counted.
  const std::wstring folder = TempFile(L"editorapp_failed_save");
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring path = File(L"editorapp_failed_save\\project.kve");
  ASSERT_TRUE(Document().DoSave(path.c_str()));
  const Bytes before = ReadFileBytes(path);
  Do(UserAct::kEdit);
  if (GetParam().readOnlyTarget) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  if (GetParam().writeFailsMidway)
    Root().SlideInUse().objects.emplace_back(
        std::make_unique<TestObject>(std::make_unique<UnwritableRecord>(L"unwritable")));

  const std::vector<std::wstring> filesBefore = FilesIn(folder);
  std::optional<ReplacementInPlace> failing;
  if (GetParam().replacementFails) failing.emplace(&FailingReplacement);

  DialogAnswer ok(IDOK);
  EXPECT_FALSE(Document().DoSave(path.c_str()));
  failing.reset();
  EXPECT_TRUE(ok.Came());
  EXPECT_NE(std::wstring::npos, ok.Text().find(L"Failed to save")) << ok.Text();
  EXPECT_EQ(before, ReadFileBytes(path));
  EXPECT_EQ(filesBefore, FilesIn(folder)) << "no temporary file stays";
  EXPECT_TRUE(Document().IsModified());
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  New();
  DeleteFileW(path.c_str());
  RemoveDirectoryW(folder.c_str());
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedSave,
                         ::testing::Values(SaveFailureCase{"ReadOnlyTarget", true, false},
                                           SaveFailureCase{"WriteFailsMidway", false, true},
                                           SaveFailureCase{"ReplacementFails", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A project that fails to open leaves a new untitled project: Save then asks
// for a name and cannot reach the file that failed.
TEST_F(DocumentPromise, AFailedOpenLeavesAnUntitledProject) {
  const std::wstring broken = File(L"editorapp_broken.kve");
  const Bytes brokenBytes = {std::byte{'K'}, std::byte{'V'}, std::byte{'E'}};
  WriteFileBytes(broken, brokenBytes);
  {
    DialogAnswer ok(IDOK, L"Tamsique");
    EXPECT_EQ(nullptr, g_app->OpenDocumentFile(broken.c_str()));
    EXPECT_TRUE(ok.Came());
    EXPECT_NE(std::wstring::npos, ok.Text().find(L"Failed to open")) << ok.Text();
  }
  EXPECT_TRUE(Document().GetPathName().empty());
  EXPECT_EQ(L"Untitled", Document().GetTitle());
  EXPECT_EQ(1, Root().SlideList().GetCount());
  EXPECT_FALSE(Document().IsModified());

  DialogAnswer cancel(IDCANCEL, L"Save As");
  Frame().RouteCommand(ID_FILE_SAVE);
  EXPECT_TRUE(cancel.Came());
  EXPECT_EQ(brokenBytes, ReadFileBytes(broken));
}

// The framework makes the device anew (a reset that fails, another adapter):
// the scene that the user edits stays, under its path, modified or not.
TEST_F(DocumentPromise, ANewDeviceKeepsTheScenePathAndModifiedState) {
  for (bool modified : {false, true}) {
    const std::wstring path = File(modified ? L"editorapp_device_modified.kve" : L"editorapp_device_saved.kve");
    Root().SlideList().AddSlideFromPicture(qn_string());
    Root().SlideInUse().show.SetValue(33, &user);
    ASSERT_TRUE(Document().DoSave(path.c_str()));
    if (modified) Root().SlideInUse().show.SetValue(44, &user);
    const Bytes scene = SaveProjectBytes(Root());
    RECT client{};
    GetClientRect(ActiveEditorView()->RenderWindow(), &client);

    ASSERT_EQ(S_OK, DXUTCreateDevice(true, client.right, client.bottom, &IsEditorDeviceAcceptable,
                                     &ModifyEditorDeviceSettings));
    EXPECT_EQ(scene, SaveProjectBytes(Root())) << modified;
    EXPECT_EQ(2, Root().SlideList().GetCount()) << modified;
    EXPECT_EQ(path, Document().GetPathName()) << modified;
    EXPECT_EQ(modified, Document().IsModified()) << modified;
    EXPECT_EQ(&Root(), Document().Root());
    EXPECT_TRUE(g_app->OnIdle(0));  // and it draws
    New();
  }
}

// The program folder names a player template that cannot be made into a
// player: the user hears of it, and of what happened, and finds no half-made
// file.
TEST_F(DocumentPromise, AFailedExportIsToldAndLeavesNoFile) {
  const std::wstring before = g_app->GetProgramDirectory();
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  g_app->WriteProfileString(L"", L"Directory", (std::wstring(temp) + L"editorapp_no_program_folder").c_str());
  const std::wstring target = File(L"editorapp_failed_export.exe");

  DialogAnswer ok(IDOK);
  EXPECT_FALSE(Document().ExportPlayerTo(target));
  EXPECT_TRUE(ok.Came());
  EXPECT_NE(std::wstring::npos, ok.Text().find(target)) << ok.Text();
  EXPECT_NE(std::wstring::npos, ok.Text().find(L"editorapp_no_program_folder\\zuvex.exe\" was not found"))
      << "what happened: " << ok.Text();
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(target.c_str()));
  g_app->WriteProfileString(L"", L"Directory", before.empty() ? nullptr : before.c_str());
}

// --- the preview's placement ---------------------------------------------------

// One frame of the scene root as the device draws it, read back from the back
// buffer; Present stretches the whole back buffer over the view.
class BackBufferImage {
 public:
  explicit BackBufferImage(QN_SlideShow_Media& root) {
    IDirect3DDevice9* device = DXUTGetD3D9Device();
    if (!device) return;
    root.FrameMove(0.5f);
    root.Render();
    IDirect3DSurface9* back = nullptr;
    if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back))) return;
    D3DSURFACE_DESC desc{};
    back->GetDesc(&desc);
    IDirect3DSurface9* copy = nullptr;
    D3DLOCKED_RECT locked{};
    if (SUCCEEDED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy,
                                                      nullptr)) &&
        SUCCEEDED(device->GetRenderTargetData(back, copy)) &&
        SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
      width_ = static_cast<int>(desc.Width);
      height_ = static_cast<int>(desc.Height);
      pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
      for (int y = 0; y < height_; ++y)
        memcpy(&pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_)],
               static_cast<const BYTE*>(locked.pBits) + static_cast<ptrdiff_t>(y) * locked.Pitch,
               static_cast<size_t>(width_) * 4);
      copy->UnlockRect();
    }
    if (copy) copy->Release();
    back->Release();
  }

  bool Ok() const { return !pixels_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Colour without alpha at a back-buffer pixel.
  std::uint32_t At(int x, int y) const {
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] & 0xFFFFFFu;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// The picture's place in a view of w x h: fitted whole, aspect kept, centred;
// black bars fill the two free sides.
RECT FittedPicture(float pictureWidth, float pictureHeight, float w, float h) {
  const float aspect = pictureHeight / pictureWidth;
  if (h / w < aspect) {
    const float fw = h / aspect;
    return {static_cast<LONG>((w - fw) / 2), 0, static_cast<LONG>((w + fw) / 2), static_cast<LONG>(h)};
  }
  const float fh = w * aspect;
  return {0, static_cast<LONG>((h - fh) / 2), static_cast<LONG>(w), static_cast<LONG>((h + fh) / 2)};
}

std::wstring BesideTheTest(const wchar_t* name) {
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(name, MAX_PATH, full, nullptr);
  return full;
}

// The example's picture in the preview, at a wide and at a tall view: the
// whole picture inside the view, aspect kept, black bars only on the free
// sides, nothing of the picture outside its place. (The drifting camera only
// zooms in, so the picture always covers its place.)
TEST_F(EditorApp, ThePreviewShowsTheExamplesPictureWholeAtAnyViewSize) {
  ASSERT_NE(nullptr, g_app->OpenDocumentFile(BesideTheTest(L"Forest Example.kve").c_str()));
  QN_2D_Light* light = Root().GetCurrentLight();
  ASSERT_NE(nullptr, light);
  const auto pictureWidth = static_cast<float>(light->GetPictureWidth());
  const auto pictureHeight = static_cast<float>(light->GetPictureHeight());
  ASSERT_GT(pictureWidth, 0.0f);

  // The side bars of the frame take about half of its width.
  const SIZE frames[] = {{1280, 520}, {800, 1000}};  // the picture fills the height, then the width
  for (const SIZE& frame : frames) {
    Frame().ShowWindow(SW_RESTORE);
    Frame().MoveWindow(0, 0, frame.cx, frame.cy);
    const HWND render = ActiveEditorView()->RenderWindow();
    RECT view{};
    GetClientRect(render, &view);
    ASSERT_GT(view.right, 100);
    ASSERT_GT(view.bottom, 100);
    const BackBufferImage image(Root());
    ASSERT_TRUE(image.Ok());
    ASSERT_EQ(static_cast<int>(COrvendelView::kBackBufferWidth), image.Width());
    // A point of the view, where the stretched back buffer shows it.
    auto at = [&](LONG x, LONG y) {
      return image.At(static_cast<int>(x * image.Width() / view.right), static_cast<int>(y * image.Height() / view.bottom));
    };

    const RECT picture = FittedPicture(pictureWidth, pictureHeight, static_cast<float>(view.right),
                                       static_cast<float>(view.bottom));
    const LONG pw = picture.right - picture.left, ph = picture.bottom - picture.top;
    // Inside its place: the picture (no black), at the middle and near each edge.
    for (const POINT p : {POINT{picture.left + pw / 2, picture.top + ph / 2}, POINT{picture.left + 4, picture.top + ph / 2},
                          POINT{picture.right - 5, picture.top + ph / 2}, POINT{picture.left + pw / 2, picture.top + 4},
                          POINT{picture.left + pw / 2, picture.bottom - 5}})
      EXPECT_NE(0u, at(p.x, p.y)) << frame.cx << "x" << frame.cy << " picture at " << p.x << "," << p.y;
    // The bars: black, in the middle of each free side.
    std::vector<POINT> bars;
    if (picture.left > 8) {
      bars.push_back({picture.left / 2, view.bottom / 2});
      bars.push_back({(picture.right + view.right) / 2, view.bottom / 2});
    }
    if (picture.top > 8) {
      bars.push_back({view.right / 2, picture.top / 2});
      bars.push_back({view.right / 2, (picture.bottom + view.bottom) / 2});
    }
    EXPECT_EQ(2u, bars.size()) << frame.cx << "x" << frame.cy;
    for (const POINT p : bars) EXPECT_EQ(0u, at(p.x, p.y)) << frame.cx << "x" << frame.cy << " bar at " << p.x << "," << p.y;
  }
  Frame().ShowWindow(SW_SHOWMAXIMIZED);
}

// Every example that the welcome dialog offers opens in the editor as the
// file it is, unmodified, and its scene is drawn: most of the view shows
// the picture, not black.
TEST_F(EditorApp, EveryExampleOpensAndItsSceneIsDrawn) {
  const ProfileValue exampleFolder(L"example_dir", BesideTheTest(L"."));
  for (int index = 0; index < kExampleCount; ++index) {
    const std::wstring name = ExampleFileName(index).substr(1);
    SCOPED_TRACE(testing::PrintToString(name));
    g_app->OpenExample(index);
    ASSERT_EQ(BesideTheTest(name.c_str()), Document().GetPathName());
    EXPECT_EQ(name, Document().GetTitle());
    EXPECT_FALSE(Document().IsModified());
    const BackBufferImage image(Root());
    ASSERT_TRUE(image.Ok());
    int lit = 0, samples = 0;
    for (int y = image.Height() / 20; y < image.Height(); y += image.Height() / 10)
      for (int x = image.Width() / 20; x < image.Width(); x += image.Width() / 10, ++samples)
        if (image.At(x, y) != 0) ++lit;
    EXPECT_GT(lit, samples / 2) << lit << " of " << samples << " points drawn";
  }
  New();
}

// Counts the frames that reach the slide's objects.
class CountingObject : public TestObject {
 public:
  using TestObject::TestObject;
  void Update(double) override { ++*frames; }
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
  EXPECT_TRUE(Document().IsModified());  // the project no longer is what was saved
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

// --- mask painting ----------------------------------------------------------------------

// Where the view shows a point of the picture, in its client pixels.
POINT PictureInView(float x, float y) {
  const D3DXVECTOR3 view = ScreenToView(D3DXVECTOR3(x, y, 0.0f));
  const PictureLayout& layout = PublishedPictureLayout();
  return POINT{std::lround(view.x / layout.scaleX), std::lround(view.y / layout.scaleY)};
}

LPARAM At(POINT point) { return MAKELPARAM(point.x, point.y); }

// An effect added to the slide and selected, the mouse dragged over the view's
// render window from one point of the picture to another, and the project
// saved: the saved mask differs from the one saved before only under the
// stroke, and the stroke is one undo step.
TEST_F(EditorApp, DraggingInTheViewPaintsTheSelectedEffectsMask) {
  const NamedTempFile picture(L".bmp", MakeSolidBmp(256, 256, 0x606060));
  Root().SetBackgroundPicture(picture.Path());
  QN_SlideMedia& slide = Root().SlideInUse();
  QN_LightMediaCtrl record;
  slide.objects.emplace_back(std::unique_ptr<QN_ABObj>(record.CreateRuntimeObject()));
  slide.ObjectList().SelectItem(0);
  auto& light = static_cast<QN_LightMediaCtrl&>(*slide.objects[0]->Owner());
  light.painter.brushSize.SetValue(20, nullptr);
  const Bytes before = SaveProjectBytes(Root());

  const HWND render = ActiveEditorView()->RenderWindow();
  const POINT from = PictureInView(60, 128);
  const POINT to = PictureInView(200, 128);
  SendMessageW(render, WM_MOUSEMOVE, 0, At(from));
  SendMessageW(render, WM_SETCURSOR, reinterpret_cast<WPARAM>(render), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  ASSERT_EQ(ActiveMouseHandler(), &light.painter);
  SendMessageW(render, WM_LBUTTONDOWN, MK_LBUTTON, At(from));
  SendMessageW(render, WM_MOUSEMOVE, MK_LBUTTON, At(from));
  for (int step = 1; step <= 10; ++step) {
    const POINT at{from.x + (to.x - from.x) * step / 10, from.y};
    SendMessageW(render, WM_MOUSEMOVE, MK_LBUTTON, At(at));
  }
  SendMessageW(render, WM_LBUTTONUP, 0, At(to));
  SendMessageW(render, WM_MOUSEMOVE, 0, At(to));
  EXPECT_TRUE(Enabled(ID_EDIT_UNDO_STEP));
  EXPECT_TRUE(Document().IsModified());

  const Bytes after = SaveProjectBytes(Root());
  const auto maskBefore = StoredMasks(before);
  const auto maskAfter = StoredMasks(after);
  ASSERT_EQ(maskBefore.size(), 1u);
  ASSERT_EQ(maskAfter.size(), 1u);
  const Bytes& was = maskBefore.begin()->second;
  const Bytes& now = maskAfter.begin()->second;
  ASSERT_EQ(was.size(), now.size());
  // The top level of the A8 picture follows the 128-byte header, a byte a texel.
  constexpr std::size_t kHeader = 128;
  constexpr std::size_t kMaskSide = QN_DocResManager::kEditTargetSide;
  constexpr std::size_t kPerPixel = kMaskSide / 256;
  ASSERT_GE(now.size(), kHeader + kMaskSide * kMaskSide);
  EXPECT_TRUE(std::equal(was.begin(), was.begin() + kHeader, now.begin()));
  std::size_t underStroke = 0, elsewhere = 0;
  for (std::size_t i = 0; i < kMaskSide * kMaskSide; ++i) {
    if (was[kHeader + i] == now[kHeader + i]) continue;
    const std::size_t x = i % kMaskSide / kPerPixel, y = i / kMaskSide / kPerPixel;
    const bool onStroke = x + 12 >= 60 && x <= 200 + 12 && y + 12 >= 128 && y <= 128 + 12;
    ++(onStroke ? underStroke : elsewhere);
  }
  EXPECT_GT(underStroke, 1000u);
  EXPECT_EQ(elsewhere, 0u);

  Frame().OnCommand(ID_EDIT_UNDO_STEP);
  EXPECT_TRUE(StoredMasks(SaveProjectBytes(Root())).begin()->second == was);
}

}  // namespace
