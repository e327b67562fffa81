// The full-screen effect classes drawing through the library's effects on the
// test device: each changes the picture where its mask lets it and nowhere
// else, over the background only and over the whole scene; the values each
// uploads are those its settings and clock give; and the moving ones move the
// picture as far and as they say, read back from the pixels.
//
// The picture is two gradients (red = 2 x, green = 4 y), so a pixel tells
// which picture pixel it was read from.
#include <gtest/gtest.h>

#include <d3dx9.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "TestDevice.h"
#include "TestRenderer.h"
#include "core/Angles.h"
#include "core/DocPictures.h"
#include "core/EngineMath.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_BackgroundCopy.h"
#include "objects/QN_ExpandFX.h"
#include "objects/QN_LightFX.h"
#include "objects/QN_MoveFX.h"
#include "objects/QN_PatternBrush.h"
#include "objects/QN_RadialWaveFX.h"
#include "objects/QN_UnderwaterFX.h"
#include "objects/QN_WaterFX.h"
#include "objects/QN_WavesFX.h"
#include "render/CoreConnection.h"
#include "render/PictureLayout.h"
#include "render/RenderDevice.h"

namespace {

// Picture, device and renderer sizes; the aspect 128 / 64 = 2 appears in several uploads below.
constexpr UINT kWidth = 128;
constexpr UINT kHeight = 64;
// Clear colour (7, 9, 11). Background-only draws are compared against it.
constexpr D3DCOLOR kClear = D3DCOLOR_ARGB(255, 7, 9, 11);

// Red 2x and green 4y stay within 8 bits here, at most 254 and 252, so a drawn pixel tells its
// source: (64, 32) reads (128, 128, 100).
D3DCOLOR PictureTexel(UINT x, UINT y) { return D3DCOLOR_ARGB(255, 2 * x, 4 * y, 100); }

int Red(std::uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
int Green(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }
int Blue(std::uint32_t argb) { return static_cast<int>(argb & 0xFF); }

// Where in the picture a drawn pixel was read from.
float SourceX(std::uint32_t argb) { return static_cast<float>(Red(argb)) / 2.0f; }
float SourceY(std::uint32_t argb) { return static_cast<float>(Green(argb)) / 4.0f; }

// The largest difference over red, green and blue; alpha is ignored.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  return std::max({std::abs(Red(a) - Red(b)), std::abs(Green(a) - Green(b)), std::abs(Blue(a) - Blue(b))});
}

// Pixels of columns [x0, x1) (rows 4 to height - 4) that differ from the
// reference by more than a rounding.
int ChangedPixels(const Pixels& drawn, const std::function<D3DCOLOR(UINT, UINT)>& reference, UINT x0, UINT x1) {
  // Skips 4 rows at the top and bottom, and counts a pixel as changed only when some channel moved
  // by more than 2.
  int changed = 0;
  for (UINT y = 4; y < kHeight - 4; ++y)
    for (UINT x = x0; x < x1; ++x)
      if (ChannelDistance(drawn.At(x, y), reference(x, y)) > 2) ++changed;
  return changed;
}

// The reference for background-only draws, where untouched pixels keep the clear colour.
D3DCOLOR ClearTexel(UINT, UINT) { return kClear; }

// The left half unpainted, the right half painted.
ComRef<IDirect3DTexture9> MakeRightHalfMask() {
  // Columns 0 to 63 have alpha 0 and columns 64 to 127 have alpha 255.
  return MakeTexture(kWidth, kHeight, [](UINT x, UINT) { return x < kWidth / 2 ? 0x00FFFFFFu : 0xFFFFFFFFu; });
}

std::vector<float> FloatsOf(ID3DXEffect* effect, const char* name, UINT count) {
  // The values are filled with -12345 first, so a parameter the effect never wrote shows up as
  // that value.
  std::vector<float> values(count, -12345.0f);
  // GetFloatArray reads what the effect holds after the last draw, so uploads are checked only
  // after Draw.
  EXPECT_EQ(effect->GetFloatArray(name, values.data(), count), D3D_OK) << name;
  return values;
}

class EffectDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok());
    ConnectRenderLayerToCore();
    // The published picture has the target's size, so centres and scales below work out in 128 x
    // 64 pixels.
    PublishPictureLayout(ScreenQuad{}, kWidth, kHeight, kWidth, kHeight);
    picture_ = MakeTexture(kWidth, kHeight, PictureTexel);
    // The gradient is the scene texture, so whole-scene draws redraw it and displacements can be
    // read back.
    renderer_.sceneTexture = picture_;
  }

  std::unique_ptr<QN_BrushObj> Realise(QN_FX_Constructor& fx) {
    std::unique_ptr<QN_BrushObj> brush(static_cast<QN_BrushObj*>(fx.CreateRuntimeObject()));
    // The brush is returned even without an effect, so the failing case still reports its other
    // checks.
    EXPECT_NE(brush->Effect()->effect.Get(), nullptr) << "library effect not loaded";
    return brush;
  }

  // The scene clock from 0 to seconds in steps the effect clock takes whole.
  static void RunClock(QN_ABObj& brush, float seconds) {
    // Updates at 0, 0.1, and so on up to round(seconds x 10) tenths: 0.3 gives updates at 0, 0.1,
    // 0.2 and 0.3, and 0 gives one update at 0.
    for (int step = 0; step <= static_cast<int>(std::lround(seconds * 10.0f)); ++step)
      brush.Update(static_cast<float>(step) * 0.1f);
  }

  Pixels Draw(QN_ABObj& brush) {
    // Clears to kClear, renders the brush into renderer_, and reads the frame back.
    return DrawnFrame(kClear, [&] { brush.Render(&renderer_); });
  }

  // Declared in this order so the device exists before the manager, scope, renderer and picture,
  // and is destroyed after them.
  TestDevice device_{kWidth, kHeight};
  QN_DocResManager manager_;
  CurrentDocResManagerScope scope_{manager_};
  TestRenderer renderer_{kWidth, kHeight};
  ComRef<IDirect3DTexture9> picture_;
};

// --- every class: the mask and the two techniques -----------------------------------

struct ClassCase {
  // Used in the printed case name and as the suffix of each instantiated test's name.
  const char* name;
  // An effect whose change shows on a 128 x 64 picture.
  std::function<std::unique_ptr<QN_FX_Constructor>()> make;
  // Scene seconds to run before drawing.
  float seconds;
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const ClassCase& c) { return out << c.name; }

// Each factory turns up a setting far enough to change a 128 x 64 picture, and the moving classes
// get scene seconds so their clock has advanced.
const ClassCase kClasses[] = {
    {"BackgroundCopy",
     [] {
       auto c = std::make_unique<QN_BackgroundCopy>();
       // Value 20 shifts the copy by 20 of the 128 columns, so it differs from what lies
       // underneath.
       c->rect.x.SetValue(20, nullptr);
       return c;
     },
     0.0f},
    {"Waves",
     [] {
       auto w = std::make_unique<QN_WavesFX>();
       w->amplitude.SetValue(200, nullptr);
       return w;
     },
     0.3f},
    {"BlinkingLight", [] { return std::make_unique<QN_LightFX>(); }, 0.0f},
    {"Underwater",
     [] {
       auto u = std::make_unique<QN_UnderwaterFX>();
       u->amplitude.SetValue(400, nullptr);
       return u;
     },
     0.3f},
    {"Water",
     [] {
       auto w = std::make_unique<QN_WaterFX>();
       w->rippleAmplitude.SetValue(100, nullptr);
       w->waveAmplitude.SetValue(200, nullptr);
       return w;
     },
     0.5f},
    {"Move",
     [] {
       auto m = std::make_unique<QN_MoveFX>();
       m->amplitude.SetValue(400, nullptr);
       return m;
     },
     1.0f},
    {"Expand",
     [] {
       auto e = std::make_unique<QN_ExpandFX>();
       e->compress.SetValue(100, nullptr);
       return e;
     },
     0.0f},
    {"RadialWave",
     [] {
       auto r = std::make_unique<QN_RadialWaveFX>();
       r->amplitude.SetValue(200, nullptr);
       return r;
     },
     0.3f},
    {"PatternBrush",
     [] {
       auto b = std::make_unique<QN_PatternBrush>();
       // A pattern from the library, so the brush has something to tile.
       b->pattern.AssignKey(ResourceKey{L"Lorvask.dll", 89});
       return b;
     },
     0.0f},
};

class EveryEffectClass : public EffectDrawTest, public ::testing::WithParamInterface<ClassCase> {
 protected:
  // The mask goes on the runtime clone after realising, then the clock runs, so the draw sees
  // both.
  std::unique_ptr<QN_BrushObj> Prepared(int useBackground) {
    auto fx = GetParam().make();
    fx->useBackground.SetValue(useBackground, nullptr);
    auto brush = Realise(*fx);
    brush->Effect()->SetMaskTexture(MakeRightHalfMask().Get());
    RunClock(*brush, GetParam().seconds);
    return brush;
  }
};

// Over the background only, the effect draws onto what is there: where the
// mask is clear that stays.
TEST_P(EveryEffectClass, BackgroundOnlyChangesOnlyThePaintedArea) {
  const auto brush = Prepared(0);
  EXPECT_FALSE(brush->NeedsSceneTexture());
  const Pixels drawn = Draw(*brush);
  EXPECT_EQ(renderer_.effectDraws, 1);
  // Columns 0 to 61 must stay the clear colour. Columns 62 to 65, around the mask edge at 64, are
  // left out of both counts.
  EXPECT_EQ(ChangedPixels(drawn, ClearTexel, 0, kWidth / 2 - 2), 0);
  // In the painted half from column 66 on, at least one pixel must differ from the clear colour.
  EXPECT_GT(ChangedPixels(drawn, ClearTexel, kWidth / 2 + 2, kWidth), 0);
}

// Over the whole scene the effect redraws the image drawn so far: unchanged
// where the mask is clear, changed where it is painted.
TEST_P(EveryEffectClass, WholeSceneRedrawsTheSceneChangingThePaintedArea) {
  const auto brush = Prepared(1);
  EXPECT_TRUE(brush->NeedsSceneTexture());
  const Pixels drawn = Draw(*brush);
  EXPECT_EQ(ChangedPixels(drawn, PictureTexel, 0, kWidth / 2 - 2), 0);
  // More than 40 painted-half pixels must differ from the picture, while the clear half redraws it
  // unchanged.
  EXPECT_GT(ChangedPixels(drawn, PictureTexel, kWidth / 2 + 2, kWidth), 40);
}

// Without a mask (the document has none for the key) the whole picture is
// painted.
TEST_P(EveryEffectClass, WithoutAMaskTheWholePictureChanges) {
  auto fx = GetParam().make();
  fx->useBackground.SetValue(1, nullptr);
  const auto brush = Realise(*fx);
  // No mask was set and the document holds none for the key.
  EXPECT_EQ(brush->Effect()->GetMaskTexture(), nullptr);
  RunClock(*brush, GetParam().seconds);
  const Pixels drawn = Draw(*brush);
  // Without a mask, more than 80 pixels anywhere in the picture must change.
  EXPECT_GT(ChangedPixels(drawn, PictureTexel, 0, kWidth), 80);
}

INSTANTIATE_TEST_SUITE_P(Classes, EveryEffectClass, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectDrawTest, NothingIsDrawnWithoutTheEffectOrAPicture) {
  QN_WavesFX waves;
  waves.effectLink.AssignKey(ResourceKey{L"Lorvask.dll", 4242});
  const std::unique_ptr<QN_ABObj> unknown(waves.CreateRuntimeObject());
  // An unknown effect leaves the clear colour; RgbAt drops alpha, so the clear colour is masked to
  // 24 bits too.
  EXPECT_EQ(Draw(*unknown).RgbAt(10, 10), kClear & 0xFFFFFFu);

  QN_RadialWaveFX radial;
  const auto rings = Realise(radial);
  // A zero-width renderer draws nothing.
  renderer_.width = 0;
  Draw(*rings);
  renderer_.width = kWidth;
  // A published picture of 0 x 0 also draws nothing, even though the target keeps its size.
  PublishPictureLayout(ScreenQuad{}, kWidth, kHeight, 0, 0);
  Draw(*rings);
  EXPECT_EQ(renderer_.effectDraws, 0);
}

// --- the uploaded values ---------------------------------------------------------------

TEST_F(EffectDrawTest, WavesUploadTheirVectorsAndTheirClock) {
  QN_WavesFX fx;
  fx.directionDeg.SetValue(90, nullptr);
  auto brush = Realise(fx);
  RunClock(*brush, 0.5f);
  const float c = brush->Effect()->EffectTime();
  // After 0.5 scene seconds the waves' clock reads 12.5, so it runs 25 times faster than the
  // scene.
  EXPECT_NEAR(c, 12.5f, 1e-3f);
  Draw(*brush);
  ID3DXEffect* e = brush->Effect()->effect.Get();
  // 90 degrees turns the waves to run up the picture (y down), the pixels
  // moving across, to the right.
  const auto direction = FloatsOf(e, "direction", 2);
  EXPECT_NEAR(direction[0], 0.0f, 1e-6f);
  EXPECT_NEAR(direction[1], 1.0f, 1e-6f);
  const auto normal = FloatsOf(e, "direction_n", 2);
  EXPECT_NEAR(normal[0], 1.0f, 1e-6f);
  EXPECT_NEAR(normal[1], 0.0f, 1e-6f);
  // Values uploaded from the default settings.
  EXPECT_FLOAT_EQ(FloatsOf(e, "frequency", 1)[0], 1.0f / 0.026f);
  EXPECT_FLOAT_EQ(FloatsOf(e, "amplitude", 1)[0], 0.0125f);
  // The uploaded time is the clock times 0.08: here 12.5 x 0.08 = 1.0.
  EXPECT_FLOAT_EQ(FloatsOf(e, "time", 1)[0], c * 0.08f);

  auto* waves = static_cast<QN_WavesFX*>(brush->Effect());
  waves->directionDeg.SetValue(0, nullptr);
  waves->longitudinal.SetValue(1, nullptr);
  // The settings change on the runtime clone and reach the effect at the next draw.
  Draw(*brush);
  const auto along = FloatsOf(e, "direction_n", 2);
  // With angle 0 and longitudinal on, the normal becomes (-1, 0).
  EXPECT_NEAR(along[0], -1.0f, 1e-6f) << "longitudinal waves move the pixels along their way";
  EXPECT_NEAR(along[1], 0.0f, 1e-6f);
}

TEST_F(EffectDrawTest, UnderwaterCorrectsItsFrequencyForThePictureAspect) {
  QN_UnderwaterFX fx;
  auto brush = Realise(fx);
  RunClock(*brush, 0.2f);
  Draw(*brush);
  ID3DXEffect* e = brush->Effect()->effect.Get();
  const auto frequency = FloatsOf(e, "frequency", 2);
  // The x frequency is doubled by the picture's aspect, 128 / 64 = 2, and y keeps the base 1 /
  // 0.101.
  EXPECT_FLOAT_EQ(frequency[0], (1.0f / 0.101f) * 2.0f);
  EXPECT_FLOAT_EQ(frequency[1], 1.0f / 0.101f);
  EXPECT_FLOAT_EQ(FloatsOf(e, "amplitude", 1)[0], 0.00625f);
  // As with the waves, the uploaded time is the clock times 0.08.
  EXPECT_FLOAT_EQ(FloatsOf(e, "time", 1)[0], brush->Effect()->EffectTime() * 0.08f);
}

TEST_F(EffectDrawTest, WaterUploadsItsSurfaceAndLight) {
  QN_WaterFX fx;
  auto brush = Realise(fx);
  auto* water = static_cast<QN_WaterFX*>(brush->Effect());
  // The ripple texture is loaded when the object is realised, before any draw.
  ASSERT_NE(water->bumpTexture.Get(), nullptr) << "the ripple map of the library";
  RunClock(*brush, 0.4f);
  const float c = water->EffectTime();
  // Water's clock runs at scene speed: 0.4 s reads 0.4.
  EXPECT_NEAR(c, 0.4f, 1e-5f);
  Draw(*brush);
  ID3DXEffect* e = water->effect.Get();
  // "BampTrans" is a rotation by 4.5 times the clock scaled by r = 0.02; at c = 0.4 the angle is
  // 1.8 rad.
  const float r = 0.02f, angle = c * 4.5f;
  const auto bump = FloatsOf(e, "BampTrans", 4);
  EXPECT_NEAR(bump[0], r * std::cos(angle), 1e-6f);
  EXPECT_NEAR(bump[1], -r * std::sin(angle), 1e-6f);
  EXPECT_NEAR(bump[2], r * std::sin(angle), 1e-6f);
  EXPECT_NEAR(bump[3], r * std::cos(angle), 1e-6f);
  // q = 2 / 0.002 - 1 = 999, so P2's y should be (sqrt 999 + 999) / 998.
  const float q = 2.0f / 0.002f - 1.0f;
  const auto p1 = FloatsOf(e, "P1", 3);
  EXPECT_FLOAT_EQ(p1[0], 0.002f - 1.0f);
  EXPECT_FLOAT_EQ(p1[1], -1.0f);
  EXPECT_NEAR(FloatsOf(e, "P2", 3)[1], (std::sqrt(q) + q) / (q - 1.0f), 1e-5f);
  EXPECT_FLOAT_EQ(FloatsOf(e, "Time", 1)[0], 2.0f * c);
  // The water's direction turns by the angle itself: 40 degrees is
  // (cos 40, sin 40).
  const float dx = std::cos(40.0f * kPi / 180.0f), dy = std::sin(40.0f * kPi / 180.0f);
  const auto d1 = FloatsOf(e, "Direction1", 2);
  // Direction1 is the unit direction times -0.5 / 0.011, and Direction2 is the unit direction
  // times -0.5 x 0.005.
  EXPECT_NEAR(d1[0], -dx * 0.5f / 0.011f, 1e-3f);
  EXPECT_NEAR(d1[1], -dy * 0.5f / 0.011f, 1e-3f);
  const auto d2 = FloatsOf(e, "Direction2", 2);
  EXPECT_NEAR(d2[0], -dx * 0.5f * 0.005f, 1e-7f);
  EXPECT_NEAR(d2[1], -dy * 0.5f * 0.005f, 1e-7f);
  const auto half = FloatsOf(e, "Vhalf", 3);
  // Vhalf is (1, 2, 0) normalised, that is divided by sqrt 5.
  EXPECT_NEAR(half[0], 1.0f / std::sqrt(5.0f), 1e-6f);
  EXPECT_NEAR(half[1], 2.0f / std::sqrt(5.0f), 1e-6f);
  EXPECT_NEAR(half[2], 0.0f, 1e-6f);

  // The colour value keeps red in its lowest byte, so "Color" goes up as (0, 128 / 255, 1).
  water->color.SetValue(0x00FF8000ul, nullptr);  // blue 255, green 128, red 0
  water->brightness.SetValue(40, nullptr);
  Draw(*brush);
  const auto colour = FloatsOf(e, "Color", 3);
  EXPECT_FLOAT_EQ(colour[0], 0.0f);
  EXPECT_FLOAT_EQ(colour[1], 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(colour[2], 1.0f);
  // Brightness 40 uploads as 0.4.
  EXPECT_FLOAT_EQ(FloatsOf(e, "Shadows", 1)[0], 0.4f);
}

TEST_F(EffectDrawTest, BlinkingLightFollowsItsMode) {
  QN_LightFX fx;
  auto brush = Realise(fx);
  auto* light = static_cast<QN_LightFX*>(brush->Effect());
  ID3DXEffect* e = light->effect.Get();
  // The light's clock runs 40 times the scene, so 0.2 s gives 8.
  RunClock(*brush, 0.2f);  // effect time 8: sin(1.6) near its top
  const float c = light->EffectTime();
  // In the default mode the multiplier is 0.4 times (sin(0.2c) + 1) / 2, which is near its top for
  // c = 8.
  const float soft = (std::sin(c * 0.2f) + 1.0f) * 0.5f;
  Draw(*brush);
  EXPECT_FLOAT_EQ(FloatsOf(e, "multiplier", 1)[0], 0.4f * soft);
  light->mode.SetValue(QN_LightFX::kSharpPeriodic, nullptr);
  Draw(*brush);
  // Sharp periodic mode gives the full 0.4 here.
  EXPECT_FLOAT_EQ(FloatsOf(e, "multiplier", 1)[0], 0.4f);
  light->mode.SetValue(QN_LightFX::kChaotic, nullptr);
  Draw(*brush);
  // Chaotic mode uses the class's own Brightness of the clock, times 0.4.
  EXPECT_FLOAT_EQ(FloatsOf(e, "multiplier", 1)[0], light->Brightness(c) * 0.4f);
}

TEST_F(EffectDrawTest, RadialWaveUploadsItsCentreAndRunsOutwardsUnlessReversed) {
  QN_RadialWaveFX fx;
  fx.center.SetValue(D3DXVECTOR3(32.0f, 48.0f, 0.0f), nullptr);
  fx.deformation.SetValue(125, nullptr);  // 150
  auto brush = Realise(fx);
  RunClock(*brush, 0.3f);
  const float c = brush->Effect()->EffectTime();
  Draw(*brush);
  ID3DXEffect* e = brush->Effect()->effect.Get();
  const auto factor = FloatsOf(e, "bg_scale_factor", 2);
  EXPECT_FLOAT_EQ(factor[0], 1.0f);
  // x stays 1. y is 0.5 x 64 / 128 = 0.25, which brings in the aspect.
  EXPECT_FLOAT_EQ(factor[1], 0.5f * 64.0f / 128.0f);
  const auto centre = FloatsOf(e, "center", 2);
  // The centre (32, 48) on the 128 x 64 picture normalises to (0.25, 0.75).
  EXPECT_FLOAT_EQ(centre[0], 0.25f);
  EXPECT_FLOAT_EQ(centre[1], 0.75f);
  // Frequency from the default settings.
  EXPECT_FLOAT_EQ(FloatsOf(e, "frequency", 1)[0], 1.0f / 0.006f);
  // The phase goes to the effect wrapped into one turn: outwards it runs
  // backwards, from a turn down.
  EXPECT_NEAR(FloatsOf(e, "time", 1)[0], -0.08f * c + static_cast<float>(kFullTurn), 1e-5f);
  static_cast<QN_RadialWaveFX*>(brush->Effect())->reverse.SetValue(1, nullptr);
  Draw(*brush);
  // Reversed, the phase runs forwards: 0.08 times the clock with no wrap.
  EXPECT_FLOAT_EQ(FloatsOf(e, "time", 1)[0], 0.08f * c);
}

// --- displacement read back from the pixels -------------------------------------------

struct MoveCase {
  unsigned int degrees;
  // The unit direction the picture moves on screen, with y pointing down.
  float dx, dy;  // the unit way the picture moves on screen
};

TEST_F(EffectDrawTest, MoveShiftsThePictureAlongItsDirection) {
  // Angles 0, 90 and 180 should move the picture right, up and left.
  for (const MoveCase& m : {MoveCase{0, 1, 0}, MoveCase{90, 0, -1}, MoveCase{180, -1, 0}}) {
    SCOPED_TRACE(m.degrees);
    QN_MoveFX fx;
    // Value 400 uploads as 0.08, a fraction of the picture.
    fx.amplitude.SetValue(400, nullptr);  // 0.08
    fx.directionDeg.SetValue(m.degrees, nullptr);
    auto brush = Realise(fx);
    RunClock(*brush, 1.0f);
    // The reach swings with the sine of the effect clock.
    const float reach = std::sin(brush->Effect()->EffectTime()) * 0.08f;
    const Pixels drawn = Draw(*brush);
    const auto uploaded = FloatsOf(brush->Effect()->effect.Get(), "Direction", 2);
    EXPECT_NEAR(uploaded[0], m.dx * reach, 1e-6f);
    EXPECT_NEAR(uploaded[1], m.dy * reach, 1e-6f);
    const std::uint32_t middle = drawn.At(64, 32);
    // The middle pixel reads from 64 - dx x reach x 128: a shift to the right reads from farther
    // left. The tolerance is one pixel.
    EXPECT_NEAR(SourceX(middle), 64.0f - m.dx * reach * kWidth, 1.0f);
    EXPECT_NEAR(SourceY(middle), 32.0f - m.dy * reach * kHeight, 1.0f);
  }
}

TEST_F(EffectDrawTest, BackgroundCopyShowsThePictureShiftedAndMirrored) {
  QN_BackgroundCopy fx;
  fx.rect.x.SetValue(16, nullptr);
  fx.rect.y.SetValue(8, nullptr);
  auto brush = Realise(fx);
  Pixels drawn = Draw(*brush);
  // 16 of 128 columns is an offset of 0.125.
  EXPECT_FLOAT_EQ(FloatsOf(brush->Effect()->effect.Get(), "offset", 2)[0], 0.125f);
  // The middle pixel (64, 32) reads the picture at (48, 24), so the copy lies 16 columns right and
  // 8 rows down.
  EXPECT_NEAR(SourceX(drawn.At(64, 32)), 48.0f, 0.6f);
  EXPECT_NEAR(SourceY(drawn.At(64, 32)), 24.0f, 0.6f);

  auto* copy = static_cast<QN_BackgroundCopy*>(brush->Effect());
  copy->flipHorizontal.SetValue(1, nullptr);
  drawn = Draw(*brush);
  // Mirroring adds 1 to the offset, giving 1.125.
  EXPECT_FLOAT_EQ(FloatsOf(copy->effect.Get(), "offset", 2)[0], 1.125f);
  // Mirrored, source x = 143 - x: 64 reads 79 and 70 reads 73.
  EXPECT_NEAR(SourceX(drawn.At(64, 32)), 79.0f, 0.6f) << "mirrored about the copy's edge";
  EXPECT_NEAR(SourceX(drawn.At(70, 32)), 73.0f, 0.6f);
  EXPECT_NEAR(SourceY(drawn.At(64, 32)), 24.0f, 0.6f);

  copy->flipVertical.SetValue(1, nullptr);
  drawn = Draw(*brush);
  // Mirrored vertically, source y = 71 - y: 32 reads 39 and 36 reads 35.
  EXPECT_NEAR(SourceY(drawn.At(64, 32)), 39.0f, 0.6f);
  EXPECT_NEAR(SourceY(drawn.At(64, 36)), 35.0f, 0.6f);
}

// Stretching reads nearer the centre (the picture swells there), compressing
// farther out; the centre itself stays.
TEST_F(EffectDrawTest, ExpandSwellsAndShrinksAboutItsCentre) {
  QN_ExpandFX fx;
  fx.center.SetValue(D3DXVECTOR3(64.0f, 32.0f, 0.0f), nullptr);
  fx.compress.SetValue(100, nullptr);
  auto shrinking = Realise(fx);
  RunClock(*shrinking, 0.0f);
  // Compress at 100 with no time elapsed gives current -0.5.
  EXPECT_FLOAT_EQ(static_cast<QN_ExpandFX*>(shrinking->Effect())->current, -0.5f);
  Pixels drawn = Draw(*shrinking);
  ID3DXEffect* e = shrinking->Effect()->effect.Get();
  const auto amplitude = FloatsOf(e, "amplitude", 2);
  EXPECT_FLOAT_EQ(amplitude[0], 0.0f);
  // amplitude holds (0, 0.5), and the centre (64, 32) normalises to (0.5, 0.5).
  EXPECT_FLOAT_EQ(amplitude[1], 0.5f);
  const auto centre = FloatsOf(e, "center", 2);
  EXPECT_FLOAT_EQ(centre[0], 0.5f);
  EXPECT_FLOAT_EQ(centre[1], 0.5f);
  // Shrinking, pixel 74 reads from beyond column 75, farther out, while the centre pixel still
  // reads near 64.
  EXPECT_GT(SourceX(drawn.At(74, 32)), 75.0f);
  EXPECT_NEAR(SourceX(drawn.At(64, 32)), 64.0f, 1.0f);

  QN_ExpandFX swell;
  swell.center.SetValue(D3DXVECTOR3(64.0f, 32.0f, 0.0f), nullptr);
  swell.stretch.SetValue(100, nullptr);
  // The harmonic setting makes current follow the sine of the clock, near 0.5 after 1.6 s.
  swell.harmonic.SetValue(1, nullptr);
  auto swelling = Realise(swell);
  RunClock(*swelling, 1.6f);  // sin(1.6) near 1
  EXPECT_NEAR(static_cast<QN_ExpandFX*>(swelling->Effect())->current, 0.5f, 0.01f);
  drawn = Draw(*swelling);
  // Swelling, pixel 74 reads from between 64 and 73, nearer the centre.
  EXPECT_LT(SourceX(drawn.At(74, 32)), 73.0f);
  EXPECT_GT(SourceX(drawn.At(74, 32)), 64.0f);
  EXPECT_NEAR(SourceX(drawn.At(64, 32)), 64.0f, 1.0f);
}

TEST_F(EffectDrawTest, BlinkingLightBrightensThePicture) {
  QN_LightFX fx;
  fx.mode.SetValue(QN_LightFX::kSharpPeriodic, nullptr);
  auto brush = Realise(fx);
  RunClock(*brush, 0.2f);  // full strength: 0.4
  const Pixels drawn = Draw(*brush);
  // The picture at (40, 20) is (80, 80, 100). At strength 0.4 each channel must exceed 1.35 times
  // that: 108, 108 and 135.
  const std::uint32_t pixel = drawn.At(40, 20);
  EXPECT_GT(Red(pixel), 80 * 1.35);
  EXPECT_GT(Green(pixel), 80 * 1.35);
  EXPECT_GT(Blue(pixel), 100 * 1.35);
}

// --- the pattern brush -------------------------------------------------------------------

// A picture file (BMP) of width x height, made from texels.
std::vector<std::byte> PictureFile(UINT width, UINT height, const TexelFunction& texel) {
  // The texels are saved as an in-memory BMP, and a failed save returns no bytes.
  const ComRef<IDirect3DTexture9> texture = MakeTexture(width, height, texel);
  ComRef<ID3DXBuffer> file;
  if (FAILED(D3DXSaveTextureToFileInMemory(file.Put(), D3DXIFF_BMP, texture.Get(), nullptr))) return {};
  const auto* bytes = static_cast<const std::byte*>(file->GetBufferPointer());
  return std::vector<std::byte>(bytes, bytes + file->GetBufferSize());
}

constexpr D3DCOLOR kRed = D3DCOLOR_ARGB(255, 255, 0, 0);
constexpr D3DCOLOR kBlue = D3DCOLOR_ARGB(255, 0, 0, 255);
constexpr D3DCOLOR kGreen = D3DCOLOR_ARGB(255, 0, 255, 0);

class PatternBrushTest : public EffectDrawTest {
 protected:
  // A 64 x 64 pattern of frames in the document, keyed by its first frame.
  ResourceKey AddPattern(const std::vector<TexelFunction>& frameTexels, const std::vector<float>& times) {
    // One BMP record per frame, named pattern0.bmp, pattern1.bmp and so on.
    FrameRecords records;
    for (std::size_t i = 0; i < frameTexels.size(); ++i) {
      ResourceFileLink record;
      record.blob = QN_FileLink(L"pattern" + std::to_wstring(i) + L".bmp", PictureFile(64, 64, frameTexels[i]));
      records.push_back(std::move(record));
    }
    // The link is built from the frames and their times. An empty time list gives a still pattern.
    return MakeImageLinkFromFrames(times, manager_, records).Key();
  }

  // Columns 0 to 31 are red and 32 to 63 blue.
  static D3DCOLOR RedThenBlue(UINT x, UINT) { return x < 32 ? kRed : kBlue; }

  std::unique_ptr<QN_BrushObj> Brush(const ResourceKey& key, const std::function<void(QN_PatternBrush&)>& set = {}) {
    QN_PatternBrush fx;
    fx.pattern.AssignKey(key);
    // The optional setter runs on the edited object before realising, so the clone carries the
    // setting.
    if (set) set(fx);
    return Realise(fx);
  }
};

// The pattern at its own size: 64-pixel tiles, red then blue.
TEST_F(PatternBrushTest, TilesThePatternAtItsSizeTimesTheZoom) {
  const ResourceKey key = AddPattern({RedThenBlue}, {});
  auto brush = Brush(key);
  const auto* pattern = static_cast<QN_PatternBrush*>(brush->Effect());
  EXPECT_EQ(pattern->frames.width, 64);
  EXPECT_EQ(pattern->frames.height, 64);
  EXPECT_EQ(pattern->frames.count, 1);
  Pixels drawn = Draw(*brush);
  // The 128 x 64 picture holds the 64-pixel pattern 2 times across and once down.
  EXPECT_FLOAT_EQ(pattern->texScaleX, 2.0f);
  EXPECT_FLOAT_EQ(pattern->texScaleY, 1.0f);
  EXPECT_EQ(drawn.RgbAt(10, 30), kRed & 0xFFFFFFu);
  EXPECT_EQ(drawn.RgbAt(40, 30), kBlue & 0xFFFFFFu);
  // Tiles repeat every 64 columns: 10 and 74 are red, 40 and 104 are blue.
  EXPECT_EQ(drawn.RgbAt(74, 30), kRed & 0xFFFFFFu);
  EXPECT_EQ(drawn.RgbAt(104, 30), kBlue & 0xFFFFFFu);

  // Zoom 200 makes the tiles 128 pixels wide, so red reaches column 63 and blue starts at 64.
  brush = Brush(key, [](QN_PatternBrush& b) { b.zoom.SetValue(200, nullptr); });
  drawn = Draw(*brush);
  EXPECT_EQ(drawn.RgbAt(40, 30), kRed & 0xFFFFFFu);
  EXPECT_EQ(drawn.RgbAt(80, 30), kBlue & 0xFFFFFFu);
}

TEST_F(PatternBrushTest, MirrorsAndShiftsThePattern) {
  const ResourceKey key = AddPattern({RedThenBlue}, {});
  auto brush = Brush(key, [](QN_PatternBrush& b) { b.flipHorizontal.SetValue(1, nullptr); });
  Pixels drawn = Draw(*brush);
  const auto transform = FloatsOf(brush->Effect()->effect.Get(), "coord_transf", 4);
  // A horizontal flip negates the x scale, so each tile reads blue first and then red.
  EXPECT_FLOAT_EQ(transform[0], -2.0f);
  EXPECT_FLOAT_EQ(transform[3], 1.0f);
  EXPECT_EQ(drawn.RgbAt(10, 30), kBlue & 0xFFFFFFu);
  EXPECT_EQ(drawn.RgbAt(40, 30), kRed & 0xFFFFFFu);

  brush = Brush(key, [](QN_PatternBrush& b) { b.offsetX.SetValue(50, nullptr); });  // half a tile
  drawn = Draw(*brush);
  const auto offset = FloatsOf(brush->Effect()->effect.Get(), "offset", 2);
  // Half a tile is an offset of -0.5, so column 10 reads pattern column 42, which is blue.
  EXPECT_FLOAT_EQ(offset[0], -0.5f);
  EXPECT_EQ(drawn.RgbAt(10, 30), kBlue & 0xFFFFFFu);
  EXPECT_EQ(drawn.RgbAt(40, 30), kRed & 0xFFFFFFu);
}

TEST_F(PatternBrushTest, TurnsThePatternByItsAngle) {
  const ResourceKey key = AddPattern({RedThenBlue}, {});
  auto brush = Brush(key, [](QN_PatternBrush& b) { b.directionDeg.SetValue(90, nullptr); });
  Draw(*brush);
  // Scaling (2, 1) then a quarter turn.
  const auto m = FloatsOf(brush->Effect()->effect.Get(), "coord_transf", 4);
  // The matrix (0, 2, -1, 0) is the (2, 1) scale turned a quarter; "scale" itself stays (1, 1).
  EXPECT_NEAR(m[0], 0.0f, 1e-6f);
  EXPECT_NEAR(m[1], 2.0f, 1e-6f);
  EXPECT_NEAR(m[2], -1.0f, 1e-6f);
  EXPECT_NEAR(m[3], 0.0f, 1e-6f);
  const auto scale = FloatsOf(brush->Effect()->effect.Get(), "scale", 2);
  EXPECT_FLOAT_EQ(scale[0], 1.0f);
  EXPECT_FLOAT_EQ(scale[1], 1.0f);
}

TEST_F(PatternBrushTest, AnimatedPatternStepsThroughItsFramesAndWraps) {
  const ResourceKey key = AddPattern({[](UINT, UINT) { return kRed; }, [](UINT, UINT) { return kGreen; },
                                      [](UINT, UINT) { return kBlue; }},
                                     {0.45f, 0.25f, 0.15f});
  auto brush = Brush(key);
  const auto* pattern = static_cast<QN_PatternBrush*>(brush->Effect());
  ASSERT_EQ(pattern->frames.count, 3);
  ASSERT_EQ(pattern->frames.times.size(), 3u);
  const std::uint32_t expected[] = {kRed, kGreen, kBlue};
  std::vector<int> seen;
  // Updates at 0, 0.1, and so on up to 2.4 s. Each step checks both the index and that the drawn
  // colour matches that frame.
  for (int step = 0; step <= 24; ++step) {
    brush->Update(static_cast<float>(step) * 0.1f);
    seen.push_back(pattern->frameIndex);
    EXPECT_EQ(Draw(*brush).RgbAt(20, 20), expected[pattern->frameIndex] & 0xFFFFFFu) << "step " << step;
  }
  // A frame ends once more than its time has passed since it began.
  const std::vector<int> frames = {0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 0, 0, 0, 0, 0};
  // Frame 0 lasts until 0.5 (more than 0.45), frame 1 until 0.8 (more than 0.25), frame 2 until
  // 1.0 (more than 0.15), and then the cycle repeats.
  EXPECT_EQ(seen, frames);
}

TEST_F(PatternBrushTest, PatternWithOneFrameTimeNeverChangesFrame) {
  QN_PatternBrush fx;
  // The edited object has one frame time and no frames: 20 updates over 1.9 s keep index 0.
  fx.frames.times = {0.1f};
  for (int step = 0; step < 20; ++step) {
    fx.Update(static_cast<float>(step) * 0.1f);
    EXPECT_EQ(fx.frameIndex, 0);
  }
  // More frame times than frames (a document may say so): the index counts
  // through the times, and drawing wraps over the frames there are.
  const ResourceKey key = AddPattern({[](UINT, UINT) { return kRed; }, [](UINT, UINT) { return kGreen; }}, {});
  auto brush = Brush(key);
  auto* pattern = static_cast<QN_PatternBrush*>(brush->Effect());
  pattern->frames.times = {0.05f, 0.05f, 0.05f};
  // Index 2 over two frames wraps to frame 0, so red is drawn.
  pattern->frameIndex = 2;
  EXPECT_EQ(Draw(*brush).RgbAt(20, 20), kRed & 0xFFFFFFu);
}

TEST_F(PatternBrushTest, PatternThatCannotBeLoadedDrawsNothing) {
  // A file that cannot be loaded leaves the frames 0 high, and then not even the picture quad is
  // drawn.
  auto brush = Brush(ResourceKey{L"C:\\no such folder\\pattern.png", 5});
  EXPECT_EQ(static_cast<QN_PatternBrush*>(brush->Effect())->frames.height, 0);
  const Pixels drawn = Draw(*brush);
  EXPECT_EQ(renderer_.effectDraws, 0) << "not even the picture quad";
  EXPECT_EQ(drawn.RgbAt(20, 20), kClear & 0xFFFFFFu);

  // An empty key draws nothing either.
  auto empty = Brush(ResourceKey{});
  Draw(*empty);
  EXPECT_EQ(renderer_.effectDraws, 0);
}

TEST_F(PatternBrushTest, LibraryPatternComesFromTheLibrarysFrameSet) {
  auto brush = Brush(ResourceKey{L"Lorvask.dll", 89});
  const auto* pattern = static_cast<QN_PatternBrush*>(brush->Effect());
  EXPECT_EQ(pattern->frames.count, 1);
  EXPECT_GT(pattern->frames.width, 0);
  EXPECT_GT(pattern->frames.height, 0);
  ASSERT_EQ(pattern->frames.textures.size(), 1u);
  EXPECT_NE(pattern->frames.textures[0].Get(), nullptr);
  const auto entry = manager_.Table().textures.find(ResourceKey{L"Lorvask.dll", 89});
  ASSERT_NE(entry, manager_.Table().textures.end());
  // The frame texture is the document's own texture for the key, not a second copy.
  EXPECT_EQ(entry->second.First(), pattern->frames.textures[0].Get()) << "shared with the document";
}

// A project carries the frames of the pictures it links; a library pattern
// still shows from them where the library is missing.
TEST_F(PatternBrushTest, PatternStoredInTheProjectShowsWithoutItsLibrary) {
  const ResourceKey key{L"addon_001.dll", 77};
  ResourceFileLink record;
  record.blob = QN_FileLink(L"stored.bmp", PictureFile(64, 64, RedThenBlue));
  // The frame record goes straight into the document's working set under the library key.
  manager_.Table().workingSet.insert_or_assign(key, FrameRecords{record});
  // The textures are made from the records before realising, so the brush finds them.
  MakeTexturesFromRecords(key, manager_);
  auto brush = Brush(key);
  EXPECT_EQ(static_cast<QN_PatternBrush*>(brush->Effect())->frames.width, 64);
  const Pixels drawn = Draw(*brush);
  EXPECT_EQ(drawn.RgbAt(10, 30), kRed & 0xFFFFFFu);
  EXPECT_EQ(drawn.RgbAt(40, 30), kBlue & 0xFFFFFFu);
}

TEST_F(PatternBrushTest, CustomBrushDrawsAsTheBrushDoes) {
  const ResourceKey key = AddPattern({RedThenBlue}, {});
  QN_PatternBrushC fx;
  fx.pattern.AssignKey(key);
  auto brush = Realise(fx);
  // The runtime clone keeps the derived type QN_PatternBrushC, and it draws the same tiles as the
  // plain brush.
  EXPECT_EQ(typeid(*brush->Effect()), typeid(QN_PatternBrushC));
  const Pixels drawn = Draw(*brush);
  EXPECT_EQ(drawn.RgbAt(10, 30), kRed & 0xFFFFFFu);
  EXPECT_EQ(drawn.RgbAt(40, 30), kBlue & 0xFFFFFFu);
}

}  // namespace
