// The property pages of every editing wrapper: which pages each kind of
// object shows and under which tabs, that every control a user works is bound,
// and that each change reaches its parameter as exactly one undo step.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditableSoundList.h"
#include "EffectMediaCtrls.h"
#include "FlowMediaCtrls.h"
#include "MeshMediaCtrls.h"
#include "PageTestSupport.h"
#include "QN_3D_in_2D_MediaCtrl.h"
#include "QN_DischarchFXMediaCtrl.h"
#include "QN_ExplosionMediaCtrl.h"
#include "QN_FireMediaCtrl.h"
#include "QN_ObjectListDlg.h"
#include "QN_StaticTextMediaCtrl.h"
#include "SoundEffectPropDlg.h"
#include "SpriteMediaCtrls.h"
#include "StaticMediaCtrls.h"
#include "WAVMediaCtrl.h"
#include "core/UndoStack.h"

namespace {

using Builder = std::function<void(PropertyPagePanel&)>;

// One kind of editing wrapper: its factory, the tab keys and page titles it must show in order,
// and the ids of controls allowed to stay unbound.
struct WrapperKind {
  const char* name;
  // Makes the wrapper and returns what builds its pages.
  std::function<Builder(std::shared_ptr<void>&)> make;
  // Tab keys in order; the kinds listed number them from 1076 upward, one per page.
  std::vector<int> tabs;
  std::vector<std::wstring> titles;
  // Template controls that stay unbound on purpose.
  std::vector<int> unbound;
};

// Each call of the returned factory makes a fresh W, runs prepare on it before any page exists,
// hands it to keep (a shared_ptr<void> made from a shared_ptr<W> still deletes it as W), and
// returns a builder that also holds the object, so it lives while either holder does.
template <class W>
std::function<Builder(std::shared_ptr<void>&)> Make(std::function<void(W&)> prepare = {}) {
  return [prepare](std::shared_ptr<void>& keep) -> Builder {
    auto object = std::make_shared<W>();
    // prepare runs first so the pages are built from the prepared state; BoundsOn, for one, makes
    // the bounds page appear.
    if (prepare) prepare(*object);
    keep = object;
    return [object](PropertyPagePanel& panel) { object->BuildPages(panel); };
  };
}

// Expected texts of a page's title control (kPageTitleId), shared by several kinds.
const std::wstring kMain = L"Основные свойства";
const std::wstring kColour = L"Свойства цвета";
const std::wstring kBounds = L"Свойства границ";
const std::wstring kMotion = L"Свойства движения";
// Every effect and the fire begin with the mask painting page.
const std::wstring kBrush = L"Инструменты рисования";
// The bounds page's edge buttons serve the flow only.
const std::vector<int> kEdgeButtons = {1159, 1008, 1009, 1010};

// Set before the pages are built; the fish, fog, sparkle and butterfly then expect a bounds page.
void BoundsOn(QN_ViewObjCtrl& object) { object.movementBounds = true; }

// Expected layout for each kind. The kEdgeButtons listed as unbound are the bounds page's edge
// buttons on kinds other than the flow, and the pattern brush's second title is the name its
// prepare sets.
std::vector<WrapperKind> AllKinds() {
  return {
      {"fish", Make<QN_FishMediaCtrl>(BoundsOn), {1076, 1077, 1078}, {kMain, kColour, kBounds}, kEdgeButtons},
      {"ghost", Make<QN_GhostMediaCtrl>(), {1076, 1077}, {kMain, kColour}, {}},
      {"fog", Make<QN_FogMediaCtrl>(BoundsOn), {1076, 1077, 1078}, {kMain, kColour, kBounds}, kEdgeButtons},
      {"grass", Make<QN_GrassMediaCtrl>(), {1076, 1077}, {kMain, kColour}, {}},
      {"bird", Make<QN_BirdMediaCtrl>(), {1076, 1077}, {kMain, kColour}, {}},
      {"sparkle", Make<QN_SparkleMediaCtrl>(BoundsOn), {1076, 1077, 1078}, {kMain, kColour, kBounds}, kEdgeButtons},
      {"lightning", Make<QN_LightingMediaCtrl>(), {1076, 1077, 1078}, {kMain, kColour, kBounds}, kEdgeButtons},
      {"static picture", Make<QN_StatObjMediaCtrl>(), {1076, 1077, 1078}, {kMain, kColour, L"Ориентация"}, {}},
      {"flower", Make<QN_FlowerMediaCtrl>(), {1076, 1077, 1078}, {kMain, kColour, L"Ориентация"}, {}},
      {"discharge", Make<QN_DischargeMediaCtrl>(), {1076, 1077, 1078}, {kMain, kColour, L"Ориентация"}, {}},
      {"butterfly", Make<QN_ButterflyMediaCtrl>(BoundsOn), {1076, 1077}, {kMain, kBounds}, kEdgeButtons},
      {"clock", Make<QN_ClockMediaCtrl>(), {1076}, {L"Свойства часов"}, {}},
      {"god rays", Make<QN_GodRayMediaCtrl>(), {1076, 1077, 1078}, {kMain, kColour, L"Ориентация"}, {}},
      {"rain", Make<QN_RainMediaCtrl>(), {1076, 1077, 1078}, {kMain, kColour, kMotion}, {1106, 1038, 1046, 1047}},
      {"flow", Make<QN_FlowMediaCtrl>(), {1076, 1077, 1078, 1079}, {kMain, kColour, kMotion, kBounds}, {}},
      {"lightning bolt", Make<QN_DischarchFXMediaCtrl>(), {1076, 1077}, {kMain, kColour}, {}},
      {"falling leaves", Make<QN_3D_in_2D_MediaCtrl>(), {1076, 1077}, {kMain, kMotion}, {}},
      {"waves", Make<QN_WavesMediaCtrl>(), {1076, 1077}, {kBrush, L"Волновые свойства"}, {}},
      {"blinking light", Make<QN_LightMediaCtrl>(), {1076, 1077}, {kBrush, L"Свойства мигающего света"}, {1115, 1116}},
      {"water",
       Make<QN_WaterMediaCtrl>(),
       {1076, 1077, 1078, 1079},
       {kBrush, L"Свойства ряби", L"Волновые свойства", L"Ссвойства освещения"},
       {}},
      {"move", Make<QN_MoveMediaCtrl>(), {1076, 1077}, {kBrush, kMotion}, {}},
      {"expand", Make<QN_ExpandMediaCtrl>(), {1076, 1077, 1078}, {kBrush, L"Свойства эффекта", L"Эффект Центр"}, {}},
      {"radial wave", Make<QN_RadialWaveMediaCtrl>(), {1076, 1077, 1078}, {kBrush, L"Волновые свойства", L"Эффект Центр"}, {}},
      {"background copy", Make<QN_BackgroundCopyMediaCtrl>(), {1076, 1077}, {kBrush, L"Копировать фон"}, {}},
      {"pattern brush",
       Make<QN_PatternBrushMediaCtrl>([](QN_PatternBrushMediaCtrl& brush) { brush.name = L"Stars"; }),
       {1076, 1077, 1078},
       {kBrush, L"Stars", L"Настройки геометрии"},
       {}},
      {"custom pattern brush",
       Make<QN_CustomPatternBrushMediaCtrl>(),
       {1076, 1077, 1078, 1079},
       {kBrush, L"Pattern Brush", L"Настройки геометрии", L"Быстрый браузер"},
       {}},
      {"explosion", Make<QN_ExplosionMediaCtrl>(), {1076, 1077, 1078}, {kMain, kColour, L"Тайминги"}, {}},
      {"fire",
       Make<QN_FireMediaCtrl>(),
       {1076, 1077, 1078},
       {kBrush, L"Основные свойства огня", L"Геометрия огня"},
       {}},
      {"text", Make<QN_StaticTextMediaCtrl>(), {1076, 1077, 1078}, {L"Свойства текста", kColour, L"Тайминги"}, {}},
  };
}

// Clearing in the destructor leaves an empty undo stack for the next test, whatever this one left.
class ObjectPages : public ::testing::Test {
 protected:
  ~ObjectPages() override { ClearUndoStack(); }
  PageParent parent;
};

// On the object list of the editor, each page comes up under its tab.
TEST_F(ObjectPages, EveryKindShowsItsPagesUnderItsTabs) {
  // A new list for every kind, so no tab from the kind before remains.
  for (const WrapperKind& kind : AllKinds()) {
    const auto list = CreateObjectListDlg(&parent);
    ASSERT_NE(list, nullptr);
    std::shared_ptr<void> object;
    // make stores the wrapper in object, which keeps it alive for the loop body, and the builder
    // it returns fills the list at once.
    kind.make(object)(*list);
    TabWindowMediaParam& tabs = list->Tabs();
    std::vector<int> keys;
    std::vector<std::wstring> titles;
    // Each tab is selected in turn and its entry read, since only the current entry is exposed.
    for (int index = 0; index < tabs.Count(); ++index) {
      tabs.SelectPage(index);
      const TabWindowMediaParam::Entry* shown = tabs.CurrentEntry();
      ASSERT_NE(shown, nullptr) << kind.name;
      keys.push_back(shown->key);
      wchar_t title[128] = {};
      // The title is read from the page's title control, at most 127 characters.
      GetDlgItemTextW(shown->page, kPageTitleId, title, 128);
      titles.push_back(title);
    }
    // Whole vectors are compared, so the count, order and content of the tabs are checked
    // together.
    EXPECT_EQ(keys, kind.tabs) << kind.name;
    EXPECT_EQ(titles, kind.titles) << kind.name;
  }
}

TEST_F(ObjectPages, EveryControlIsBoundAndEachChangeIsOneUndoStep) {
  for (const WrapperKind& kind : AllKinds()) {
    // A bare panel gathers the pages, with no list or tabs.
    TestPagePanel panel(parent);
    std::shared_ptr<void> object;
    kind.make(object)(panel);
    std::size_t changed = 0;
    for (const auto& page : panel.pages) {
      const std::wstring title = page->GetDlgItemText(kPageTitleId);
      // Every unbound control must be named in the kind's list; a bound control in that list is
      // not an error.
      for (int id : UnboundControls(*page))
        EXPECT_NE(std::find(kind.unbound.begin(), kind.unbound.end(), id), kind.unbound.end())
            << kind.name << ": control " << id << " is not bound";
      // ChangeEveryControl gives one record per control worked; each must change its value, add
      // the expected number of steps and be restored.
      for (const ControlChange& change : ChangeEveryControl(*page)) {
        ++changed;
        EXPECT_TRUE(change.changed) << kind.name << ": control " << change.id;
        // The painter's tools and brush belong to the session and are never
        // saved; every other value is, and its change is one step.
        EXPECT_EQ(change.steps, title == kBrush ? 0u : 1u) << kind.name << ": control " << change.id;
        EXPECT_TRUE(change.restored) << kind.name << ": control " << change.id;
      }
    }
    // At least one control must be worked, so a kind whose pages hold none fails instead of
    // passing on an empty loop.
    EXPECT_GT(changed, 0u) << kind.name;
  }
}

// The switches of a page enable the fields that mean something only in one
// of their states; clicking the switch flips them.
TEST_F(ObjectPages, ASwitchEnablesOnlyTheFieldsOfItsState) {
  // The switch's id, the fields it governs and whether they are enabled before the click.
  struct Case {
    const char* name;
    std::function<Builder(std::shared_ptr<void>&)> make;
    int switchId;
    std::vector<int> governed;
    bool enabledAtFirst;
  };
  // StoreQuietly sets the seed switch before any page exists, so the pages open with field 1043
  // greyed.
  const auto seedFree = [](QN_ExplosionMediaCtrl& explosion) { explosion.seedSwitch.StoreQuietly(1); };
  for (const Case& c : {Case{"explosion seed", Make<QN_ExplosionMediaCtrl>(seedFree), 1143, {1043}, false},
                        Case{"bolt crackle", Make<QN_DischarchFXMediaCtrl>(), 1046, {1040, 1041}, true},
                        Case{"mask overlay tint", Make<QN_WavesMediaCtrl>(), 1046, {1106}, false}}) {
    TestPagePanel panel(parent);
    std::shared_ptr<void> object;
    c.make(object)(panel);
    // All three switches and their fields are on the first page.
    CWnd& page = *panel.pages.front();
    for (int id : c.governed) EXPECT_EQ(IsWindowEnabled(page.GetDlgItem(id)->m_hWnd) != 0, c.enabledAtFirst) << c.name;
    // One click must flip every governed field to the opposite state.
    SendMessageW(::GetDlgItem(page.m_hWnd, c.switchId), BM_CLICK, 0, 0);
    for (int id : c.governed) EXPECT_EQ(IsWindowEnabled(page.GetDlgItem(id)->m_hWnd) != 0, !c.enabledAtFirst) << c.name;
  }
}

// The brush page: the brush's ranges, the four tools (the pencil has no
// hardness), and the tool's techniques and dot strength.
TEST_F(ObjectPages, TheBrushPageChoosesTheToolAndTheBrush) {
  // The tool button, the tool value it sets, the technique names and dot factor the painter must
  // then report, and whether the hardness controls 1104 and 1038 are enabled.
  struct ToolCase {
    int button;
    int tool;
    const char* dot;
    const char* cursor;
    float factor;
    bool hardness;
  };
  QN_FireMediaCtrl fire;
  TestPagePanel panel(parent);
  fire.BuildPages(panel);
  // The brush page is the first of the fire's pages.
  CWnd& page = *panel.pages.front();
  EXPECT_EQ(panel.icons.front(), 213);
  // Returns a spin's 32-bit range as (low, high).
  const auto spinRange = [&](int spin) {
    int low = 0, high = 0;
    SendDlgItemMessageW(page.m_hWnd, spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                        reinterpret_cast<LPARAM>(&high));
    return std::make_pair(low, high);
  };
  // The range 1..500 matches that of the trackbar 1103 checked below.
  EXPECT_EQ(spinRange(1024), std::make_pair(1, 500));
  EXPECT_EQ(spinRange(1026), std::make_pair(1, 100));
  EXPECT_EQ(spinRange(1027), std::make_pair(1, 100));
  EXPECT_EQ(SendDlgItemMessageW(page.m_hWnd, 1103, TBM_GETRANGEMAX, 0, 0), 500);
  EXPECT_EQ(SendDlgItemMessageW(page.m_hWnd, 1103, TBM_GETRANGEMIN, 0, 0), 1);
  EXPECT_EQ(TextOf(page, 1037), L"100");
  EXPECT_EQ(TextOf(page, 1040), L"100");
  EXPECT_EQ(TextOf(page, 1038), L"0");
  // The pencil goes first, so hardness is switched off and the eraser must switch it back on; tool
  // 0 goes last and is the state the two checks after the loop see.
  for (const ToolCase& c : {ToolCase{1122, 2, "DrawPencilDot", "PencilCursor", 0.01f, false},
                            ToolCase{1123, 3, "EraseDot", "GradientBrushCursor", 0.001f, true},
                            ToolCase{1121, 1, "DrawGradientBrushDot", "GradientBrushCursor", 0.002f, true},
                            ToolCase{1120, 0, "DrawGradientBrushDot", "GradientBrushCursor", 0.002f, true}}) {
    SCOPED_TRACE(c.button);
    SendMessageW(::GetDlgItem(page.m_hWnd, c.button), BM_CLICK, 0, 0);
    EXPECT_EQ(fire.painter.tool.Value(), c.tool);
    EXPECT_STREQ(fire.painter.DotTechnique(), c.dot);
    EXPECT_STREQ(fire.painter.CursorTechnique(), c.cursor);
    EXPECT_FLOAT_EQ(fire.painter.DotFactor(), c.factor);
    EXPECT_EQ(IsWindowEnabled(::GetDlgItem(page.m_hWnd, 1104)) != 0, c.hardness);
    EXPECT_EQ(IsWindowEnabled(::GetDlgItem(page.m_hWnd, 1038)) != 0, c.hardness);
  }
  EXPECT_EQ(fire.GetMouseHandler(POINT{5, 5}), nullptr) << "no tool, no painting";
  // Typing into the size field sets the painter's brush size through the page.
  TypeInto(page, 1037, L"42");
  EXPECT_EQ(fire.painter.brushSize.Value(), 42u);
}

// Showing a flow's pages switches its movement bounds on for good; the four
// edge buttons of its bounds page name one edge each.
TEST_F(ObjectPages, AFlowsPagesTurnItsBoundsOnAndItsEdgeButtonsNameTheirEdges) {
  QN_FlowMediaCtrl flow;
  // Cleared first, so the change checked below can only come from BuildPages.
  flow.movementBounds = false;
  TestPagePanel panel(parent);
  flow.BuildPages(panel);
  EXPECT_TRUE(flow.movementBounds);
  // Four pages with the bounds page last; boundsPage must hold that page's handle.
  ASSERT_EQ(panel.pages.size(), 4u);
  CWnd& bounds = *panel.pages.back();
  EXPECT_EQ(flow.boundsPage, bounds.m_hWnd);
  struct Case {
    int button;
    QN_FlowMediaCtrl::Edge edge;
  };
  // Each button is clicked in turn and must leave its own edge shown, so a button that keeps the
  // previous edge fails.
  for (const Case c : {Case{1159, QN_FlowMediaCtrl::kTop}, {1008, QN_FlowMediaCtrl::kBottom},
                       {1009, QN_FlowMediaCtrl::kLeft}, {1010, QN_FlowMediaCtrl::kRight}}) {
    SendMessageW(::GetDlgItem(bounds.m_hWnd, c.button), BM_CLICK, 0, 0);
    EXPECT_EQ(flow.ShownEdge(), c.edge) << c.button;
  }
}

// The falling leaves keep their direction as a plain number: the motion
// page's own direction value drives it, and the count reaches the array.
TEST_F(ObjectPages, TheFallingLeavesPagesDriveTheArraysSetters) {
  QN_3D_in_2D_MediaCtrl leaves;
  // Set directly before the pages are built, so the motion field must show the value the array
  // holds.
  leaves.anim.directionDeg = 30;
  TestPagePanel panel(parent);
  leaves.BuildPages(panel);
  ASSERT_EQ(panel.pages.size(), 2u);
  CWnd& main = *panel.pages[0];
  CWnd& motion = *panel.pages[1];
  EXPECT_EQ(TextOf(motion, 1067), L"30");

  TypeInto(motion, 1067, L"90");
  // The y expectations here and in the next test fit along.y = -sin θ: 90 gives -1, and 30 gives
  // -0.5.
  EXPECT_EQ(leaves.anim.directionDeg, 90u);
  EXPECT_NEAR(leaves.anim.along.x, 0.0f, 1e-5f);
  EXPECT_NEAR(leaves.anim.along.y, -1.0f, 1e-5f);
  // Only the direction change is on the stack here, as one step.
  EXPECT_EQ(TheUndoStack().Size(), 1u);
  UndoLastStep();
  EXPECT_EQ(leaves.anim.directionDeg, 30u) << "undo turns the drift back";

  // The count on the main page reaches the array's own parameter.
  TypeInto(main, 1036, L"7");
  EXPECT_EQ(leaves.count.Value(), 7u);
}

// The object panel remakes its pages whenever the selection moves: the steps
// made on a page outlive it, and their undo and redo still turn the array.
TEST_F(ObjectPages, TheFallingLeavesStepsOutliveTheirPages) {
  QN_3D_in_2D_MediaCtrl leaves;
  leaves.anim.directionDeg = 30;
  // StoreQuietly sets the count without a step, so only the two typed changes are on the stack.
  leaves.count.StoreQuietly(5);
  {
    // The panel and its pages are destroyed at the closing brace, before any undo or redo runs.
    TestPagePanel panel(parent);
    leaves.BuildPages(panel);
    ASSERT_EQ(panel.pages.size(), 2u);
    TypeInto(*panel.pages[1], 1067, L"90");
    TypeInto(*panel.pages[0], 1036, L"7");
  }
  // Two steps, undone last first: the count, then the direction.
  ASSERT_EQ(TheUndoStack().Size(), 2u);

  UndoLastStep();
  EXPECT_EQ(leaves.count.Value(), 5u);
  UndoLastStep();
  EXPECT_EQ(leaves.anim.directionDeg, 30u);
  // -sin 30° = -0.5.
  EXPECT_NEAR(leaves.anim.along.y, -0.5f, 1e-5f) << "the drift turned back";
  // Redo reapplies the direction step with no page alive.
  RedoNextStep();
  EXPECT_EQ(leaves.anim.directionDeg, 90u);

  TestPagePanel again(parent);
  leaves.BuildPages(again);
  // A panel built afterwards reads 90 from the array, so pages take their values when built.
  EXPECT_EQ(TextOf(*again.pages[1], 1067), L"90");
}

// The slide's sound window shows the selected sound: its values go to that
// sound only, one undo step each, and the delay fields are enabled only while
// the sound plays at random intervals.
TEST_F(ObjectPages, TheSoundWindowEditsTheSoundBoundToIt) {
  std::vector<SharedRef<QN_ABObj>> runtime;
  // A sound list over an empty runtime vector; the window is made for this list.
  EditableSoundList sounds(&runtime);
  const std::unique_ptr<SoundEffectPropDlg> window = CreateSoundEffectPage(sounds);
  ASSERT_NE(window, nullptr);
  // The controls are enabled before any sound is bound, so their states below come from the
  // binding alone.
  window->EnableSoundControls(true);
  WAVMediaCtrl first, second;
  // Looped mode (0) is set quietly before binding, so the delay fields open greyed.
  first.playMode.StoreQuietly(0);
  first.BindDialogControls(window.get());
  EXPECT_FALSE(IsWindowEnabled(::GetDlgItem(window->m_hWnd, 1153))) << "looped: no delay";
  EXPECT_FALSE(IsWindowEnabled(::GetDlgItem(window->m_hWnd, 1154)));

  TypeInto(*window, 1149, L"40");
  EXPECT_EQ(first.volume.Value(), 40u);
  EXPECT_EQ(TheUndoStack().Size(), 1u);
  HWND playType = ::GetDlgItem(window->m_hWnd, 1001);
  SendMessageW(playType, CB_SETCURSEL, 1, 0);
  // CB_SETCURSEL alone sends no notification, so the CBN_SELCHANGE a user's pick would send is
  // sent by hand.
  SendMessageW(window->m_hWnd, WM_COMMAND, MAKEWPARAM(1001, CBN_SELCHANGE), reinterpret_cast<LPARAM>(playType));
  // Index 1 is the random mode, in which the delays count.
  EXPECT_EQ(first.playMode.Value(), 1);
  EXPECT_TRUE(IsWindowEnabled(::GetDlgItem(window->m_hWnd, 1153))) << "random: the delay counts";
  EXPECT_TRUE(IsWindowEnabled(::GetDlgItem(window->m_hWnd, 1154)));

  // Binding the second sound moves the window to it, so its fields show the second sound's values.
  second.BindDialogControls(window.get());
  EXPECT_EQ(TextOf(*window, 1149), std::to_wstring(second.volume.Value()));
  TypeInto(*window, 1151, L"20");
  EXPECT_EQ(second.pan.Value(), 20u);
  // 50 is the first sound's pan, which nothing here touched.
  EXPECT_EQ(first.pan.Value(), 50u) << "the sound selected before keeps its value";
}

// The four number fields of the sound window keep to 0..100 whatever is
// typed, and their spins count over the same range.
TEST_F(ObjectPages, TheSoundWindowHoldsItsNumbersToAHundred) {
  std::vector<SharedRef<QN_ABObj>> runtime;
  EditableSoundList sounds(&runtime);
  const std::unique_ptr<SoundEffectPropDlg> window = CreateSoundEffectPage(sounds);
  ASSERT_NE(window, nullptr);
  window->EnableSoundControls(true);
  WAVMediaCtrl sound;
  // Random mode, so the two delay fields are enabled and take what is typed.
  sound.playMode.StoreQuietly(1);
  sound.BindDialogControls(window.get());
  struct Field {
    const char* name;
    int edit, spin;
    // A reference into the sound, so each field's own parameter is checked.
    MediaParamTB<unsigned int>& value;
  };
  struct Typed {
    const wchar_t* text;
    unsigned int held;
  };
  for (const Field& field : {Field{"volume", 1149, 1026, sound.volume}, Field{"pan", 1151, 1027, sound.pan},
                             Field{"shortest delay", 1153, 1028, sound.intervalMin},
                             Field{"longest delay", 1154, 1029, sound.intervalMax}}) {
    SCOPED_TRACE(field.name);
    HWND spin = ::GetDlgItem(window->m_hWnd, field.spin);
    ASSERT_NE(spin, nullptr);
    // Each spin must be buddied to its edit.
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)), ::GetDlgItem(window->m_hWnd, field.edit));
    int low = -1, high = -1;
    SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    // 0, 37 and 100 are kept. 101, 250 and 4000000000 (past the range of a signed 32-bit int) all
    // hold at 100, and the field's text is rewritten to the value held.
    for (const Typed typed : {Typed{L"0", 0}, Typed{L"37", 37}, Typed{L"100", 100}, Typed{L"101", 100},
                              Typed{L"250", 100}, Typed{L"4000000000", 100}}) {
      TypeInto(*window, field.edit, typed.text);
      EXPECT_EQ(field.value.Value(), typed.held) << typed.text;
      EXPECT_EQ(TextOf(*window, field.edit), std::to_wstring(typed.held));
    }
  }
}

// A typed number keeps to the range of the value it edits, not to a spin that
// stops short of what the slider reaches: the pattern's scale goes to 200.
TEST_F(ObjectPages, ATypedNumberKeepsToTheRangeOfItsValue) {
  QN_PatternBrushMediaCtrl brush;
  QN_DischarchFXMediaCtrl bolt;
  TestPagePanel brushPanel(parent), boltPanel(parent);
  brush.BuildPages(brushPanel);
  bolt.BuildPages(boltPanel);
  // The brush's scale and speed and the bolt's colours are on the second page of each.
  ASSERT_GE(brushPanel.pages.size(), 2u);
  ASSERT_GE(boltPanel.pages.size(), 2u);
  struct Case {
    const char* name;
    // References to pages and parameters, so the cases act on the live objects.
    CWnd& page;
    int edit;
    const wchar_t* typed;
    MediaParamTB<unsigned int>& value;
    unsigned int held;
  };
  CWnd& scalePage = *brushPanel.pages[1];
  CWnd& boltColours = *boltPanel.pages[1];
  // 250 and 1 on the scale test both ends of 1..200: 250 holds at 200 and 1 is kept. The bolt's
  // fields hold at 100.
  for (const Case& c : {Case{"scale", scalePage, 1037, L"150", brush.zoom, 150},
                        Case{"scale", scalePage, 1037, L"250", brush.zoom, 200},
                        Case{"scale", scalePage, 1037, L"1", brush.zoom, 1},
                        Case{"speed", scalePage, 1039, L"250", brush.speed, 200},
                        Case{"bolt transparency", boltColours, 1066, L"101", bolt.transparency, 100},
                        Case{"bolt transparency", boltColours, 1066, L"60", bolt.transparency, 60},
                        Case{"bolt glow", boltColours, 1068, L"300", bolt.glowStrength, 100}}) {
    TypeInto(c.page, c.edit, c.typed);
    EXPECT_EQ(c.value.Value(), c.held) << c.name;
    EXPECT_EQ(TextOf(c.page, c.edit), std::to_wstring(c.held)) << c.name;
  }
  // The last scale typed was 1, and trackbar 1103 must show it.
  EXPECT_EQ(SendDlgItemMessageW(scalePage.m_hWnd, 1103, TBM_GETPOS, 0, 0), 1) << "the slider follows the scale";
  // The 100 typed here replaces the 60 of the last transparency case.
  TypeInto(boltColours, 1066, L"100");
  // Scaled must give 0 at a transparency of 100.
  EXPECT_EQ(bolt.transparency.Scaled(), 0) << "a bolt typed fully transparent is invisible";
}

// A page shown for another object takes the switches' hold on its fields
// with it: undoing a change of the object shown before leaves the fields of
// the one shown now as they are.
TEST_F(ObjectPages, AnUndoOfAnObjectShownBeforeLeavesTheFieldsShownNow) {
  {
    // The block destroys the window and the sounds before the object list cases run.
    std::vector<SharedRef<QN_ABObj>> runtime;
    EditableSoundList sounds(&runtime);
    const std::unique_ptr<SoundEffectPropDlg> window = CreateSoundEffectPage(sounds);
    ASSERT_NE(window, nullptr);
    window->EnableSoundControls(true);
    WAVMediaCtrl first, second;
    first.playMode.StoreQuietly(0);
    // The second sound is random, so its delay fields are enabled once it is bound.
    second.playMode.StoreQuietly(1);
    first.BindDialogControls(window.get());
    HWND playType = ::GetDlgItem(window->m_hWnd, 1001);
    SendMessageW(playType, CB_SETCURSEL, 1, 0);
    // Changing the first sound's mode from the window makes the step that the undo below reverts.
    SendMessageW(window->m_hWnd, WM_COMMAND, MAKEWPARAM(1001, CBN_SELCHANGE), reinterpret_cast<LPARAM>(playType));
    ASSERT_EQ(first.playMode.Value(), 1);

    // Binding the second sound moves the window's controls to it before the undo.
    second.BindDialogControls(window.get());
    UndoLastStep();
    EXPECT_EQ(first.playMode.Value(), 0) << "the undo reached the sound shown before";
    // The undo set the first sound back to looped, yet the fields of the random sound now shown
    // stay enabled.
    for (int id : {1153, 1154, 1028, 1029})
      EXPECT_TRUE(IsWindowEnabled(::GetDlgItem(window->m_hWnd, id))) << "the random sound shown keeps field " << id;
    // Rebinding took the first sound's switch off its controller; only the second sound's
    // controller still watches its mode.
    EXPECT_FALSE(first.playMode.IsObservedBy(&first.playTypeControls));
    EXPECT_TRUE(second.playMode.IsObservedBy(&second.playTypeControls));
  }
  // Builds an object with its switch stored quietly and reads that switch and its controller;
  // switchId names the switch and field names one field it governs.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QN_ABObj_Constructor>(int)> make;
    std::function<MediaParamTB<int>&(QN_ABObj_Constructor&)> flag;
    std::function<WindowStateCtrl&(QN_ABObj_Constructor&)> controller;
    int switchId;
    int field;
  };
  const Case cases[] = {
      {"explosion seed",
       [](int value) {
         auto made = std::make_unique<QN_ExplosionMediaCtrl>();
         made->seedSwitch.StoreQuietly(value);
         return std::unique_ptr<QN_ABObj_Constructor>(std::move(made));
       },
       [](QN_ABObj_Constructor& o) -> MediaParamTB<int>& { return static_cast<QN_ExplosionMediaCtrl&>(o).seedSwitch; },
       [](QN_ABObj_Constructor& o) -> WindowStateCtrl& { return static_cast<QN_ExplosionMediaCtrl&>(o).seedControls; },
       1143, 1043},
      {"bolt crackle",
       [](int value) {
         auto made = std::make_unique<QN_DischarchFXMediaCtrl>();
         made->fizz.StoreQuietly(value);
         return std::unique_ptr<QN_ABObj_Constructor>(std::move(made));
       },
       [](QN_ABObj_Constructor& o) -> MediaParamTB<int>& { return static_cast<QN_DischarchFXMediaCtrl&>(o).fizz; },
       [](QN_ABObj_Constructor& o) -> WindowStateCtrl& { return static_cast<QN_DischarchFXMediaCtrl&>(o).fizzControls; },
       1046, 1041},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto list = CreateObjectListDlg(&parent);
    ASSERT_NE(list, nullptr);
    const auto first = c.make(0);
    const auto second = c.make(1);
    // Pages are built and then shown for the object; pageWith finds them through the tabs.
    first->BuildPropertyPages(list.get());
    list->ShowPagesOf(first.get());
    // Selects tabs in order until a page holds a child with the id. That tab stays selected, and
    // nullptr means no page has it.
    const auto pageWith = [&](int id) {
      HWND found = nullptr;
      for (int index = 0; index < list->Tabs().Count() && !found; ++index) {
        list->Tabs().SelectPage(index);
        if (const TabWindowMediaParam::Entry* shown = list->Tabs().CurrentEntry())
          found = ::GetDlgItem(shown->page, id) ? shown->page : nullptr;
      }
      return found;
    };
    HWND firstPage = pageWith(c.switchId);
    ASSERT_NE(firstPage, nullptr);
    // The click sets the first object's switch to 1 through the page; this is the step the undo
    // later reverts.
    SendMessageW(::GetDlgItem(firstPage, c.switchId), BM_CLICK, 0, 0);
    ASSERT_EQ(c.flag(*first).Value(), 1);

    // The first object's pages are taken down and kept hidden before the second object's pages are
    // built.
    list->RemoveAllPages();
    second->BuildPropertyPages(list.get());
    list->ShowPagesOf(second.get());
    HWND secondPage = pageWith(c.field);
    ASSERT_NE(secondPage, nullptr);
    // The field's state before the undo, to compare with its state after it.
    const bool enabledBefore = IsWindowEnabled(::GetDlgItem(secondPage, c.field)) != 0;
    UndoLastStep();
    EXPECT_EQ(c.flag(*first).Value(), 0) << "the undo reached the object shown before";
    EXPECT_EQ(IsWindowEnabled(::GetDlgItem(secondPage, c.field)) != 0, enabledBefore);
    // The second object's controller must still follow its switch after the undo.
    EXPECT_TRUE(c.flag(*second).IsObservedBy(&c.controller(*second)));
    // The panel keeps the pages it takes down (hidden) until it takes down the
    // next ones: then they go, and with them the switch's hold on their fields.
    list->RemoveAllPages();
    EXPECT_FALSE(c.flag(*first).IsObservedBy(&c.controller(*first))) << "its pages are gone";
    list->RemoveAllPages();
    EXPECT_FALSE(c.flag(*second).IsObservedBy(&c.controller(*second))) << "its pages are gone";
  }
}

// The explosion's noise drifts the way its direction row says, at once, after
// an undo, and in a copy.
TEST_F(ObjectPages, TheExplosionDriftsTheWayItsDirectionSays) {
  QN_ExplosionMediaCtrl explosion;
  TestPagePanel panel(parent);
  explosion.BuildPages(panel);
  CWnd& main = *panel.pages.front();
  // 90 is typed into the direction row 1067. The expected axes fit (cos θ, sin θ): (0, 1) at 90
  // and (1, 0) after the undo.
  TypeInto(main, 1067, L"90");
  EXPECT_NEAR(explosion.DriftAxis().x, 0.0f, 1e-5f);
  EXPECT_NEAR(explosion.DriftAxis().y, 1.0f, 1e-5f);
  // Cloned after the change and before the undo, so the copy must carry the new axis.
  const auto copy = explosion.Clone();
  const auto& copied = dynamic_cast<const QN_ExplosionConstructor&>(*copy);
  EXPECT_NEAR(copied.DriftAxis().x, 0.0f, 1e-5f);
  EXPECT_NEAR(copied.DriftAxis().y, 1.0f, 1e-5f);
  // The undo reverts the original only; the copy is not checked again.
  UndoLastStep();
  EXPECT_NEAR(explosion.DriftAxis().x, 1.0f, 1e-5f);
  EXPECT_NEAR(explosion.DriftAxis().y, 0.0f, 1e-5f);
}

// A plain function template, so Case can store an instance as a function pointer.
template <class W>
std::unique_ptr<QN_ABObj_Constructor> New() {
  return std::make_unique<W>();
}

// The object list of the running editor asks the selected object for its
// pages: each kind fills the panel with its pages (the flow also with its
// edge window, every effect and the fire with the mask brush page first) and
// names the online help of its kind.
TEST_F(ObjectPages, TheObjectListShowsEachKindsPagesAndItsHelp) {
  // windows is the panel's expected page count; topic is the expected end of the help address, and
  // nullptr skips that check.
  struct Case {
    const char* name;
    std::unique_ptr<QN_ABObj_Constructor> (*make)();
    int windows;
    const wchar_t* topic;
  };
  for (const Case& c : {
           // The flow counts five (its four pages and its edge window) and the water four; the
           // others count two or three.
           Case{"fish", &New<QN_FishMediaCtrl>, 2, nullptr},
           Case{"flow", &New<QN_FlowMediaCtrl>, 5, nullptr},
           Case{"lightning bolt", &New<QN_DischarchFXMediaCtrl>, 2, L"discharge"},
           Case{"waves", &New<QN_WavesMediaCtrl>, 2, L"wave"},
           Case{"blinking light", &New<QN_LightMediaCtrl>, 2, L"blinkinglight"},
           Case{"water", &New<QN_WaterMediaCtrl>, 4, L"water"},
           Case{"move", &New<QN_MoveMediaCtrl>, 2, L"move"},
           Case{"expand", &New<QN_ExpandMediaCtrl>, 3, L"expand"},
           Case{"radial wave", &New<QN_RadialWaveMediaCtrl>, 3, L"wave_r"},
           Case{"background copy", &New<QN_BackgroundCopyMediaCtrl>, 2, L"copybg"},
           Case{"pattern brush", &New<QN_PatternBrushMediaCtrl>, 3, L"pattern"},
           Case{"explosion", &New<QN_ExplosionMediaCtrl>, 3, L"explosion"},
           Case{"fire", &New<QN_FireMediaCtrl>, 3, L"fire"},
           Case{"text", &New<QN_StaticTextMediaCtrl>, 3, nullptr},
       }) {
    const auto list = CreateObjectListDlg(&parent);
    ASSERT_NE(list, nullptr);
    const auto object = c.make();
    object->BuildPropertyPages(list.get());
    EXPECT_EQ(list->PageCount(), c.windows) << c.name;
    const std::wstring address = list->HelpAddress();
    if (c.topic) {
      // The address must end in "&topic=" followed by the kind's topic.
      const std::wstring ending = std::wstring(L"&topic=") + c.topic;
      EXPECT_TRUE(address.size() >= ending.size() && address.ends_with(ending)) << c.name;
    }
    // Each case takes its pages down before its list is destroyed.
    list->RemoveAllPages();
  }
}


// Each object's pages open on the page that object showed last, the first
// for an object not shown before.
TEST_F(ObjectPages, EachObjectReopensOnThePageItShowedLast) {
  // One list serves every show, so the page each object showed last is remembered across page
  // rebuilds.
  const auto list = CreateObjectListDlg(&parent);
  ASSERT_NE(list, nullptr);
  QN_FishMediaCtrl fish;
  QN_GhostMediaCtrl ghost;
  // Takes the pages down, builds and shows the object's own, and returns the index of the page the
  // list opens on.
  const auto show = [&](QN_ABObj_Constructor& object) {
    list->RemoveAllPages();
    object.BuildPropertyPages(list.get());
    list->ShowPagesOf(&object);
    return list->CurrentPage();
  };
  EXPECT_EQ(show(fish), 0);
  // Leaves tab 1 as the fish's last page.
  list->Tabs().SelectPage(1);
  EXPECT_EQ(show(ghost), 0) << "not shown before";
  // The fish opens on page 1 again even though the ghost was shown in between.
  EXPECT_EQ(show(fish), 1);
  EXPECT_EQ(show(ghost), 0);
}

}  // namespace
