// Undo in the running editor, driven as a user drives it on the example
// project: selecting an item of a list is no edit; every edit made on a page
// or in a window is one step that Undo takes back, the latest first; and an
// Undo of a step of another slide leaves the shown slide's windows on the
// shown slide. What the editor keeps is read back from the saved project
// through the engine's readers, as the players read it.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EditorProcessSupport.h"
#include "ProjectReadBack.h"
#include "core/ProjectFile.h"
#include "objects/QN_3D_in_2D_array.h"
#include "objects/QN_BackgroundCopy.h"
#include "objects/QN_FireFX.h"
#include "objects/QN_PatternBrush.h"
#include "objects/QN_StaticTextConstructor.h"
#include "objects/QN_ViewObjCtrl.h"
#include "render/EngineReaders.h"
#include "render/FakeUndervater.h"
#include "render/QN_GlassBallLight.h"
#include "render/QN_SlideShow_Light.h"
#include "render/QN_WaterRingLight.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kSave = 57603;
constexpr UINT kUndo = 1092;
constexpr UINT kOpenPicture = 32773;
constexpr UINT kSoundCommand = 1104;

// The main panel (the wizard) and its controls.
constexpr int kLightKindCombo = 1001;
constexpr int kChangeBackground = 1005;
constexpr int kUnderwater = 1;
constexpr int kGlassBall = 6;

constexpr int kObjectList = 1017;
constexpr int kSlideList = 1017;
constexpr int kAddButton = 1015;
constexpr int kSpeedEdit = 1039;
const std::wstring kSlidesTitle = L"Слайды";
const std::wstring kObjectsTitle = L"  Анимации  ";
const std::wstring kMainPageTitle = L"Основные свойства";

const std::wstring kRingsCaption = L"Эффект Кольца на воде";
const std::wstring kGlobeCaption = L"Эффект Стеклянный шар";
const std::wstring kUnderwaterCaption = L"Подводный эффект";
const std::wstring kSoundCaption = L"Звуковые эффекты";

// The example's slides; the first one's rain, which the edit A changes, and
// its falling leaves.
constexpr std::size_t kMorning = 0;
constexpr std::size_t kEvening = 1;
const std::wstring kRain = L"Rain";
const std::wstring kLeaves = L"Falling leaves";

// A picture of one pixel in the GIF format, as the pattern browser lists.
constexpr unsigned char kOnePixelGif[] = {
    'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, '!', 0xF9, 4, 1, 0, 0, 0, 0,
    ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};

// --- the user's hands -----------------------------------------------------------------

bool ToolbarButtonEnabled(HWND frame, int id) {
  const HWND toolbar = FindDescendant(frame, TOOLBARCLASSNAMEW);
  return toolbar && SendMessageW(toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(id), 0) != 0;
}

// A click on an item of a list box: the list box tells its dialog.
void ChooseListItem(HWND dialog, int id, int index) {
  const HWND list = GetDlgItem(dialog, id);
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// A pick in a drop-down list: the combo box tells its dialog.
void ChooseComboItem(HWND dialog, int id, int index) {
  const HWND combo = GetDlgItem(dialog, id);
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

int ListIndexOf(HWND list, const std::wstring& text) {
  for (int i = 0; i < ListCount(list); ++i)
    if (ListText(list, i) == text) return i;
  return -1;
}

HWND MainPanel(HWND frame) { return FindPanelHolding(frame, kLightKindCombo, kChangeBackground); }

// The slide shown once the slide list's item is clicked; false when it did
// not come.
bool ShowSlide(HWND frame, std::size_t index) {
  const HWND slides = WaitForPanel(frame, kSlidesTitle);
  if (!slides) return false;
  ChooseListItem(slides, kSlideList, static_cast<int>(index));
  Settle(frame);
  return SendDlgItemMessageW(slides, kSlideList, LB_GETCURSEL, 0, 0) == static_cast<LRESULT>(index);
}

// The object of the shown slide with this name, selected in the object list;
// the object panel, or null.
HWND SelectObject(HWND frame, const std::wstring& name) {
  const HWND objects = WaitForPanel(frame, kObjectsTitle);
  if (!objects) return nullptr;
  const HWND list = GetDlgItem(objects, kObjectList);
  int index = -1;
  if (!WaitFor([&] { return (index = ListIndexOf(list, name)) >= 0; })) return nullptr;
  ChooseListItem(objects, kObjectList, index);
  Settle(frame);
  return objects;
}

// The shown slide's light becomes the kind, as the effect list picks it; its
// window once it shows.
HWND ChooseLightKind(const EditorProcess& editor, HWND frame, int kind, const std::wstring& caption) {
  const HWND panel = MainPanel(frame);
  if (!panel) return nullptr;
  ChooseComboItem(panel, kLightKindCombo, kind);
  Settle(frame);
  return editor.WaitForWindow(caption);
}

// A place in a catalogue tree: the group's index among the roots and the
// entry's among the group's children, each from the front, or -1 for the last.
struct CatalogueEntry {
  int tree, group, entry;
};

// In a catalogue: the entry, then Add; success once the catalogue has gone.
::testing::AssertionResult ChooseEntry(HWND catalogue, const CatalogueEntry& where) {
  const HWND tree = GetDlgItem(catalogue, where.tree);
  // The item index places after first among its siblings (the last for -1),
  // or 0 when there are not so many.
  auto nth = [&](LRESULT item, int index) {
    for (int i = 0; item && (index < 0 || i < index); ++i) {
      const LRESULT next = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, item);
      if (!next && index < 0) break;
      item = next;
    }
    return item;
  };
  const LRESULT group = nth(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0), where.group);
  const LRESULT entry = group ? nth(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, group), where.entry) : 0;
  if (!entry) return ::testing::AssertionFailure() << "no such entry in the catalogue";
  return AddCatalogueItem(catalogue, tree, entry);
}

// A click of a page's button may still reach the frame's command of the same
// id (the add-object catalogue): the user closes what came.
void DismissCatalogueIfItCame(const EditorProcess& editor, HWND frame) {
  Settle(frame);
  if (const HWND catalogue = editor.FindWindowWithCaption(kCatalogueCaption)) {
    Click(catalogue, IDCANCEL);
    WaitFor([&] { return !IsWindow(catalogue) || !IsWindowVisible(catalogue); });
  }
}

// --- the editor on a copy of the example ----------------------------------------------

class UndoInEditor : public ::testing::Test {
 protected:
  UndoInEditor() : folder_(fs::temp_directory_path() / L"orvendel_undo") {
    fs::remove_all(folder_);
    fs::create_directories(folder_ / L"patterns");
    fs::copy_file(L"Forest Example.kve", Project());
    WriteSolidBitmap(Picture());
    std::ofstream(folder_ / L"patterns" / L"dots.gif", std::ios::binary)
        .write(reinterpret_cast<const char*>(kOnePixelGif), sizeof kOnePixelGif);
  }
  ~UndoInEditor() override {
    editor_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path Project() const { return folder_ / L"forest.kve"; }
  fs::path Picture() const { return folder_ / L"meadow.bmp"; }

  HWND Start() { return StartOnProject(editor_, Project()); }

  std::unique_ptr<ProjectReadBack> SaveAndRead(HWND frame) const {
    SendCommand(frame, kSave);
    return ReadAsPlayersRead(Project());
  }

  fs::path folder_;
  ProfileValue noWelcome_{L"welcom_dlg", 0};
  ProfileValue patterns_{L"pattern_browser", (folder_ / L"patterns").wstring()};
  std::unique_ptr<EditorProcess> editor_;
};

// --- selecting is no edit -------------------------------------------------------------

struct SelectionCase {
  const char* name;
  // Selects an item of the list as the user clicks it; false when the list
  // did not come.
  bool (*select)(const EditorProcess&, HWND frame);
};

bool SelectSecondSlide(const EditorProcess&, HWND frame) { return ShowSlide(frame, kEvening); }

bool SelectSecondObject(const EditorProcess&, HWND frame) {
  const HWND objects = WaitForPanel(frame, kObjectsTitle);
  if (!objects || !WaitFor([&] { return ListCount(GetDlgItem(objects, kObjectList)) > 1; })) return false;
  ChooseListItem(objects, kObjectList, 1);
  return true;
}

bool SelectMusic(const EditorProcess&, HWND frame) {
  constexpr int kPlayListTab = 1077, kMusicList = 1045;
  const HWND tabs = FindPanelHolding(frame, kPlayListTab, 1076);
  if (!tabs) return false;
  Click(tabs, kPlayListTab);
  HWND page = nullptr;
  if (!WaitFor([&] {
        page = FindPanelHolding(tabs, kMusicList, kAddButton);
        return page && IsWindowVisible(page) && ListCount(GetDlgItem(page, kMusicList)) > 0;
      }))
    return false;
  ChooseListItem(page, kMusicList, 0);
  return true;
}

bool SelectSound(const EditorProcess& editor, HWND frame) {
  constexpr int kSoundList = 1155;
  SendCommand(frame, kSoundCommand);
  const HWND window = editor.WaitForWindow(kSoundCaption);
  if (!window || !WaitFor([&] { return ListIndexOf(GetDlgItem(window, kSoundList), kRain) >= 0; })) return false;
  ChooseListItem(window, kSoundList, ListIndexOf(GetDlgItem(window, kSoundList), kRain));
  return true;
}

class Selection : public UndoInEditor, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(Selection, RecordsNoStepAndLeavesTheProjectUnmodified) {
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(GetParam().select(*editor_, frame)) << "the list and its item";
  Settle(frame);
  EXPECT_FALSE(ToolbarButtonEnabled(frame, kUndo)) << "nothing to undo";
  PostMessageW(frame, WM_CLOSE, 0, 0);
  const HWND question = editor_->WaitForQuestion();
  EXPECT_EQ(question, nullptr) << "closing asked " << testing::PrintToString(ItemText(question, 0xFFFF));
  if (question) AnswerBox(question, IDNO);
  EXPECT_EQ(editor_->WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lists, Selection,
                         ::testing::Values(SelectionCase{"SlideList", &SelectSecondSlide},
                                           SelectionCase{"ObjectList", &SelectSecondObject},
                                           SelectionCase{"PlayList", &SelectMusic},
                                           SelectionCase{"SoundWindow", &SelectSound}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- each edit is one step, the latest undone first ----------------------------------------

struct Session {
  const EditorProcess& editor;
  HWND frame;
  fs::path picture;
};

// A number of the saved project as text (or a picture's name), or "" when it
// is missing.
using SavedValue = std::wstring (*)(const ProjectReadBack&);

struct UndoCase {
  const char* name;
  // What comes before the edits (adding the object that B edits); may be null.
  void (*prepare)(const Session&);
  // The edit B, made as the user makes it.
  void (*edit)(const Session&);
  SavedValue saved;
};

// Edit A: the rain's speed typed on its main page.
std::wstring RainSpeed(const ProjectReadBack& project) {
  const auto* rain = project.FirstObject<QN_ViewObjCtrl>(kMorning, kRain);
  return rain ? std::to_wstring(rain->speed.Value()) : std::wstring();
}

void TypeRainSpeed(const Session& s, const std::wstring& speed) {
  ASSERT_TRUE(ShowSlide(s.frame, kMorning));
  const HWND objects = SelectObject(s.frame, kRain);
  ASSERT_NE(objects, nullptr);
  const HWND page = WaitForPanel(objects, kMainPageTitle);
  ASSERT_NE(page, nullptr);
  Type(page, kSpeedEdit, speed);
  Settle(s.frame);
}

HWND RingsWindow(const Session& s) {
  EXPECT_TRUE(ShowSlide(s.frame, kMorning));
  const HWND window = s.editor.WaitForWindow(kRingsCaption);
  EXPECT_NE(window, nullptr);
  return window;
}

HWND GlobeWindow(const Session& s) {
  EXPECT_TRUE(ShowSlide(s.frame, kEvening));
  const HWND window = s.editor.WaitForWindow(kGlobeCaption);
  EXPECT_NE(window, nullptr);
  return window;
}

// The second slide shows a glass ball.
void MakeEveningAGlassBall(const Session& s) {
  ASSERT_TRUE(ShowSlide(s.frame, kEvening));
  ASSERT_NE(ChooseLightKind(s.editor, s.frame, kGlassBall, kGlobeCaption), nullptr);
}

// A key on a slider: one step; towards the end that has room.
void PressSliderKey(const Session& s) {
  const HWND window = RingsWindow(s);
  ASSERT_NE(window, nullptr);
  const HWND slider = GetDlgItem(window, 1036);
  const LRESULT before = SendMessageW(slider, TBM_GETPOS, 0, 0);
  const WPARAM key = before < SendMessageW(slider, TBM_GETRANGEMAX, 0, 0) ? VK_RIGHT : VK_LEFT;
  SendMessageW(slider, WM_KEYDOWN, key, 0);
  SendMessageW(slider, WM_KEYUP, key, 0);
  Settle(s.frame);
}

std::wstring RingsDensity(const ProjectReadBack& project) {
  const auto* rings = project.LightOf<QN_WaterRingLight>(kMorning);
  return rings ? std::to_wstring(rings->density.Value()) : std::wstring();
}

// A click on the upper arrow of a spin control.
void ClickSpinArrow(const Session& s) {
  const HWND window = RingsWindow(s);
  ASSERT_NE(window, nullptr);
  const HWND spin = GetDlgItem(window, 1023);
  const std::wstring before = ItemText(window, 1035);
  RECT area{};
  GetClientRect(spin, &area);
  const LPARAM upper = MAKELPARAM(area.right / 2, area.bottom / 4);
  PostMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, upper);
  PostMessageW(spin, WM_LBUTTONUP, 0, upper);
  ASSERT_TRUE(WaitFor([&] { return ItemText(window, 1035) != before; })) << "the spin counted";
  Settle(s.frame);
}

std::wstring RingsDropRate(const ProjectReadBack& project) {
  const auto* rings = project.LightOf<QN_WaterRingLight>(kMorning);
  return rings ? std::to_wstring(rings->dropRate.Value()) : std::wstring();
}

void PickOtherRingsMode(const Session& s) {
  const HWND window = RingsWindow(s);
  ASSERT_NE(window, nullptr);
  const LRESULT mode = SendDlgItemMessageW(window, 1001, CB_GETCURSEL, 0, 0);
  ChooseComboItem(window, 1001, mode == 0 ? 1 : 0);
  Settle(s.frame);
}

std::wstring RingsMode(const ProjectReadBack& project) {
  const auto* rings = project.LightOf<QN_WaterRingLight>(kMorning);
  return rings ? std::to_wstring(rings->mode.Value()) : std::wstring();
}

void ClickHighlightBox(const Session& s) {
  constexpr int kHighlight = 1083;
  const HWND window = GlobeWindow(s);
  ASSERT_NE(window, nullptr);
  const LRESULT before = SendDlgItemMessageW(window, kHighlight, BM_GETCHECK, 0, 0);
  Click(window, kHighlight);
  ASSERT_TRUE(WaitFor([&] { return SendDlgItemMessageW(window, kHighlight, BM_GETCHECK, 0, 0) != before; }));
  Settle(s.frame);
}

std::wstring GlobeHighlight(const ProjectReadBack& project) {
  const auto* globe = project.LightOf<QN_GlassBallLight>(kEvening);
  return globe ? std::to_wstring(globe->highlightOn.Value()) : std::wstring();
}

// A click on the top colour's swatch opens the colour dialog, where the user
// types pure blue and confirms.
void ChooseBlueTopColour(const Session& s) {
  constexpr int kTopColour = 1039, kRed = 706, kGreen = 707, kBlue = 708;
  const HWND window = GlobeWindow(s);
  ASSERT_NE(window, nullptr);
  const HWND swatch = GetDlgItem(window, kTopColour);
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(kTopColour, STN_CLICKED), reinterpret_cast<LPARAM>(swatch));
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    dialog = s.editor.FindWindowWithCaption(L"Color");
    return dialog && GetDlgItem(dialog, kBlue);
  })) << "the colour dialog";
  for (auto [id, value] : {std::pair{kRed, L"0"}, std::pair{kGreen, L"0"}, std::pair{kBlue, L"255"}})
    Type(dialog, id, value);
  Click(dialog, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  Settle(s.frame);
}

std::wstring GlobeTopColour(const ProjectReadBack& project) {
  const auto* globe = project.LightOf<QN_GlassBallLight>(kEvening);
  return globe ? std::to_wstring(globe->topColour.Value()) : std::wstring();
}

void ChangeBackgroundWithTheButton(const Session& s) {
  ASSERT_TRUE(ShowSlide(s.frame, kMorning));
  const HWND panel = MainPanel(s.frame);
  ASSERT_NE(panel, nullptr);
  Click(panel, kChangeBackground);
  ASSERT_TRUE(ChooseFileInDialog(s.editor, s.picture.wstring()));
  Settle(s.frame);
}

void OpenPictureFromTheMenu(const Session& s) {
  ASSERT_TRUE(ShowSlide(s.frame, kMorning));
  PostMessageW(s.frame, WM_COMMAND, kOpenPicture, 0);
  ASSERT_TRUE(ChooseFileInDialog(s.editor, s.picture.wstring()));
  Settle(s.frame);
}

std::wstring MorningPicture(const ProjectReadBack& project) {
  const QN_SlideContainer* slide = project.Slide(kMorning);
  return slide && slide->light ? slide->light->picture.Key().name : std::wstring();
}

// The name that the object list gives the object added last.
std::wstring& AddedObject() {
  static std::wstring name;
  return name;
}

// A catalogue entry, added to the first slide.
void AddCatalogueEntry(const Session& s, const CatalogueEntry& where) {
  ASSERT_TRUE(ShowSlide(s.frame, kMorning));
  const HWND objects = WaitForPanel(s.frame, kObjectsTitle);
  ASSERT_NE(objects, nullptr);
  const int before = ListCount(GetDlgItem(objects, kObjectList));
  Click(objects, kAddButton);
  const HWND catalogue = s.editor.WaitForWindow(kCatalogueCaption);
  ASSERT_NE(catalogue, nullptr);
  ASSERT_TRUE(ChooseEntry(catalogue, where));
  const HWND list = GetDlgItem(objects, kObjectList);
  ASSERT_TRUE(WaitFor([&] { return ListCount(list) == before + 1; }));
  Settle(s.frame);
  AddedObject() = ListText(list, static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
}

// The object added last, selected in the object list of the first slide; the
// object panel.
HWND SelectAddedObject(const Session& s) {
  EXPECT_TRUE(ShowSlide(s.frame, kMorning));
  const HWND objects = WaitForPanel(s.frame, kObjectsTitle);
  EXPECT_NE(objects, nullptr);
  if (!objects) return nullptr;
  const int added = ListIndexOf(GetDlgItem(objects, kObjectList), AddedObject());
  EXPECT_GE(added, 0) << "the added object in the object list";
  if (added < 0) return nullptr;
  ChooseListItem(objects, kObjectList, added);
  Settle(s.frame);
  return objects;
}

// The catalogue's trees: stationary objects and brushes.
constexpr int kStationaryTree = 1031, kBrushTree = 1033;

// The own pattern brush: the brushes' last entry.
void AddOwnPatternBrush(const Session& s) { AddCatalogueEntry(s, {kBrushTree, -1, -1}); }

// The pattern browser's first file, applied with the page's button.
void ApplyFirstPattern(const Session& s) {
  constexpr int kBrowserTab = 1079, kFiles = 1121, kApply = 1043, kPatternName = 1094, kPatternButton = 1095;
  const HWND objects = SelectAddedObject(s);
  ASSERT_NE(objects, nullptr);
  const HWND patternPage = FindPanelHolding(objects, kPatternName, kPatternButton);
  ASSERT_NE(patternPage, nullptr);
  const std::wstring before = ItemText(patternPage, kPatternName);
  Click(objects, kBrowserTab);
  HWND browser = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    browser = FindPanelHolding(objects, kFiles, kApply);
    return browser && IsWindowVisible(browser) && ListCount(GetDlgItem(browser, kFiles)) > 0;
  })) << "the browser lists the folder's pictures";
  ChooseListItem(browser, kFiles, 0);
  Click(browser, kApply);
  ASSERT_TRUE(WaitFor([&] { return ItemText(patternPage, kPatternName) != before; })) << "the pattern applied";
  DismissCatalogueIfItCame(s.editor, s.frame);
}

std::wstring BrushPattern(const ProjectReadBack& project) {
  const auto* brush = project.FirstObject<QN_PatternBrushC>(kMorning);
  return brush ? brush->pattern.Key().name : std::wstring();
}

// The text: the stationary objects' last entry.
void AddText(const Session& s) { AddCatalogueEntry(s, {kStationaryTree, -1, -1}); }

// A click on the text page's font button opens the font dialog, where the
// user picks another face and confirms.
void ChooseOtherFontFace(const Session& s) {
  constexpr int kTextEdit = 1170, kFontButton = 1171, kFaces = 0x470;  // the font dialog's face list
  const HWND objects = SelectAddedObject(s);
  ASSERT_NE(objects, nullptr);
  HWND page = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (page = FindPanelHolding(objects, kFontButton, kTextEdit)) != nullptr; }))
      << "the text's page";
  Click(page, kFontButton);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    dialog = s.editor.FindWindowWithCaption(L"Font");
    return dialog && SendDlgItemMessageW(dialog, kFaces, CB_GETCOUNT, 0, 0) > 1;
  })) << "the font dialog lists faces";
  const LRESULT face = SendDlgItemMessageW(dialog, kFaces, CB_GETCURSEL, 0, 0);
  ChooseComboItem(dialog, kFaces, face == 0 ? 1 : 0);
  Click(dialog, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  Settle(s.frame);
}

std::wstring TextFont(const ProjectReadBack& project) {
  const auto* text = project.FirstObject<QN_StaticTextConstructor>(kMorning);
  if (!text) return {};
  const FontDescription& font = text->font.Value();
  return std::to_wstring(font.height) + L" " + std::to_wstring(font.weight) + L" " + std::to_wstring(font.italic) +
         L" " + font.face;
}

// The shown page of the object panel that holds both controls; null when
// none shows. The pages of objects shown before stay as hidden windows that
// may hold the same controls.
HWND ShownPageHolding(HWND objects, int id, int otherId) {
  struct Search {
    int id, otherId;
    HWND page;
  } search{id, otherId, nullptr};
  EnumChildWindows(
      objects,
      [](HWND child, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        const HWND parent = GetParent(child);
        if (GetDlgCtrlID(child) != s.id || !GetDlgItem(parent, s.otherId) || !IsWindowVisible(parent)) return TRUE;
        s.page = parent;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.page;
}

// The page that holds both controls, once its tab button is pressed and it
// shows; null when it did not come.
HWND ShowPage(HWND objects, int tab, int id, int otherId) {
  Click(objects, tab);
  HWND page = nullptr;
  WaitFor([&] { return (page = ShownPageHolding(objects, id, otherId)) != nullptr; });
  return page;
}

// A number typed into an edit of a page: one of two, so that it differs.
void TypeOtherNumber(HWND page, int id) { Type(page, id, ItemText(page, id) == L"40" ? L"60" : L"40"); }

// On the added object's page of the tab (the one that holds both edits) the
// user types another number into the first.
void TypeOtherNumberOnPage(const Session& s, int tab, int edit, int otherEdit, const char* page) {
  const HWND objects = SelectAddedObject(s);
  ASSERT_NE(objects, nullptr);
  const HWND shown = ShowPage(objects, tab, edit, otherEdit);
  ASSERT_NE(shown, nullptr) << page;
  TypeOtherNumber(shown, edit);
  Settle(s.frame);
}

// The fire brush: the second entry of the brushes' second group.
void AddFire(const Session& s) { AddCatalogueEntry(s, {kBrushTree, 1, 1}); }

// On the fire's geometry page the user types another x for the first corner.
void TypeFireCorner(const Session& s) {
  constexpr int kGeometryTab = 1078, kFirstCornerX = 1138, kLastCornerY = 1145;
  TypeOtherNumberOnPage(s, kGeometryTab, kFirstCornerX, kLastCornerY, "the fire's geometry page");
}

std::wstring FireCorner(const ProjectReadBack& project) {
  const auto* fire = project.FirstObject<QN_FireFX>(kMorning);
  return fire ? std::to_wstring(fire->area.corners[0].Value().x) : std::wstring();
}

// The background copy: the first entry of the brushes' third group.
void AddBackgroundCopy(const Session& s) { AddCatalogueEntry(s, {kBrushTree, 2, 0}); }

// On the copy's page the user types another x position.
void TypeCopyPosition(const Session& s) {
  constexpr int kCopyTab = 1077, kPositionX = 1117, kPositionY = 1118;
  TypeOtherNumberOnPage(s, kCopyTab, kPositionX, kPositionY, "the copy's page");
}

std::wstring CopyPosition(const ProjectReadBack& project) {
  const auto* copy = project.FirstObject<QN_BackgroundCopy>(kMorning);
  return copy ? std::to_wstring(copy->rect.x.Value()) : std::wstring();
}

// On the motion page of the example's falling leaves the user types another
// direction, then goes on to the rain and back: the panel remakes the leaves'
// pages on the way.
void TypeLeavesDirectionAndMoveOn(const Session& s) {
  constexpr int kMotionTab = 1077, kDirection = 1067, kArrow = 1040;
  ASSERT_TRUE(ShowSlide(s.frame, kMorning));
  const HWND objects = SelectObject(s.frame, kLeaves);
  ASSERT_NE(objects, nullptr);
  const HWND page = ShowPage(objects, kMotionTab, kDirection, kArrow);
  ASSERT_NE(page, nullptr) << "the leaves' motion page";
  TypeOtherNumber(page, kDirection);
  Settle(s.frame);
  ASSERT_NE(SelectObject(s.frame, kRain), nullptr);
  ASSERT_NE(SelectObject(s.frame, kLeaves), nullptr);
}

std::wstring LeavesDirection(const ProjectReadBack& project) {
  const auto* leaves = project.FirstObject<QN_3D_in_2D_array_Constructor>(kMorning, kLeaves);
  return leaves ? std::to_wstring(leaves->anim.directionDeg) : std::wstring();
}

class EveryEdit : public UndoInEditor, public ::testing::WithParamInterface<UndoCase> {};

// Edit A on the rain, edit B on another object or light: Undo takes back B
// and keeps A; Undo again takes back A.
TEST_P(EveryEdit, IsOneStepAndTheLatestIsUndoneFirst) {
  const UndoCase& c = GetParam();
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  const Session session{*editor_, frame, Picture()};
  if (c.prepare) c.prepare(session);
  if (HasFatalFailure()) return;

  const auto start = SaveAndRead(frame);
  const std::wstring a0 = RainSpeed(*start), b0 = c.saved(*start);
  ASSERT_FALSE(a0.empty());
  const std::wstring a1 = a0 == L"77" ? L"33" : L"77";
  TypeRainSpeed(session, a1);
  if (HasFatalFailure()) return;
  c.edit(session);
  if (HasFatalFailure()) return;

  const auto edited = SaveAndRead(frame);
  EXPECT_EQ(RainSpeed(*edited), a1);
  const std::wstring b1 = c.saved(*edited);
  ASSERT_NE(b1, b0) << "edit B was kept";

  SendCommand(frame, kUndo);
  const auto once = SaveAndRead(frame);
  EXPECT_EQ(c.saved(*once), b0) << "the first Undo takes back B";
  EXPECT_EQ(RainSpeed(*once), a1) << "and keeps A";

  SendCommand(frame, kUndo);
  const auto twice = SaveAndRead(frame);
  EXPECT_EQ(RainSpeed(*twice), a0) << "the second Undo takes back A";
  EXPECT_EQ(c.saved(*twice), b0);
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    PagesAndWindows, EveryEdit,
    ::testing::Values(UndoCase{"Slider", nullptr, &PressSliderKey, &RingsDensity},
                      UndoCase{"Spin", nullptr, &ClickSpinArrow, &RingsDropRate},
                      UndoCase{"Combo", nullptr, &PickOtherRingsMode, &RingsMode},
                      UndoCase{"CheckBox", &MakeEveningAGlassBall, &ClickHighlightBox, &GlobeHighlight},
                      UndoCase{"Colour", &MakeEveningAGlassBall, &ChooseBlueTopColour, &GlobeTopColour},
                      UndoCase{"PictureByButton", nullptr, &ChangeBackgroundWithTheButton, &MorningPicture},
                      UndoCase{"PictureByMenu", nullptr, &OpenPictureFromTheMenu, &MorningPicture},
                      UndoCase{"PatternByApply", &AddOwnPatternBrush, &ApplyFirstPattern, &BrushPattern},
                      UndoCase{"Font", &AddText, &ChooseOtherFontFace, &TextFont},
                      UndoCase{"QuadCorner", &AddFire, &TypeFireCorner, &FireCorner},
                      UndoCase{"RectanglePosition", &AddBackgroundCopy, &TypeCopyPosition, &CopyPosition},
                      UndoCase{"DirectionOfARemadePage", nullptr, &TypeLeavesDirectionAndMoveOn, &LeavesDirection}),
    [](const auto& info) { return std::string(info.param.name); });

// --- an Undo of another slide's step --------------------------------------------------------

unsigned int UnderwaterAmplitude(const ProjectReadBack& project, std::size_t slide) {
  const auto* light = project.LightOf<FakeUndervater>(slide);
  return light ? light->effect.amplitude.Value() : 0;
}

// Both slides underwater, the second then a glass ball; back on the first,
// Undo takes the second back to underwater. The first slide's window still
// shows and edits the first slide's light, and the effect list names it.
TEST_F(UndoInEditor, UndoOfAnotherSlidesLightKindLeavesTheShownSlidesWindowOnItsLight) {
  constexpr int kAmplitude = 1106;
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(ShowSlide(frame, kMorning));
  HWND first = ChooseLightKind(*editor_, frame, kUnderwater, kUnderwaterCaption);
  ASSERT_NE(first, nullptr);
  Type(first, kAmplitude, L"60");
  ASSERT_TRUE(ShowSlide(frame, kEvening));
  const HWND second = ChooseLightKind(*editor_, frame, kUnderwater, kUnderwaterCaption);
  ASSERT_NE(second, nullptr);
  Type(second, kAmplitude, L"90");
  ASSERT_NE(ChooseLightKind(*editor_, frame, kGlassBall, kGlobeCaption), nullptr);
  ASSERT_TRUE(ShowSlide(frame, kMorning));
  first = editor_->WaitForWindow(kUnderwaterCaption);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(ItemText(first, kAmplitude), L"60");

  SendCommand(frame, kUndo);
  Settle(frame);

  EXPECT_EQ(SendDlgItemMessageW(MainPanel(frame), kLightKindCombo, CB_GETCURSEL, 0, 0), kUnderwater);
  EXPECT_EQ(editor_->FindWindowWithCaption(kGlobeCaption), nullptr) << "no window of the other slide's light";
  const HWND shown = editor_->WaitForWindow(kUnderwaterCaption);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(ItemText(shown, kAmplitude), L"60") << "the shown slide's light";
  Type(shown, kAmplitude, L"70");
  Settle(frame);

  const auto saved = SaveAndRead(frame);
  EXPECT_EQ(UnderwaterAmplitude(*saved, kMorning), 70u);
  EXPECT_EQ(saved->Slide(kEvening) ? saved->Slide(kEvening)->lightKind.Value() : -1, kUnderwater);
  EXPECT_EQ(UnderwaterAmplitude(*saved, kEvening), 90u) << "the other slide keeps its value";
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

// --- an add on a project just opened ---------------------------------------------------------

// The names of the first slide's objects or sounds, in order.
using RecordsOf = std::vector<SharedRef<QN_ABObj_Constructor>> QN_SlideContainer::*;

std::vector<std::wstring> Names(const ProjectReadBack& project, RecordsOf records) {
  std::vector<std::wstring> names;
  if (const QN_SlideContainer* slide = project.Slide(kMorning))
    for (const auto& record : slide->*records) names.push_back(record->name);
  return names;
}

// The object panel's Add, then the catalogue's first entry.
void AddFirstCatalogueObject(const EditorProcess& editor, HWND frame) {
  const HWND objects = WaitForPanel(frame, kObjectsTitle);
  ASSERT_NE(objects, nullptr);
  Click(objects, kAddButton);
  const HWND catalogue = editor.WaitForWindow(kCatalogueCaption);
  ASSERT_NE(catalogue, nullptr);
  ASSERT_TRUE(ChooseFirstCatalogueEntry(catalogue));
}

// The sound window's Add, then the library's first sound.
void AddFirstLibrarySound(const EditorProcess& editor, HWND frame) {
  SendCommand(frame, kSoundCommand);
  const HWND window = editor.WaitForWindow(kSoundCaption);
  ASSERT_NE(window, nullptr);
  Click(window, kAddButton);
  const HWND library = editor.WaitForWindow(L"Добавить новый звук");
  ASSERT_NE(library, nullptr);
  ASSERT_TRUE(ChooseFirstCatalogueEntry(library));
}

struct FirstAddCase {
  const char* name;
  void (*add)(const EditorProcess&, HWND frame);
  RecordsOf records;
};

class FirstAdd : public UndoInEditor, public ::testing::WithParamInterface<FirstAddCase> {};

// The first thing done on the project just opened is an add: its Undo takes
// back only the added item, and the slide keeps what the file gave it.
TEST_P(FirstAdd, IsUndoneAloneAndTheSlideKeepsWhatTheFileGaveIt) {
  const auto opened = ReadAsPlayersRead(Project());
  ASSERT_NE(opened, nullptr);
  const std::vector<std::wstring> fromFile = Names(*opened, GetParam().records);
  ASSERT_FALSE(fromFile.empty());
  const HWND frame = Start();
  ASSERT_NE(frame, nullptr);
  GetParam().add(*editor_, frame);
  if (HasFatalFailure()) return;
  Settle(frame);
  const auto added = SaveAndRead(frame);
  EXPECT_EQ(Names(*added, GetParam().records).size(), fromFile.size() + 1) << "the add";

  SendCommand(frame, kUndo);
  const auto undone = SaveAndRead(frame);
  EXPECT_EQ(Names(*undone, GetParam().records), fromFile) << "Undo of the add";
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lists, FirstAdd,
                         ::testing::Values(FirstAddCase{"Object", &AddFirstCatalogueObject,
                                                        &QN_SlideContainer::objectRecords},
                                           FirstAddCase{"Sound", &AddFirstLibrarySound,
                                                        &QN_SlideContainer::soundRecords}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
