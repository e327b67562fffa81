// The water-rings light on a real device: level water shows the picture where
// it lies, a drop bends the picture around it and its rings spread, the
// whole-scene mode bends the objects with the picture, drops fall at the set
// rate, and the water survives a lost device.
//
// The picture is a ramp whose red and green tell which texel a pixel shows,
// so a read-back pixel says how far the water moved the picture there.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "render/QN_WaterRingLight.h"
#include "render/RenderDevice.h"
#include "render/ScreenLayout.h"

namespace {

constexpr UINT kWidth = 128;
constexpr UINT kHeight = 96;
// Blue marks what the water did not cover: the ramp has none.
constexpr D3DCOLOR kClear = 0xFFFF00FFu;
constexpr D3DCOLOR kRed = 0xFFFF0000u;
constexpr int kGreenBase = 40;

D3DCOLOR RampTexel(UINT x, UINT y) {
  return 0xFF000000u | ((2 * x) << 16) | ((2 * y + kGreenBase) << 8);
}

// The picture texel (column, row) that a pixel shows.
struct Texel {
  float column, row;
};

Texel Shown(const Pixels& pixels, UINT x, UINT y) {
  const std::uint32_t c = pixels.At(x, y);
  return {static_cast<float>((c >> 16) & 0xFF) / 2, static_cast<float>(static_cast<int>((c >> 8) & 0xFF) - kGreenBase) / 2};
}

// How far the picture under (x, y) moved between two frames, in texels.
float Moved(const Pixels& a, const Pixels& b, UINT x, UINT y) {
  const Texel p = Shown(a, x, y), q = Shown(b, x, y);
  return std::max(std::abs(p.column - q.column), std::abs(p.row - q.row));
}

// The farthest pixel from (cx, cy) at which the picture moved by more than a
// texel, and how many did.
struct Bend {
  double radius = 0;
  int pixels = 0;
};

Bend BendAround(const Pixels& flat, const Pixels& rippled, double cx, double cy) {
  Bend bend;
  for (UINT y = 0; y < kHeight; ++y) {
    for (UINT x = 0; x < kWidth; ++x) {
      if (Moved(flat, rippled, x, y) <= 1.0f) continue;
      ++bend.pixels;
      bend.radius = std::max(bend.radius, std::hypot(x - cx, y - cy));
    }
  }
  return bend;
}

void StrongRipples(QN_WaterRingLight& light) {
  light.dropRate.SetValue(0, nullptr);  // only the drops that a test makes
  light.specular.SetValue(0, nullptr);  // no glints: the ramp's colours stay exact
  light.dropStrength.SetValue(100, nullptr);
  light.refraction.SetValue(100, nullptr);
}

// A level surface, its vertices written.
void Calm(QN_WaterRingLight& light) {
  light.Simulation().Field().Calm();
  light.Simulation().UpdateVertices(light.EyePoint());
}

class WaterRings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    pictures_.Add(L"ramp", MakeTexture(kWidth, kHeight, RampTexel), kWidth, kHeight);
    light_.picture.AssignKey(ResourceKey{L"ramp", 0});
    StrongRipples(light_);
    light_.CreateDeviceObjects();
    light_.Resize(kWidth, kHeight);
    light_.SetPicturePosition(kPictureFit);
    light_.ResetDeviceObjects();
    Calm(light_);
  }

  Pixels Draw() {
    return DrawnFrame(kClear, [&] {
      light_.DrawBackground(false);
      light_.DrawOverlay();
    });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) light_.FrameMove(t_ += 0.04f);
  }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
  QN_WaterRingLight light_;
  float t_ = 0;
};

TEST_F(WaterRings, LevelWaterShowsThePictureWhereItLies) {
  light_.refraction.SetValue(20, nullptr);  // the stock water: 1 % smaller
  light_.ApplySimulationSettings();
  Calm(light_);
  const Pixels pixels = Draw();
  EXPECT_EQ(pixels.CountRgb(kClear & 0xFFFFFF, 0, 0, kWidth, kHeight), 0u) << "the water left a hole";
  float worst = 0;
  for (UINT y = 0; y < kHeight; ++y) {
    for (UINT x = 0; x < kWidth; ++x) {
      ASSERT_EQ(pixels.At(x, y) & 0xFF, 0u) << x << ", " << y;
      const Texel t = Shown(pixels, x, y);
      worst = std::max({worst, std::abs(t.column - static_cast<float>(x)), std::abs(t.row - static_cast<float>(y))});
    }
  }
  EXPECT_LE(worst, 2.0f);
}

TEST_F(WaterRings, ADropBendsThePictureAroundItAndItsRingsSpread) {
  const Pixels flat = Draw();
  light_.Simulation().Field().AddDropAt(64, 48);
  Frames(2);
  const Bend early = BendAround(flat, Draw(), 64, 48);
  Frames(8);
  const Bend later = BendAround(flat, Draw(), 64, 48);

  EXPECT_GT(early.pixels, 20);
  EXPECT_LT(early.radius, 8.0) << "far from the drop the picture has not moved yet";
  EXPECT_GT(later.radius, early.radius + 5);
  EXPECT_GT(later.pixels, early.pixels);
}

TEST_F(WaterRings, RipplesCatchTheLight) {
  pictures_.AddSolid(L"grey", 0xFF606060u, kWidth, kHeight);
  light_.picture.SetKey(ResourceKey{L"grey", 0}, nullptr);
  light_.specular.SetValue(100, nullptr);
  light_.shininess.SetValue(10, nullptr);
  light_.ApplyWaterMaterial();
  const Pixels flat = Draw();
  light_.Simulation().Field().AddDropAt(64, 48);
  Frames(3);
  const Pixels rippled = Draw();
  int brighter = 0;
  for (UINT y = 0; y < kHeight; ++y)
    for (UINT x = 0; x < kWidth; ++x) brighter += (rippled.At(x, y) & 0xFF) > (flat.At(x, y) & 0xFF) + 8 ? 1 : 0;
  EXPECT_GT(brighter, 10);
  EXPECT_NEAR(static_cast<int>(rippled.At(2, 2) & 0xFF), static_cast<int>(flat.At(2, 2) & 0xFF), 2)
      << "far away the water is still";
}

// The water fits the output like the plain picture: a wider output leaves
// bars beside it.
TEST_F(WaterRings, WiderOutputKeepsThePicturesShape) {
  light_.LostDeviceObjects();
  ASSERT_EQ(device_.Reset(2 * kWidth, kHeight), D3D_OK);
  light_.ResetDeviceObjects();
  light_.Resize(2 * kWidth, kHeight);
  Calm(light_);
  EXPECT_FLOAT_EQ(light_.WaterProjection()._11, 1.0f / 40);  // half width 2 x 4 / 3 x 15
  EXPECT_FLOAT_EQ(light_.WaterProjection()._22, 1.0f / 15);

  const Pixels pixels = Draw();
  EXPECT_EQ(pixels.CountRgb(0, 0, 0, 60, kHeight), 60u * kHeight) << "the left bar";
  const Texel middle = Shown(pixels, kWidth, kHeight / 2);
  EXPECT_NEAR(middle.column, kWidth / 2, 2);
  EXPECT_NEAR(middle.row, kHeight / 2, 2);
  const Texel left = Shown(pixels, kWidth / 2 + 2, kHeight / 2);
  EXPECT_NEAR(left.column, 2, 2);

  // A zero-sized output keeps the last projection.
  light_.Resize(0, 0);
  EXPECT_FLOAT_EQ(light_.WaterProjection()._11, 1.0f / 40);
}

TEST_F(WaterRings, DeviceLossReleasesTheMeshAndResetMakesItAgain) {
  const Pixels before = Draw();
  light_.LostDeviceObjects();
  EXPECT_FALSE(light_.Simulation().HasBuffers());
  // Between loss and reset the water moves on but draws nothing.
  Frames(2);
  EXPECT_EQ(Draw().CountRgb(kClear & 0xFFFFFF, 0, 0, kWidth, kHeight), std::size_t{kWidth} * kHeight);
  ASSERT_EQ(device_.Reset(), D3D_OK) << "a default-pool buffer survived the loss";
  const int drops = light_.Simulation().Field().DropCount();

  light_.ResetDeviceObjects();
  EXPECT_TRUE(light_.Simulation().HasBuffers());
  EXPECT_EQ(light_.Simulation().Field().DropCount(), drops) << "the water goes on where it was";
  Calm(light_);
  const Pixels after = Draw();
  EXPECT_EQ(after.argb, before.argb);
  light_.Simulation().Field().AddDropAt(64, 48);
  Frames(2);
  EXPECT_GT(BendAround(after, Draw(), 64, 48).pixels, 20);
}

// Without render targets the slide drew the scene straight onto the target;
// the overlay then leaves it there rather than clearing it away.
TEST_F(WaterRings, WholeSceneWithoutRenderTargetsKeepsTheSceneAsDrawn) {
  light_.mode.SetValue(QN_WaterRingLight::kWholeScene, nullptr);
  light_.TargetPair().Invalidate();
  const Pixels pixels = DrawnFrame(kClear, [&] {
    light_.BeginRenderToTexture();
    light_.DrawBackground(false);
    light_.DrawOverlay();
  });
  for (const auto& [x, y] : {std::pair<UINT, UINT>{10, 20}, std::pair<UINT, UINT>{100, 70}}) {
    EXPECT_NEAR(Shown(pixels, x, y).column, x, 1);
    EXPECT_NEAR(Shown(pixels, x, y).row, y, 1);
  }
}

TEST_F(WaterRings, GridFollowsThePictureAndTheSettingsAtTheNextReset) {
  EXPECT_EQ(light_.Simulation().Field().Columns(), 128);
  EXPECT_EQ(light_.Simulation().Field().Rows(), 96);
  EXPECT_FLOAT_EQ(light_.Simulation().Field().Width(), 40.0f);
  light_.density.SetValue(100, nullptr);
  light_.rowsFactor.SetValue(100, nullptr);
  EXPECT_EQ(light_.Simulation().Field().Columns(), 128);
  light_.ResetRipples();
  EXPECT_EQ(light_.Simulation().Field().Columns(), 170);
  EXPECT_EQ(light_.Simulation().Field().Rows(), 384);
  EXPECT_TRUE(light_.Simulation().HasBuffers());

  pictures_.AddSolid(L"strip", 0xFF808080u, 512, 8);
  light_.picture.SetKey(ResourceKey{L"strip", 0}, nullptr);
  light_.density.SetValue(0, nullptr);
  light_.rowsFactor.SetValue(0, nullptr);
  light_.ResetRipples();
  EXPECT_EQ(light_.Simulation().Field().Rows(), 4);
  EXPECT_FLOAT_EQ(light_.Simulation().Field().Width(), 1920.0f);
  Frames(3);
  Draw();  // a grid this flat still draws
}

TEST_F(WaterRings, WaterCameraSitsAboveTheSurfaceWithRowZeroAtTheTop) {
  const WaterPoint eye = light_.EyePoint();
  EXPECT_EQ(eye.x, 0.0f);
  EXPECT_EQ(eye.y, 120.0f);
  EXPECT_EQ(eye.z, 0.0f);
  // Water row 0 (z = -15) is at the top of the view.
  D3DXVECTOR3 top(0, 0, -15), seen;
  D3DXVec3TransformCoord(&seen, &top, &light_.WaterView());
  EXPECT_NEAR(seen.y, 15, 1e-4);
}

struct DropRateCase {
  unsigned int perMinute;
  int drops;  // in 10 s of frames 0.3 s apart
};

TEST_F(WaterRings, DropsFallAtTheSetRate) {
  const DropRateCase cases[] = {{30, 4}, {60, 8}, {0, 0}};
  for (const DropRateCase& c : cases) {
    SCOPED_TRACE(c.perMinute);
    light_.dropRate.SetValue(c.perMinute, nullptr);
    light_.ResetRipples();
    const int start = light_.Simulation().Field().DropCount();
    for (int i = 0; i <= 33; ++i) light_.FrameMove(0.3f * static_cast<float>(i));
    EXPECT_EQ(light_.Simulation().Field().DropCount() - start, c.drops);
  }
}

TEST_F(WaterRings, AClockThatStartsAgainRestartsTheInterval) {
  light_.dropRate.SetValue(30, nullptr);
  light_.FrameMove(0);
  light_.FrameMove(8.5f);
  EXPECT_EQ(light_.LastDrop(), 8.5f);
  light_.FrameMove(1.0f);
  EXPECT_EQ(light_.LastDrop(), 1.0f);
  const int drops = light_.Simulation().Field().DropCount();
  light_.FrameMove(2.9f);
  EXPECT_EQ(light_.Simulation().Field().DropCount(), drops);
  light_.FrameMove(3.1f);
  EXPECT_EQ(light_.Simulation().Field().DropCount(), drops + 1);
}

TEST_F(WaterRings, OnlyTheWholeSceneModeNeedsTheSceneTexture) {
  EXPECT_FALSE(light_.NeedsSceneTexture());
  light_.mode.SetValue(QN_WaterRingLight::kWholeScene, nullptr);
  EXPECT_TRUE(light_.NeedsSceneTexture());
}

TEST_F(WaterRings, FactoryMakesAReadyLight) {
  const std::unique_ptr<QN_2D_Light> made = CreateWaterRingLight(L"anything");
  auto* water = dynamic_cast<QN_WaterRingLight*>(made.get());
  ASSERT_NE(water, nullptr);
  EXPECT_TRUE(water->Simulation().HasBuffers());
  EXPECT_EQ(water->EyePoint().y, 120.0f);
}

// --- in a slide -----------------------------------------------------------------------

class WaterRingsSlide : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    pictures_.Add(L"ramp", MakeTexture(kWidth, kHeight, RampTexel), kWidth, kHeight);
    slide_ = MakeSlide(L"ramp", 1, 10, 1);
    auto water = std::make_unique<QN_WaterRingLight>();
    water->picture.AssignKey(ResourceKey{L"ramp", 0});
    StrongRipples(*water);
    water->mode.SetValue(GetParam(), nullptr);
    light_ = water.get();
    slide_->light = SharedRef<QN_2D_Light>(std::move(water));
    auto patch = MakeSceneCtrl(L"patch", kRed);
    SetPatch(*patch, 0.25f, 0.25f, 0.75f, 0.75f);
    AddObject(*slide_, std::move(patch));
    slide_->Rebuild();
    slide_->ResizeLight(kWidth, kHeight);
    slide_->ResetObjects();
    light_->SetPicturePosition(kPictureFit);
    Calm(*light_);
  }

  Pixels Draw() {
    return DrawnFrame(kClear, [&] {
      slide_->Render(false);
      slide_->DrawOverlay();
    });
  }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
  SharedRef<QN_SlideContainer> slide_;
  QN_WaterRingLight* light_ = nullptr;
};

// The red object rather than the ramp (whose red stays below 200 here),
// also where filtering blends its edge a little.
bool Reddish(const Pixels& pixels, UINT x, UINT y) {
  const std::uint32_t c = pixels.At(x, y);
  return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 80;
}

// Where the object's left edge lies on row y: its first reddish pixel.
int LeftEdgeOnRow(const Pixels& pixels, UINT y) {
  for (UINT x = 0; x < kWidth; ++x)
    if (Reddish(pixels, x, y)) return static_cast<int>(x);
  return -1;
}

TEST_P(WaterRingsSlide, TheWholeSceneModeBendsTheObjectsWithThePicture) {
  const bool wholeScene = GetParam() == QN_WaterRingLight::kWholeScene;
  EXPECT_EQ(light_->NeedsSceneTexture(), wholeScene);
  const Pixels flat = Draw();
  EXPECT_EQ(flat.RgbAt(64, 48), kRed & 0xFFFFFF);
  EXPECT_NEAR(Shown(flat, 8, 8).column, 8, 2) << "the picture around the object";
  for (UINT y = 28; y < 68; y += 8) EXPECT_NEAR(LeftEdgeOnRow(flat, y), 32, 2) << "the object where it was drawn";

  light_->Simulation().Field().AddDropAt(32, 48);
  for (int i = 1; i <= 3; ++i) slide_->FrameMove(0.04f * static_cast<float>(i));
  const Pixels rippled = Draw();
  int bentRows = 0;
  for (UINT y = 24; y < 72; ++y) bentRows += LeftEdgeOnRow(flat, y) != LeftEdgeOnRow(rippled, y) ? 1 : 0;
  if (wholeScene) {
    EXPECT_GE(bentRows, 4) << "the object's edge bends with the water";
  } else {
    EXPECT_EQ(bentRows, 0) << "the object lies on the water, unbent";
    EXPECT_GT(BendAround(flat, rippled, 32, 48).pixels, 20) << "while the picture bends";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, WaterRingsSlide,
                         ::testing::Values(QN_WaterRingLight::kPictureOnly, QN_WaterRingLight::kWholeScene));

}  // namespace
