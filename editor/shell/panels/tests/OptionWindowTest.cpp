// The floating option windows over the editor's own templates: the camera
// window of a light, the sound window of a sound list and the edge window of
// a flow, each bound to its object's values.
#include <windows.h>

#include <commctrl.h>

#include <memory>

#include "CamMotionPropDlg.h"
#include "EditableSoundList.h"
#include "PanelTestSupport.h"
#include "QN_BoundaryConditions.h"
#include "SlideLights.h"
#include "SoundEffectPropDlg.h"
#include "objects/QN_FlowConstructor.h"
#include "render/QN_2D_Light.h"

namespace {

std::wstring Caption(const CWnd& window) { return window.GetWindowText(); }

class CameraWindow : public PanelTest {
 protected:
  // The light is declared before the window, so it is built first and destroyed after the window
  // that edits its values.
  CameraWindow() : light(CreateDefault2DLight(L"")), window(CreateCameraMotionPage(*light)) {}

  HWND Window() const { return window->m_hWnd; }

  std::unique_ptr<QN_2D_Light> light;
  std::unique_ptr<CamMotionPropDlg> window;
};

struct RangeCase {
  int control;
  int low, high;
  // The message picks how the row is checked: UDM_GETRANGE32 through SpinRange, anything else by
  // reading the slider's minimum and maximum.
  UINT message;  // how the range is read: a spin's or a slider's
};

TEST_F(CameraWindow, GivesZoomAndSpeedTheirRanges) {
  ASSERT_TRUE(window);
  EXPECT_EQ(Caption(*window), L"Камера");
  // Each spin has a slider with the same range: 1024 and 1107 run from 100 to 200, 1026 and 1111
  // from 0 to 100. The start values are 120 and 50.
  const RangeCase cases[] = {{1024, 100, 200, UDM_GETRANGE32},
                             {1107, 100, 200, TBM_GETRANGEMAX},
                             {1026, 0, 100, UDM_GETRANGE32},
                             {1111, 0, 100, TBM_GETRANGEMAX}};
  for (const RangeCase& one : cases) {
    if (one.message == UDM_GETRANGE32) {
      EXPECT_EQ(SpinRange(Window(), one.control), std::make_pair(one.low, one.high)) << one.control;
    } else {
      HWND slider = GetDlgItem(Window(), one.control);
      EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), one.low) << one.control;
      EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), one.high) << one.control;
    }
  }
  EXPECT_EQ(ItemText(Window(), 1106), L"120");
  EXPECT_EQ(ItemText(Window(), 1110), L"50");
}

TEST_F(CameraWindow, WorksOnlyWhileTheCameraIsOn) {
  ASSERT_TRUE(window);
  const int whileOn[] = {1107, 1106, 1110, 1111, 1134, 1135};
  // Each of these controls is disabled until box 1046 sets camera.enable to 1. After that, 1134
  // sets mode 1 and 1135 sets it back to 0.
  for (int id : whileOn) EXPECT_FALSE(ItemEnabled(Window(), id)) << id;
  ClickItem(Window(), 1046);
  EXPECT_EQ(light->camera.enable.Value(), 1);
  for (int id : whileOn) EXPECT_TRUE(ItemEnabled(Window(), id)) << id;
  ClickItem(Window(), 1134);
  EXPECT_EQ(light->camera.mode.Value(), 1);
  ClickItem(Window(), 1135);
  EXPECT_EQ(light->camera.mode.Value(), 0);
}

TEST_F(CameraWindow, InvokingTogglesItAndClosingOnlyHidesIt) {
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->IsWindowVisible());
  window->Invoke(0, nullptr);
  EXPECT_TRUE(window->IsWindowVisible());
  // Sent as the Cancel button's click would be; the window hides but stays a window.
  SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(window->IsWindowVisible());
  EXPECT_TRUE(IsWindow(Window()));
  // Invoke toggles visibility, so from hidden two calls end hidden again.
  window->Invoke(0, nullptr);
  window->Invoke(0, nullptr);
  EXPECT_FALSE(window->IsWindowVisible());
}

class SoundWindow : public PanelTest {
 protected:
  SoundWindow() : window(CreateSoundEffectPage(list)) {}

  HWND Window() const { return window->m_hWnd; }

  // Declared in this order so the items exist before the list that points at them, and the list
  // exists before the window built on it.
  EditableSoundList::Items sounds;
  EditableSoundList list{&sounds};
  std::unique_ptr<SoundEffectPropDlg> window;
};

// The controls of a bound sound, which start disabled until EnableSoundControls(true).
constexpr int kSoundControls[] = {1150, 1149, 1152, 1151, 1001, 1153, 1154};

TEST_F(SoundWindow, StartsWithTheSoundControlsDisabledUntilASoundIsBound) {
  ASSERT_TRUE(window);
  EXPECT_EQ(Caption(*window), L"Звуковые эффекты");
  for (int id : kSoundControls) EXPECT_FALSE(ItemEnabled(Window(), id)) << id;
  // The combo 1001 holds two entries even while disabled.
  EXPECT_EQ(SendDlgItemMessageW(Window(), 1001, CB_GETCOUNT, 0, 0), 2);
  window->EnableSoundControls(true);
  for (int id : kSoundControls) EXPECT_TRUE(ItemEnabled(Window(), id)) << id;
}

TEST_F(SoundWindow, TheMuteButtonMutesAndUnmutesTheList) {
  ASSERT_TRUE(window);
  auto* mute = dynamic_cast<CXButtonXP*>(CWnd::FromHandlePermanent(GetDlgItem(Window(), 1017)));
  ASSERT_NE(mute, nullptr);
  // The icon is kept so the first click can be seen to swap it; the second click must also clear
  // IsMuted.
  const HICON soundOn = mute->GetIcon();
  ClickItem(Window(), 1017);
  EXPECT_TRUE(list.IsMuted());
  EXPECT_NE(mute->GetIcon(), soundOn);
  ClickItem(Window(), 1017);
  EXPECT_FALSE(list.IsMuted());
}

class EdgeWindow : public PanelTest {
 protected:
  // The flow is declared first, so it exists when the window is built on it.
  EdgeWindow() : window(std::make_unique<QN_BoundaryConditions>(flow)) {}

  HWND Window() const { return window->m_hWnd; }

  QN_FlowConstructor flow;
  std::unique_ptr<QN_BoundaryConditions> window;
};

TEST_F(EdgeWindow, EachEdgeButtonBindsItsEdge) {
  ASSERT_TRUE(window->m_hWnd);
  EXPECT_EQ(Caption(*window), L"Параметры взаимодействия");
  // ShownEdge counts from 1, so button index edge shows edge + 1. For example, index 2 gives 3 and
  // "Left Edge", and typing 102 stores 102 in edges[2].
  EXPECT_EQ(window->ShownEdge(), 1);
  EXPECT_EQ(ItemText(Window(), 1050), L"Top Edge");
  const wchar_t* names[] = {L"Top Edge", L"Bottom Edge", L"Left Edge", L"Right Edge"};
  for (int edge = 0; edge < 4; ++edge) {
    ClickItem(Window(), QN_BoundaryConditions::kEdgeButtons[edge]);
    EXPECT_EQ(window->ShownEdge(), edge + 1);
    EXPECT_EQ(ItemText(Window(), 1050), names[edge]);
    // Setting an edit's text raises its change notification, through which the window writes
    // delayMinMs of the shown edge.
    SetDlgItemTextW(Window(), 1153, std::to_wstring(100 + edge).c_str());
    EXPECT_EQ(flow.edges[static_cast<std::size_t>(edge)].delayMinMs.Value(), 100u + edge);
  }
  // Edge 0 still holds 100 after the other three were edited, so each value went only to its own
  // edge.
  EXPECT_EQ(flow.edges[0].delayMinMs.Value(), 100u);
  for (int spin : {1028, 1029, 1027, 1024}) EXPECT_EQ(SpinRange(Window(), spin), std::make_pair(0, 10000)) << spin;
}

struct RuleCase {
  int mode;
  bool delaysEnabled;
  bool fadesEnabled;
};

class EdgeRules : public EdgeWindow, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(EdgeRules, DisableTheFieldsTheRuleMakesMeaningless) {
  ASSERT_TRUE(window->m_hWnd);
  ClickItem(Window(), QN_BoundaryConditions::kEdgeButtons[2]);
  // The mode is set on the value, not through the combo, so the combo 1162 and the enabled states
  // must follow the value; edge index 2 is shown first.
  flow.edges[2].mode.SetValue(GetParam().mode, nullptr);
  EXPECT_EQ(SendDlgItemMessageW(Window(), 1162, CB_GETCURSEL, 0, 0), GetParam().mode);
  for (int id : {1153, 1154}) EXPECT_EQ(ItemEnabled(Window(), id), GetParam().delaysEnabled) << id;
  for (int id : {1161, 1160}) EXPECT_EQ(ItemEnabled(Window(), id), GetParam().fadesEnabled) << id;
}

// Mode 2 keeps the delays (1153, 1154) and disables the fades (1161, 1160); mode 1 disables both;
// mode 0 enables both.
INSTANTIATE_TEST_SUITE_P(Modes, EdgeRules,
                         ::testing::Values(RuleCase{2, true, false}, RuleCase{1, false, false},
                                           RuleCase{0, true, true}));

}  // namespace
