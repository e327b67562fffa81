// The frame's commands in the running editor, driven through the frame as
// its menu, wizard and buttons drive them: an animation added from the menu
// or the wizard's last step is one undo step that closing asks about; the
// object list of a project without slides takes nothing; the light's window
// opens at the preview's lower-left corner and then stays where the user puts
// it; the bottom bar's windows, the sound library, screensaver removal and
// publishing (preview, set as background and export, through the publishing
// dialogs). Orvendel.exe is
// started beside the test with the stock libraries and the example project; its
// program folder holds the stand-alone player template and a stand-in of the
// desktop player that records how it was started.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditorProcessSupport.h"
#include "ExportedPlayer.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kAddAnimation = 1043;
constexpr UINT kUndo = 1092;
constexpr int kPreview = 0xE900;  // the view, the frame's first pane
constexpr int kObjectList = 1017;
constexpr int kRemoveSlide = 1016;
constexpr int kStepText = 1055;
constexpr int kNextStep = 1051;
const std::wstring kWelcomeCaption = L"Добро пожаловать в Tamsique! ";
const std::wstring kObjectsTitle = L"  Анимации  ";
// The window of the example's first light (water rings).
const std::wstring kRingsWindow = L"Эффект Кольца на воде";

// The example project copied into a folder of its own.
class FrameCommands : public ::testing::Test {
 protected:
  FrameCommands() : folder_(fs::temp_directory_path() / L"orvendel_frame_commands") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(L"Forest Example.kve", Project());
  }
  ~FrameCommands() override {
    editor_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path Project() const { return folder_ / L"Forest Example.kve"; }

  // The editor on the project; its frame once it shows the project.
  HWND Start() { return StartOnProject(editor_, Project()); }

  // The object list that the right bar shows.
  static HWND ObjectPanel(HWND frame) { return WaitForPanel(frame, kObjectsTitle); }

  // The new object came as one step: closing asks, Cancel keeps the editor;
  // undo takes the object away again, and then closing asks nothing.
  void ExpectOneUndoableStep(HWND frame, HWND objects, int countBefore, const std::wstring& question) {
    const HWND list = GetDlgItem(objects, kObjectList);
    ASSERT_TRUE(WaitFor([&] { return ListCount(list) == countBefore + 1; })) << "the object was added";
    Settle(frame);
    PostMessageW(frame, WM_CLOSE, 0, 0);
    const HWND asked = editor_->WaitForQuestion();
    ASSERT_NE(asked, nullptr) << "closing asked nothing";
    EXPECT_EQ(ItemText(asked, 0xFFFF), question);
    AnswerBox(asked, IDCANCEL);
    ASSERT_TRUE(IsWindow(frame));
    SendCommand(frame, kUndo);
    EXPECT_TRUE(WaitFor([&] { return ListCount(list) == countBefore; })) << "undo removed the object";
    PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(editor_->WaitForQuestion(), nullptr) << "nothing left to save";
    EXPECT_EQ(editor_->WaitForExit(), 0u);
  }

  fs::path folder_;
  std::unique_ptr<EditorProcess> editor_;
};

// --- add animation ---------------------------------------------------------------

class FrameCommandsNoWelcome : public FrameCommands {
 protected:
  ProfileValue noWelcome_{L"welcom_dlg", 0};
};

TEST_F(FrameCommandsNoWelcome, AddAnimationFromTheMenuIsOneUndoStep) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  const HWND objects = ObjectPanel(frame);
  ASSERT_NE(objects, nullptr);
  const int before = ListCount(GetDlgItem(objects, kObjectList));

  PostMessageW(frame, WM_COMMAND, kAddAnimation, 0);
  const HWND catalogue = editor_->WaitForWindow(kCatalogueCaption);
  ASSERT_NE(catalogue, nullptr);
  ASSERT_TRUE(ChooseFirstCatalogueEntry(catalogue));
  ExpectOneUndoableStep(frame, objects, before, L"Save changes to Forest Example.kve?");
}

// The visible page of the wizard's step that holds the control, or null.
HWND WizardStepWith(const EditorProcess& editor, int id) {
  HWND page = nullptr;
  WaitFor([&] {
    page = FindTopLevelWindow(
        editor.Id(), [id](HWND window) { return GetDlgItem(window, kStepText) && GetDlgItem(window, id); }, true);
    return page != nullptr;
  });
  return page;
}

class FrameCommandsWithWelcome : public FrameCommands {
 protected:
  ProfileValue showWelcome_{L"welcom_dlg"};
};

TEST_F(FrameCommandsWithWelcome, AddAnimationFromTheWizardsLastStepIsOneUndoStep) {
  editor_ = std::make_unique<EditorProcess>(L"");
  ASSERT_TRUE(editor_->Started());
  const HWND welcome = editor_->WaitForWindow(kWelcomeCaption);
  ASSERT_NE(welcome, nullptr);
  const HWND frame = editor_->WaitForFrame();
  ASSERT_NE(frame, nullptr);
  Click(welcome, 1009);  // the step-by-step wizard
  for (int step = 0; step < 2; ++step) {
    const HWND page = WizardStepWith(*editor_, kNextStep);
    ASSERT_NE(page, nullptr) << "step " << step;
    Click(page, kNextStep);
    ASSERT_TRUE(WaitFor([page] { return !IsWindowVisible(page); }));
  }
  const HWND last = WizardStepWith(*editor_, kAddAnimation);
  ASSERT_NE(last, nullptr) << "the last step";
  const HWND objects = ObjectPanel(frame);
  ASSERT_NE(objects, nullptr);
  ASSERT_EQ(ListCount(GetDlgItem(objects, kObjectList)), 0);

  Click(last, kAddAnimation);
  const HWND catalogue = editor_->WaitForWindow(kCatalogueCaption);
  ASSERT_NE(catalogue, nullptr);
  ASSERT_TRUE(ChooseFirstCatalogueEntry(catalogue));
  EXPECT_FALSE(IsWindowVisible(last)) << "the wizard ended";
  ExpectOneUndoableStep(frame, objects, 0, L"Save changes to Untitled?");
}

// --- a project without slides -------------------------------------------------------

// Once every slide is removed, the right bar's object list shows nothing and
// takes nothing: an object added there would belong to no slide of the
// project and never be saved.
TEST_F(FrameCommandsNoWelcome, RemovingEverySlideLeavesAnEmptyDisabledObjectList) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  const HWND slides = WaitForPanel(frame, L"Слайды");
  ASSERT_NE(slides, nullptr);
  const HWND slideList = GetDlgItem(slides, kObjectList);
  ASSERT_GT(ListCount(slideList), 1);
  const HWND first = ObjectPanel(frame);
  ASSERT_NE(first, nullptr);
  ASSERT_GT(ListCount(GetDlgItem(first, kObjectList)), 0) << "the example's first slide has objects";

  while (ListCount(slideList) > 0) {
    const int count = ListCount(slideList);
    Click(slides, kRemoveSlide);
    ASSERT_TRUE(WaitFor([&] { return ListCount(slideList) == count - 1; }));
    Settle(frame);
  }

  HWND objects = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    objects = FindPanelByTitle(frame, kObjectsTitle);
    return objects && IsWindowVisible(objects) && ListCount(GetDlgItem(objects, kObjectList)) == 0;
  })) << "an empty object list shows";
  EXPECT_FALSE(IsWindowVisible(first)) << "the removed slide's list is gone from view";
  for (int id : {kObjectList, 1015, 1016, 1031, 1032})
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(objects, id))) << id;
  EXPECT_EQ(editor_->FindWindowWithCaption(kRingsWindow), nullptr) << "no light's window of a removed slide shows";

  PostMessageW(frame, WM_CLOSE, 0, 0);
  const HWND asked = editor_->WaitForQuestion();
  ASSERT_NE(asked, nullptr);
  AnswerBox(asked, IDNO);
  EXPECT_EQ(editor_->WaitForExit(), 0u);
}

// --- the light's window --------------------------------------------------------------

// The window's lower-left corner and the preview's, on the screen.
struct Corners {
  POINT window, preview;
};

Corners LowerLeftCorners(HWND frame, HWND window) {
  RECT own{}, preview{};
  GetWindowRect(window, &own);
  GetWindowRect(GetDlgItem(frame, kPreview), &preview);
  return {{own.left, own.bottom}, {preview.left, preview.bottom}};
}

bool AtThePreviewsCorner(HWND frame, HWND window) {
  const Corners c = LowerLeftCorners(frame, window);
  return IsWindowVisible(window) && c.window.x == c.preview.x && c.window.y == c.preview.y;
}

std::string Describe(HWND frame, HWND window) {
  const Corners c = LowerLeftCorners(frame, window);
  return "window at (" + std::to_string(c.window.x) + ", " + std::to_string(c.window.y) + "), preview at (" +
         std::to_string(c.preview.x) + ", " + std::to_string(c.preview.y) + ")";
}

POINT LowerLeftOf(HWND window) {
  RECT own{};
  GetWindowRect(window, &own);
  return {own.left, own.bottom};
}

bool ShownAt(HWND window, POINT place) {
  const POINT now = LowerLeftOf(window);
  return IsWindowVisible(window) && now.x == place.x && now.y == place.y;
}

std::string Describe(HWND window, POINT place) {
  const POINT now = LowerLeftOf(window);
  return std::string(IsWindowVisible(window) ? "shown" : "hidden") + " at (" + std::to_string(now.x) + ", " +
         std::to_string(now.y) + "), put at (" + std::to_string(place.x) + ", " + std::to_string(place.y) + ")";
}

// The slide list's choice, as a click on a slide makes it.
void ChooseSlide(HWND frame, int slide) {
  const HWND slides = WaitForPanel(frame, L"Слайды");
  ASSERT_NE(slides, nullptr);
  const HWND slideList = GetDlgItem(slides, kObjectList);
  SendMessageW(slideList, LB_SETCURSEL, static_cast<WPARAM>(slide), 0);
  SendMessageW(slides, WM_COMMAND, MAKEWPARAM(kObjectList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(slideList));
  Settle(frame);
}

constexpr int kLightKindCombo = 1001;
constexpr int kChangeBackground = 1005;
constexpr int kFireKind = 3;
constexpr int kRingsKind = 4;
const std::wstring kFireWindow = L"Эффект Огонь";

// The main panel's light kind, as the user picks it in its list.
void ChooseLightKind(HWND frame, int kind) {
  const HWND panel = FindPanelHolding(frame, kLightKindCombo, kChangeBackground);
  ASSERT_NE(panel, nullptr) << "the main panel";
  const HWND combo = GetDlgItem(panel, kLightKindCombo);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
  SendMessageW(panel, WM_COMMAND, MAKEWPARAM(kLightKindCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  Settle(frame);
}

// At start the slide shows its light's window before the frame has its
// place; once the frame is shown the window lies at the preview's corner.
TEST_F(FrameCommandsNoWelcome, TheLightsWindowOpensAtThePreviewsLowerLeftCorner) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(GetDlgItem(frame, kPreview), nullptr);
  const HWND rings = editor_->WaitForWindow(kRingsWindow);
  ASSERT_NE(rings, nullptr);
  EXPECT_TRUE(WaitFor([&] { return AtThePreviewsCorner(frame, rings); })) << "at start: " << Describe(frame, rings);
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

// The corner is only the first place. Once the user has moved the light's
// window it stays where they put it when they switch to another slide and
// back; a change of the light's kind opens the new kind's window there, and
// the first kind's there again when they change back.
TEST_F(FrameCommandsNoWelcome, TheLightsWindowStaysWhereTheUserPutIt) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  const HWND rings = editor_->WaitForWindow(kRingsWindow);
  ASSERT_NE(rings, nullptr);
  ASSERT_TRUE(WaitFor([&] { return AtThePreviewsCorner(frame, rings); })) << Describe(frame, rings);

  RECT start{};
  GetWindowRect(rings, &start);
  const POINT placed{start.left + 40, start.bottom - 60};
  SetWindowPos(rings, nullptr, start.left + 40, start.top - 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(WaitFor([&] { return ShownAt(rings, placed); })) << "moved: " << Describe(rings, placed);

  for (int slide : {1, 0}) ChooseSlide(frame, slide);
  EXPECT_TRUE(WaitFor([&] { return ShownAt(rings, placed); })) << "after a slide switch: " << Describe(rings, placed);

  ChooseLightKind(frame, kFireKind);
  const HWND fire = editor_->WaitForWindow(kFireWindow);
  ASSERT_NE(fire, nullptr) << "the fire light's window";
  EXPECT_TRUE(WaitFor([&] { return ShownAt(fire, placed) && !IsWindowVisible(rings); }))
      << "after a kind change: " << Describe(fire, placed);

  // The light read with the slide was in no table: the first kind comes back
  // as a new light with a window of its own.
  ChooseLightKind(frame, kRingsKind);
  const HWND ringsAgain = editor_->WaitForWindow(kRingsWindow);
  ASSERT_NE(ringsAgain, nullptr) << "the water rings light's window";
  EXPECT_TRUE(WaitFor([&] { return ShownAt(ringsAgain, placed) && !IsWindowVisible(fire); }))
      << "back to the first kind: " << Describe(ringsAgain, placed);
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

// --- the bottom bar and the sound library ----------------------------------------------

constexpr UINT kEffectWindowCommand = 1102;
constexpr UINT kCameraCommand = 1103;
constexpr UINT kSoundCommand = 1104;
constexpr int kSoundList = 1155;
constexpr int kAddSound = 1015;

// Each button of the bottom bar toggles its window and hides the other two;
// the sound window's add button reaches the sound library, whose choice
// joins the slide's sounds.
TEST_F(FrameCommandsNoWelcome, TheBottomBarTogglesTheSlidesWindowsAndTheSoundLibraryAddsASound) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  const HWND rings = editor_->WaitForWindow(kRingsWindow);
  ASSERT_NE(rings, nullptr);

  SendCommand(frame, kEffectWindowCommand);
  EXPECT_FALSE(IsWindowVisible(rings));
  SendCommand(frame, kEffectWindowCommand);
  EXPECT_TRUE(IsWindowVisible(rings));

  SendCommand(frame, kCameraCommand);
  const HWND camera = editor_->WaitForWindow(L"Камера");
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(IsWindowVisible(rings)) << "the effect window steps aside";
  SendCommand(frame, kCameraCommand);
  EXPECT_FALSE(IsWindowVisible(camera));

  SendCommand(frame, kSoundCommand);
  const HWND sounds = editor_->WaitForWindow(L"Звуковые эффекты");
  ASSERT_NE(sounds, nullptr);
  const HWND list = GetDlgItem(sounds, kSoundList);
  const int before = ListCount(list);
  Click(sounds, kAddSound);
  const HWND library = editor_->WaitForWindow(L"Добавить новый звук");
  ASSERT_NE(library, nullptr) << "the sound library";
  ASSERT_TRUE(ChooseFirstCatalogueEntry(library));
  EXPECT_TRUE(WaitFor([&] { return ListCount(list) == before + 1; })) << "the chosen sound joined the slide";

  SendCommand(frame, kCameraCommand);
  EXPECT_FALSE(IsWindowVisible(sounds)) << "the sound window steps aside";
  EXPECT_TRUE(IsWindowVisible(camera));
  SendCommand(frame, kSoundCommand);
  EXPECT_TRUE(IsWindowVisible(sounds));
  EXPECT_FALSE(IsWindowVisible(camera));
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

// Command 1060 has no menu item or button; sent to the frame it opens the
// screensaver removal.
TEST_F(FrameCommandsNoWelcome, TheScreensaverRemovalOpensOnItsCommand) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  PostMessageW(frame, WM_COMMAND, 1060, 0);
  const HWND removal = editor_->WaitForWindow(L"Удаление заставки");
  ASSERT_NE(removal, nullptr);
  Click(removal, IDCANCEL);
  EXPECT_TRUE(WaitFor([removal] { return !IsWindow(removal) || !IsWindowVisible(removal); }));
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

// --- publishing ------------------------------------------------------------------------

constexpr UINT kPreviewInPlayer = 32776;

// The program folder that the profile names holds the stand-alone player
// template and a stand-in of the desktop player that records each start; the
// temporary project goes to a folder of the test's own.
class Publishing : public FrameCommandsNoWelcome {
 protected:
  static std::vector<std::wstring> PlayerStarts() { return PublishingProgramFolder::PlayerStarts(); }

  // Paths compared as the file system compares them.
  static std::wstring Lower(std::wstring text) {
    CharLowerW(text.data());
    return text;
  }
  static bool SamePath(const std::wstring& a, const std::wstring& b) { return Lower(a) == Lower(b); }
  static bool Contains(const std::wstring& text, const std::wstring& part) {
    return Lower(text).find(Lower(part)) != std::wstring::npos;
  }

  std::error_code ignored_;
  PublishingProgramFolder programFolder_;
  ProgramsTemporaryFolder temporary_{folder_ / L"temporary"};
  ProfileValue filePath_{L"file_path"};
};

// Set as background: the choice dialog, then the question whether to save;
// the project is saved, its path becomes the player's "file_path", and the
// player starts without arguments.
TEST_F(Publishing, SetAsBackgroundSavesTheProjectAndHandsItsPathToThePlayer) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  const HWND choice = OpenPublishingChoice(*editor_, frame);
  ASSERT_NE(choice, nullptr) << "the publishing choice";
  EXPECT_EQ(SendDlgItemMessageW(choice, 1057, BM_GETCHECK, 0, 0), BST_CHECKED) << "set as background first";
  ASSERT_TRUE(ChoosePublishing(choice, Publish::kSetAsBackground));
  const HWND question = editor_->WaitForWindow(L"Сохраните ваш проект");
  ASSERT_NE(question, nullptr) << "the question whether to save";
  const auto written = fs::last_write_time(Project());
  Click(question, IDOK);

  EXPECT_TRUE(WaitFor([&] {
    const auto path = ProfileValue::ReadString(L"file_path");
    return path && SamePath(*path, Project().wstring());
  })) << testing::PrintToString(ProfileValue::ReadString(L"file_path").value_or(L"(none)"));
  EXPECT_NE(fs::last_write_time(Project()), written) << "saved first";
  ASSERT_TRUE(WaitFor([] { return PlayerStarts().size() == 1; })) << "the player started";
  const std::wstring start = PlayerStarts()[0];
  EXPECT_TRUE(Contains(start, L"Brontalu.exe")) << testing::PrintToString(start);
  EXPECT_FALSE(Contains(start, L".kve")) << "no project on its command line: " << testing::PrintToString(start);
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor_->WaitForQuestion(), nullptr) << "the project was saved";
  EXPECT_EQ(editor_->WaitForExit(), 0u);
}

// Export: the choice dialog's second option, then the file dialog, where the
// name is typed without an extension. The file written is that name with
// ".exe": a copy of the template whose embedded project is the whole
// temporary project. The document is neither saved nor changed, and no
// player starts.
TEST_F(Publishing, ExportWritesAStandalonePlayerThatCarriesTheProject) {
  const fs::path exported = folder_ / L"Forest player.exe";
  const auto projectBytes = ReadFileBytes(Project());
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(ExportThroughFrame(*editor_, frame, (folder_ / L"Forest player").wstring()));

  ASSERT_TRUE(WaitFor([&] { return fs::exists(exported); })) << "the player was written";
  Settle(frame);
  const auto embedded = EmbeddedProjectBytes(exported.wstring());
  ASSERT_TRUE(embedded.has_value()) << "the copy has its embedded project";
  EXPECT_EQ(*embedded, ReadFileBytes(temporary_.TempProject())) << "the whole temporary project";
  EXPECT_GT(fs::file_size(exported), fs::file_size(PublishingProgramFolder::Path() / L"zuvex.exe"))
      << "the template with the project added";
  EXPECT_EQ(ReadFileBytes(Project()), projectBytes) << "the project file is not saved";
  EXPECT_EQ(WindowText(frame), L"Forest Example.kve - Tamsique");
  EXPECT_TRUE(PlayerStarts().empty());
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor_->WaitForQuestion(), nullptr) << "an export changes nothing";
  EXPECT_EQ(editor_->WaitForExit(), 0u);
}

// Preview: a temporary copy of the project, named on the player's command
// line; the document keeps its path and stays unmodified.
TEST_F(Publishing, PreviewHandsATemporaryCopyToThePlayer) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  PostMessageW(frame, WM_COMMAND, kPreviewInPlayer, 0);
  ASSERT_TRUE(WaitFor([] { return PlayerStarts().size() == 1; })) << "the player started";
  const std::wstring start = PlayerStarts()[0];
  EXPECT_TRUE(Contains(start, L"Brontalu.exe")) << testing::PrintToString(start);
  EXPECT_TRUE(Contains(start, temporary_.TempProject().wstring())) << testing::PrintToString(start);
  EXPECT_GT(fs::file_size(temporary_.TempProject(), ignored_), 0u) << "the copy was written";
  EXPECT_EQ(WindowText(frame), L"Forest Example.kve - Tamsique");
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(editor_->WaitForQuestion(), nullptr) << "a preview changes nothing";
  EXPECT_EQ(editor_->WaitForExit(), 0u);
}

}  // namespace
