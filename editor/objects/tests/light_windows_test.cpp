// The property windows of the six effect lights in the editor's scene root,
// with the stock resource library beside the test: each opens when its light
// becomes current, each control changes its parameter by one undo step, the
// preview shows the change where it is visible (pixels read back), the spins
// keep their edits in range, and the enable and show controllers follow their
// switches.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "FireLightMedia2.h"
#include "GlobeMedia.h"
#include "MatrixMedia.h"
#include "SceneRootTestSupport.h"
#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "TextMediaControls.h"
#include "UnderwaterLightMedia.h"
#include "WAVMediaCtrl.h"
#include "WaterMirrorLightMedia.h"
#include "WaterRingsLightMedia.h"
#include "core/UndoStack.h"
#include "render/CoreConnection.h"
#include "xctrl/XButtonXP.h"

namespace {

// The device, the stripes texture and the scene view all use this size. ChangedShare divides by 96
// × 72 = 6912 pixels, so its 0.02 threshold asks for at least 139 changed pixels.
constexpr UINT kWidth = 96;
constexpr UINT kHeight = 72;
// Key under which SetUp registers the stripe texture and then points the current light's picture
// at it.
constexpr const wchar_t* kStripes = L"stripes";

// Coloured stripes, so that waves, reflections and haze move something.
D3DCOLOR StripeTexel(UINT x, UINT y) {
  // Cells are 6 pixels wide and 9 high and alternate like a checkerboard: (7, 0) gives 1 + 0, odd,
  // the light colour; (7, 9) gives 1 + 1, even, the dark one.
  const bool light = ((x / 6) + (y / 9)) % 2 != 0;
  return light ? D3DCOLOR_ARGB(255, 230, 200, 60) : D3DCOLOR_ARGB(255, 20, 60, 160);
}

// Chooses both how Operate works a control and how Shown reads its state back.
enum class Input { Slider, Check, Combo, Edit };

using Reader = std::function<long long(QN_2D_Light&)>;

// Lets the tables hold readers written against the concrete light class. The reference
// dynamic_cast throws std::bad_cast when the current light is of another class, so a row paired
// with the wrong kind ends the test with an exception rather than reading a wrong field.
template <class W>
Reader Read(std::function<long long(W&)> read) {
  return [read](QN_2D_Light& light) { return read(dynamic_cast<W&>(light)); };
}

// One control of a light's window, found by dialog id; value reads the parameter it edits and is
// compared with the control before and after Operate and again after the undo.
struct ControlCase {
  int id;
  Input input;
  Reader value;
  // Whether the change shows in the preview at a fixed time.
  bool visible = false;
  // For combos and edits: what the user chooses or types.
  int choice = 1;
};

// The kind SwitchTo selects, the caption its window must carry and the controls exercised in
// order, each starting from the values restored by the previous control's undo.
struct LightCase {
  int kind;
  const wchar_t* caption;
  std::vector<ControlCase> controls;
};

std::vector<LightCase> LightCases() {
  using F = FireLightMedia2;
  using G = GlobeMedia;
  using M = MatrixMedia;
  using L = WaterMirrorLightMedia;
  using U = UnderwaterLightMedia;
  using R = WaterRingsLightMedia;
  // Some parameters are listed twice, once for an edit and once for a slider on the same value
  // (the code light's opacity through 1066 and 1065, the underwater amplitude, speed and
  // wavelength through pairs), so both ways in reach one parameter; choice matters only for combos
  // (an index) and edits (the number typed).
  return {
      {kFlameLight,
       L"Эффект Огонь",
       {
           {1028, Input::Check, Read<F>([](F& l) { return l.fireOn.Value(); }), true},
           {1000, Input::Slider, Read<F>([](F& l) { return l.fire.speed.Value(); })},
           {1006, Input::Slider, Read<F>([](F& l) { return l.fireOffset.Value(); }), true},
           {1029, Input::Check, Read<F>([](F& l) { return l.distortionOn.Value(); })},
           {1007, Input::Slider, Read<F>([](F& l) { return l.bumpLayer.speed.Value(); })},
           {1001, Input::Slider, Read<F>([](F& l) { return l.bumpLayer.strength.Value(); })},
           {1002, Input::Slider, Read<F>([](F& l) { return l.bumpLayer.bumpScale.Value(); })},
       }},
      {kGlassBallLight,
       L"Эффект Стеклянный шар",
       {
           {1002, Input::Combo, Read<G>([](G& l) { return l.backgroundKind.Value(); }), true, 1},
           {1080, Input::Slider, Read<G>([](G& l) { return l.size.Value(); }), true},
           {1081, Input::Slider, Read<G>([](G& l) { return l.magnification.Value(); })},
           {1083, Input::Check, Read<G>([](G& l) { return l.highlightOn.Value(); })},
           {1084, Input::Check, Read<G>([](G& l) { return l.shadeOn.Value(); })},
           {1085, Input::Check, Read<G>([](G& l) { return l.standOn.Value(); })},
           {1001, Input::Combo, Read<G>([](G& l) { return l.motion.Value(); }), false, 0},
           {1086, Input::Slider, Read<G>([](G& l) { return l.turnSpeed.Value(); })},
           {1082, Input::Check, Read<G>([](G& l) { return l.ballHidden.Value(); }), true},
       }},
      {kFallingCodeLight,
       L"Эффект Matrix Code",
       {
           {1065, Input::Slider, Read<M>([](M& l) { return l.opacity.Value(); })},
           {1066, Input::Edit, Read<M>([](M& l) { return l.opacity.Value(); }), false, 41},
           {1074, Input::Edit, Read<M>([](M& l) { return l.density.Value(); }), false, 61},
           {1073, Input::Edit, Read<M>([](M& l) { return l.cellSize.Value(); }), false, 23},
           {1067, Input::Edit, Read<M>([](M& l) { return l.spinners.Value(); }), false, 301},
           {1001, Input::Combo, Read<M>([](M& l) { return l.dropMode.Value(); }), false, 0},
           {1046, Input::Check, Read<M>([](M& l) { return l.glints.Value(); })},
           {1002, Input::Combo, Read<M>([](M& l) { return l.background.Value(); }), true, 1},
       }},
      {kLakeMirrorLight,
       L"Эффект Водное зеркало",
       {
           {1045, Input::Edit, Read<L>([](L& l) { return l.waveAmplitude.Value(); }), false, 61},
           {1046, Input::Edit, Read<L>([](L& l) { return l.waveFade.Value(); }), false, 31},
           {1044, Input::Slider, Read<L>([](L& l) { return l.waveScale.Value(); })},
           {1000, Input::Slider, Read<L>([](L& l) { return l.waveSpeed.Value(); })},
           {1040, Input::Slider, Read<L>([](L& l) { return l.tintOpacity.Value(); }), true},
           {1041, Input::Slider, Read<L>([](L& l) { return l.tintFade.Value(); })},
           {1042, Input::Edit, Read<L>([](L& l) { return l.edgeSize.Value(); }), false, 19},
           {1006, Input::Slider, Read<L>([](L& l) { return l.waterHeight.Value(); }), true},
           {1001, Input::Combo, Read<L>([](L& l) { return l.reflectionDetail.Value(); }), false, 2},
       }},
      {kUnderwaterLight,
       L"Подводный эффект",
       {
           {1106, Input::Edit, Read<U>([](U& l) { return l.effect.amplitude.Value(); }), true, 97},
           {1107, Input::Slider, Read<U>([](U& l) { return l.effect.amplitude.Value(); })},
           {1110, Input::Edit, Read<U>([](U& l) { return l.effect.speed.Value(); }), false, 77},
           {1111, Input::Slider, Read<U>([](U& l) { return l.effect.speed.Value(); })},
           {1108, Input::Edit, Read<U>([](U& l) { return l.effect.wavelength.Value(); }), false, 93},
           {1109, Input::Slider, Read<U>([](U& l) { return l.effect.wavelength.Value(); })},
       }},
      {kWaterRingsLight,
       L"Эффект Кольца на воде",
       {
           {1033, Input::Slider, Read<R>([](R& l) { return l.rowsFactor.Value(); })},
           {1036, Input::Slider, Read<R>([](R& l) { return l.density.Value(); })},
           {1034, Input::Slider, Read<R>([](R& l) { return l.waveSpeed.Value(); })},
           {1001, Input::Combo, Read<R>([](R& l) { return l.mode.Value(); }), false, 1},
           {1039, Input::Slider, Read<R>([](R& l) { return l.specular.Value(); })},
           {1038, Input::Slider, Read<R>([](R& l) { return l.shininess.Value(); })},
           {1041, Input::Slider, Read<R>([](R& l) { return l.refraction.Value(); })},
           {1040, Input::Slider, Read<R>([](R& l) { return l.damping.Value(); })},
           {1035, Input::Edit, Read<R>([](R& l) { return l.dropRate.Value(); }), false, 701},
           {1037, Input::Slider, Read<R>([](R& l) { return l.dropStrength.Value(); })},
       }},
  };
}

// Reads at most 127 characters; the captions compared here are shorter.
std::wstring Caption(HWND window) {
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  return text;
}

// Share of pixels that differ by more than a little in some channel.
double ChangedShare(const Pixels& a, const Pixels& b) {
  // A pixel counts once, at the first of its low three bytes (shifts 0, 8, 16) that differs by
  // more than 24; the top byte is left out. For 0xFF1E3CA0 against 0xFF1E3CC0 the low bytes differ
  // by 32, so the pixel counts.
  std::size_t changed = 0;
  for (UINT y = 0; y < kHeight; ++y)
    for (UINT x = 0; x < kWidth; ++x)
      for (int shift : {0, 8, 16}) {
        const int da = static_cast<int>((a.At(x, y) >> shift) & 0xFF);
        const int db = static_cast<int>((b.At(x, y) >> shift) & 0xFF);
        // The break keeps a pixel that differs in several bytes from being counted more than once.
        if (std::abs(da - db) > 24) {
          ++changed;
          break;
        }
      }
  // Both frames must be kWidth by kHeight; the result lies between 0 and 1.
  return static_cast<double>(changed) / (kWidth * kHeight);
}

class LightWindows : public SceneRootTest {
 protected:
  // The order matters: the ASSERT leaves SetUp on a missing device so the test body never runs,
  // common controls are registered before any window with trackbars or spins is made, and the
  // stripes are registered before the light's picture key names them.
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    ConnectRenderLayerToCore();
    // Includes the trackbar and up-down classes, which Operate and the spin test message directly.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    pictures_.Add(kStripes, MakeTexture(kWidth, kHeight, StripeTexel), kWidth, kHeight);
    root_.SetViewSize(kWidth, kHeight);
    root_.ShowFirstSlide();
    // The light that is current after ShowFirstSlide takes the stripes as its picture, so waves,
    // reflections and haze have edges to move.
    root_.GetCurrentLight()->picture.SetKey(ResourceKey{kStripes, 0}, nullptr);
  }

  QN_SlideMedia& Slide() { return root_.SlideInUse(); }
  // Looked up on every call, so after SwitchTo it returns the light of the new kind, the one the
  // readers cast to.
  QN_2D_Light& Light() { return *root_.GetCurrentLight(); }

  // The slide switches to the kind as the effect list does; the slide shows
  // the new light's window.
  HWND SwitchTo(int kind) {
    // Set through the slide's kind parameter rather than through a window, as the effect list
    // does.
    Slide().lightKind.SetValue(kind, &user);
    // A static lookup, so it reports the window for the slide's light as it is now; nullptr for a
    // kind without a window, such as kPlainLight.
    return QN_SlideMedia::EffectWindow();
  }

  // One frame at a fixed time, so that only the settings differ.
  Pixels Frame() {
    // Both frames of a comparison are taken at time 2.0 over the same clear colour, so only the
    // changed setting can move pixels.
    root_.FrameMove(2.0f);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF00FFu, 1.0f, 0);
    root_.Render();
    return ReadRenderTarget();
  }

  // What the user does to the control.
  static void Operate(HWND window, const ControlCase& c) {
    HWND control = GetDlgItem(window, c.id);
    switch (c.input) {
      case Input::Slider: {
        const LRESULT position = SendMessageW(control, TBM_GETPOS, 0, 0);
        const LRESULT maximum = SendMessageW(control, TBM_GETRANGEMAX, 0, 0);
        // Page-down raises a trackbar's position and page-up lowers it, so the thumb moves toward
        // the farther end, judged against the maximum only. Position 10 of 100 gives 20 < 100, so
        // page-down; position 80 gives 160, so page-up.
        SendMessageW(control, WM_KEYDOWN, position * 2 < maximum ? VK_NEXT : VK_PRIOR, 0);
        break;
      }
      case Input::Check:
        // BM_CLICK flips the check box and sends BN_CLICKED to the window, as a mouse click would.
        SendMessageW(control, BM_CLICK, 0, 0);
        break;
      case Input::Combo:
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(c.choice), 0);
        // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's pick would
        // send is sent by hand.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(c.id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
        break;
      case Input::Edit:
        // Setting an edit's text makes it send EN_CHANGE to the window; no key press or focus
        // change follows.
        SetWindowTextW(control, std::to_wstring(c.choice).c_str());
        break;
    }
  }

  // Returns the control's state in the reader's units: trackbar position, check state (1 when
  // checked), combo index, or the edit's text as a decimal number (0 when it holds none).
  static long long Shown(HWND window, const ControlCase& c) {
    HWND control = GetDlgItem(window, c.id);
    switch (c.input) {
      case Input::Slider:
        return SendMessageW(control, TBM_GETPOS, 0, 0);
      case Input::Check:
        return SendMessageW(control, BM_GETCHECK, 0, 0);
      case Input::Combo:
        return SendMessageW(control, CB_GETCURSEL, 0, 0);
      case Input::Edit: {
        wchar_t text[32] = {};
        GetWindowTextW(control, text, 32);
        return std::wcstoll(text, nullptr, 10);
      }
    }
    // Reached only for an Input value outside the four handled.
    return -1;
  }

  // Members are built in declaration order, so the device exists before the textures of pictures_
  // and the scene of root_ are made, and it outlives both.
  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
  QN_SlideShow_Media root_;
};

TEST_F(LightWindows, EveryControlOfEveryLightIsOneUndoStepAndTheVisibleOnesShowInThePreview) {
  for (const LightCase& light : LightCases()) {
    // The caption names the light in every failure message below.
    SCOPED_TRACE(light.caption);
    HWND window = SwitchTo(light.kind);
    ASSERT_NE(window, nullptr);
    // The window must appear on its own when its light becomes current, without ShowEffectPage.
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(Caption(window), light.caption);
    for (const ControlCase& c : light.controls) {
      SCOPED_TRACE(c.id);
      // before and earlier are taken before the stack is cleared, so Size() after Operate counts
      // this control's steps alone.
      const long long before = c.value(Light());
      const Pixels earlier = Frame();
      TheUndoStack().Clear();
      Operate(window, c);
      const long long after = c.value(Light());
      EXPECT_NE(after, before) << "the control changes its parameter";
      // A check box clicked from 0 must read 1 on both sides; for an edit, the parameter must
      // equal the number now in the field.
      EXPECT_EQ(after, Shown(window, c)) << "to what it shows";
      EXPECT_EQ(TheUndoStack().Size(), 1u) << "by exactly one step";
      if (c.visible) {
        // Frame() is called again after the change at the same time 2.0, and more than 2% of the
        // pixels (at least 139 of 6912) must differ.
        EXPECT_GT(ChangedShare(earlier, Frame()), 0.02) << "the preview shows it";
      }
      // Undoing each change restores the light for the next control in the table.
      UndoLastStep();
      EXPECT_EQ(c.value(Light()), before) << "undone";
      // The control must be refreshed from the parameter on undo, not left showing the value the
      // user set.
      EXPECT_EQ(Shown(window, c), before) << "and the control follows";
    }
  }
}

TEST_F(LightWindows, TheEffectWindowFollowsTheLightAndTheCommandTogglesIt) {
  EXPECT_EQ(SwitchTo(kPlainLight), nullptr) << "the plain light has no window";
  HWND fire = SwitchTo(kFlameLight);
  ASSERT_NE(fire, nullptr);
  EXPECT_TRUE(IsWindowVisible(fire));
  // ShowEffectPage toggles the current light's window: hidden after the first call, shown after
  // the second.
  Slide().ShowEffectPage();
  EXPECT_FALSE(IsWindowVisible(fire));
  Slide().ShowEffectPage();
  EXPECT_TRUE(IsWindowVisible(fire));

  HWND rings = SwitchTo(kWaterRingsLight);
  ASSERT_NE(rings, nullptr);
  EXPECT_NE(rings, fire);
  // Switching hides the window of the light shown before.
  EXPECT_FALSE(IsWindowVisible(fire)) << "the window of the light shown before is hidden";
  EXPECT_TRUE(IsWindowVisible(rings));

  // Switching back gives the same handle, so each kind's window is kept rather than made again.
  EXPECT_EQ(SwitchTo(kFlameLight), fire) << "the table keeps the light and its window";
  EXPECT_TRUE(IsWindowVisible(fire));
  EXPECT_FALSE(IsWindowVisible(rings));

  SwitchTo(kPlainLight);
  EXPECT_EQ(QN_SlideMedia::EffectWindow(), nullptr);
  Slide().ShowEffectPage();  // nothing to show
  EXPECT_FALSE(IsWindowVisible(fire));
}

TEST_F(LightWindows, ShowingANewLightsPageTwiceShowsThenHidesIt) {
  FireLightMedia2 light;
  // A light outside any slide: its page is placed by its lower-left corner, here left 40 and
  // bottom 300.
  HWND window = light.ShowPropertyPage(0, 40, 300);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  RECT frame{};
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.left, 40);
  EXPECT_EQ(frame.bottom, 300) << "its lower-left corner at the point";
  // A second call returns the same window and hides it, whatever point it is given.
  EXPECT_EQ(light.ShowPropertyPage(0, 0, 0), window);
  EXPECT_FALSE(IsWindowVisible(window));
}

// Typed values above a spin's range are written as its maximum, below as its
// minimum.
TEST_F(LightWindows, SpinsGiveTheirEditsTheirRangesAndTypedValuesKeepToThem) {
  // The kind, the edit id, the id of the spin buddied to it and the range that spin must report.
  struct SpinCase {
    int kind, edit, spin, low, high;
  };
  const SpinCase cases[] = {
      {kFallingCodeLight, 1074, 1024, 1, 100},
      // The smallest cell keeps the largest picture's glyph quads within their budget.
      {kFallingCodeLight, 1073, 1023, 1, 100},
      {kFallingCodeLight, 1066, 1025, 1, 100}, {kFallingCodeLight, 1067, 1026, 1, 500},
      {kLakeMirrorLight, 1045, 1023, 0, 100},  {kLakeMirrorLight, 1042, 1024, 0, 100},
      {kLakeMirrorLight, 1046, 1025, 0, 100},  {kUnderwaterLight, 1106, 1024, 0, 100},
      {kUnderwaterLight, 1110, 1026, 0, 100},  {kUnderwaterLight, 1108, 1027, 0, 100},
      {kWaterRingsLight, 1035, 1023, 0, 1000},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(c.edit);
    HWND window = SwitchTo(c.kind);
    ASSERT_NE(window, nullptr);
    HWND spin = GetDlgItem(window, c.spin);
    HWND edit = GetDlgItem(window, c.edit);
    // Starting at -1 makes an unanswered message fail, since no expected bound is -1.
    int low = -1, high = -1;
    SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
    // The spin's buddy must be this edit, so its arrows step this field.
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)), edit);

    // FromHandlePermanent gives the MFC object attached to the handle or null, and the
    // dynamic_cast gives null for any other wrapper class, so either miss stops at the ASSERT
    // below.
    auto* wrapper = dynamic_cast<UINTEditMediaControl*>(CWnd::FromHandlePermanent(edit));
    ASSERT_NE(wrapper, nullptr);
    // The wrapper must have a parameter bound, since the typed values are read from it.
    ASSERT_NE(wrapper->Param(), nullptr);
    struct Typed {
      std::wstring text;
      int value;
    };
    // A value far above the range and high + 1 both give high, high gives itself, and "0" gives
    // low (1 for the ranges that start at 1). The midpoint is kept: (1 + 500) / 2 = 250 for 1067,
    // and (0 + 1000) / 2 = 500 for 1035.
    for (const Typed& typed : {Typed{L"100000", c.high}, Typed{std::to_wstring(c.high), c.high},
                               Typed{std::to_wstring(c.high + 1), c.high}, Typed{L"0", c.low},
                               Typed{std::to_wstring((c.low + c.high) / 2), (c.low + c.high) / 2}}) {
      SetWindowTextW(edit, typed.text.c_str());
      // Read through the edit's own parameter, so the clamping is checked where the edit writes.
      EXPECT_EQ(static_cast<int>(wrapper->Param()->Value()), typed.value) << typed.text;
    }
  }
}

TEST_F(LightWindows, FireSwitchesGreyOutTheirOwnSliders) {
  HWND window = SwitchTo(kFlameLight);
  auto& fire = dynamic_cast<FireLightMedia2&>(Light());
  // Converts the BOOL result to bool for the expectations.
  const auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(window, id)) != FALSE; };
  for (int id : {1000, 1006, 1001, 1007, 1002}) EXPECT_TRUE(enabled(id)) << id;
  // Set through the parameter rather than the check box, so the enabled states must follow the
  // parameter itself.
  fire.fireOn.SetValue(0, &user);
  EXPECT_FALSE(enabled(1000));
  EXPECT_FALSE(enabled(1006));
  for (int id : {1001, 1007, 1002}) EXPECT_TRUE(enabled(id)) << "the haze keeps its own state";
  fire.distortionOn.SetValue(0, &user);
  for (int id : {1001, 1007, 1002}) EXPECT_FALSE(enabled(id)) << id;
  // Turning the fire back on re-enables its two sliders while the haze stays off.
  fire.fireOn.SetValue(1, &user);
  EXPECT_TRUE(enabled(1000));
  EXPECT_TRUE(enabled(1006));
}

TEST_F(LightWindows, TheBallsSceneEditModeGreysOutTheBallAndItsBackgroundShowsItsOwnControls) {
  HWND window = SwitchTo(kGlassBallLight);
  auto& ball = dynamic_cast<GlobeMedia&>(Light());
  const auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(window, id)) != FALSE; };
  // Reads the control's own WS_VISIBLE bit, so a hidden parent window does not turn every answer
  // false.
  const auto shown = [&](int id) { return (GetWindowLongW(GetDlgItem(window, id), GWL_STYLE) & WS_VISIBLE) != 0; };
  // Includes 1024 and 1005, which start hidden: greying and hiding are tracked apart from each
  // other.
  const int ballControls[] = {1086, 1080, 1081, 1001, 1085, 1083, 1084, 1002, 1024, 1005};

  for (int id : ballControls) EXPECT_TRUE(enabled(id)) << id;
  EXPECT_FALSE(ball.ObjectsTakeMouseFirst()) << "a drag moves the ball";
  // Hiding the ball greys every ball control but leaves its own switch 1082 enabled.
  ball.ballHidden.SetValue(1, &user);
  for (int id : ballControls) EXPECT_FALSE(enabled(id)) << id;
  EXPECT_TRUE(enabled(1082));
  EXPECT_TRUE(ball.ObjectsTakeMouseFirst()) << "the scene's objects take the mouse first";
  EXPECT_EQ(ball.BallMode(), 1) << "the ball keeps to the picture while the scene is edited";
  ball.ballHidden.SetValue(0, &user);
  // With the ball shown again and the default background, the mode goes to 2.
  EXPECT_EQ(ball.BallMode(), 2);

  for (int id : {1039, 1040, 1041, 1042}) EXPECT_TRUE(shown(id)) << id;
  for (int id : {1024, 1005}) EXPECT_FALSE(shown(id)) << id;
  // A background kind of 1 swaps which of the two groups of controls is shown.
  ball.backgroundKind.SetValue(1, &user);
  for (int id : {1039, 1040, 1041, 1042}) EXPECT_FALSE(shown(id)) << id;
  for (int id : {1024, 1005}) EXPECT_TRUE(shown(id)) << id;
  EXPECT_EQ(ball.BallMode(), 1) << "a picture background keeps the ball to the picture";

  auto* browse = dynamic_cast<CXButtonXP*>(CWnd::FromHandlePermanent(GetDlgItem(window, 1005)));
  ASSERT_NE(browse, nullptr);
  EXPECT_FALSE(browse->GetToolbarStyle()) << "the browse button is raised";
}

// The bottom bar's three windows share one place: each command shows its
// own window and hides the other two, and hides its window when pressed again.
TEST_F(LightWindows, EachBottomBarCommandShowsItsWindowAloneAndTogglesIt) {
  // A bottom bar command: a name for traces, the member that toggles it and the static lookup of
  // its window.
  struct Command {
    const char* name;
    void (QN_SlideMedia::*toggle)();
    HWND (*window)();
  };
  const Command effect{"effect", &QN_SlideMedia::ShowEffectPage, &QN_SlideMedia::EffectWindow};
  const Command camera{"camera", &QN_SlideMedia::ToggleCameraWindow, &QN_SlideMedia::CameraWindow};
  const Command sound{"sound", &QN_SlideMedia::ToggleSoundWindow, &QN_SlideMedia::SoundWindow};
  // False while the lookup returns no window at all.
  const auto visible = [](const Command& c) {
    const HWND window = c.window();
    return window && IsWindowVisible(window);
  };
  ASSERT_NE(SwitchTo(kFlameLight), nullptr);
  // Each pass opens and closes one command's window. Camera and sound come twice, so a window
  // closed once must open again; effect sits between them.
  for (const Command& c : {camera, sound, effect, camera, sound}) {
    SCOPED_TRACE(c.name);
    (Slide().*c.toggle)();
    EXPECT_TRUE(visible(c));
    for (const Command& other : {effect, camera, sound}) {
      // Member pointers are compared so the command itself is skipped.
      if (other.toggle != c.toggle) {
        EXPECT_FALSE(visible(other)) << other.name;
      }
    }
    (Slide().*c.toggle)();
    EXPECT_FALSE(visible(c)) << "pressed again";
  }
  // Both windows still exist after the loop, though hidden, so their captions can be read.
  EXPECT_EQ(Caption(QN_SlideMedia::CameraWindow()), L"Камера");
  EXPECT_EQ(Caption(QN_SlideMedia::SoundWindow()), L"Звуковые эффекты");

  SwitchTo(kWaterRingsLight);
  EXPECT_EQ(QN_SlideMedia::CameraWindow(), nullptr) << "another light's effect window takes the place";
  EXPECT_EQ(QN_SlideMedia::SoundWindow(), nullptr);
}

// The camera window edits the camera of the light in use.
TEST_F(LightWindows, TheCameraWindowEditsTheCurrentLightsCamera) {
  SwitchTo(kLakeMirrorLight);
  // The window is opened while the lake mirror light is current, so the click below must reach
  // that light's camera.
  Slide().ToggleCameraWindow();
  const HWND window = QN_SlideMedia::CameraWindow();
  ASSERT_NE(window, nullptr);
  const unsigned before = Light().camera.enable.Value();
  // Cleared after the window opens, so opening it leaves no step in the count.
  TheUndoStack().Clear();
  SendMessageW(GetDlgItem(window, 1046), BM_CLICK, 0, 0);
  EXPECT_NE(Light().camera.enable.Value(), before);
  EXPECT_EQ(TheUndoStack().Size(), 1u);
  UndoLastStep();
  EXPECT_EQ(Light().camera.enable.Value(), before);
}

// The sound window edits the sound selected in its list and nothing while
// none is selected; a new window shows the sound already selected.
TEST_F(LightWindows, TheSoundWindowEditsTheSelectedSound) {
  EditableSoundList& sounds = Slide().SoundList();
  // Each kListAdd takes its new object from chooseObject, so two adds give two sound controls.
  sounds.chooseObject = [] { return std::make_unique<WAVMediaCtrl>(); };
  sounds.Invoke(kListAdd, &user);
  sounds.Invoke(kListAdd, &user);
  ASSERT_EQ(Slide().sounds.size(), 2u);
  const auto sound = [&](std::size_t index) -> QN_WAV_Constructor& {
    // The owner of a runtime sound entry, cast to the constructor whose volume the window edits;
    // the cast throws on any other owner.
    return dynamic_cast<QN_WAV_Constructor&>(*Slide().sounds[index]->Owner());
  };
  // Which of the two sounds the list selects after adding is read, not assumed.
  const std::size_t selected = static_cast<std::size_t>(sounds.CurrentIndex());
  Slide().ToggleSoundWindow();
  const HWND window = QN_SlideMedia::SoundWindow();
  ASSERT_NE(window, nullptr);
  const HWND volume = GetDlgItem(window, 1149);
  EXPECT_TRUE(IsWindowEnabled(volume));
  SetWindowTextW(volume, L"40");
  EXPECT_EQ(sound(selected).volume.Value(), 40u);

  // With two sounds, 1 - selected is the other one: 0 gives 1, and 1 gives 0.
  const std::size_t other = 1 - selected;
  sounds.SelectItem(static_cast<int>(other));
  // The reader is left empty because Shown never calls it; Shown only reads 1149 as a number.
  EXPECT_EQ(Shown(window, ControlCase{1149, Input::Edit, {}}), static_cast<long long>(sound(other).volume.Value()));
  SetWindowTextW(volume, L"7");
  EXPECT_EQ(sound(other).volume.Value(), 7u);
  EXPECT_EQ(sound(selected).volume.Value(), 40u) << "the sound selected before keeps its value";

  // -1 clears the selection.
  sounds.SelectItem(-1);
  EXPECT_FALSE(IsWindowEnabled(volume)) << "no sound selected";
}

}  // namespace
