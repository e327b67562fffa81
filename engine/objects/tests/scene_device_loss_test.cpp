// A lost device with a slide that holds one object of every scene class,
// under each light: everything that lives in the default pool (render
// targets, fonts, dynamic buffers) is released before the reset, so the reset
// succeeds while the slide lives, and made again after it, so the next frame
// is the frame that the same scene draws without a reset, pixel for pixel;
// also on a back buffer of a new size.
//
// The scene is built and driven twice with the same random sequence: once
// without a reset (the reference frame), once with one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "EveryClassDeviceTest.h"
#include "EveryClassScene.h"
#include "TestDevice.h"
#include "core/QN_DocResManager.h"
#include "render/CoreConnection.h"
#include "render/QN_SlideShow_Light.h"
#include "render/ScreenLayout.h"

namespace {

constexpr UINT kWidth = 160;
constexpr UINT kHeight = 120;
constexpr double kFrame = 1.0 / 30.0;
constexpr int kFramesBefore = 3;
constexpr int kFramesAfter = 2;

std::size_t DifferentPixels(const Pixels& a, const Pixels& b) {
  if (a.argb.size() != b.argb.size()) return a.argb.size() + b.argb.size();
  std::size_t different = 0;
  for (std::size_t i = 0; i < a.argb.size(); ++i) different += (a.argb[i] & 0xFFFFFF) != (b.argb[i] & 0xFFFFFF);
  return different;
}

class EveryClassDeviceLoss : public EveryClassDeviceTest<int, kWidth, kHeight> {
 protected:
  // The runs compare frames drawn later in one program: what the classes make
  // once per program, on the first scene it plays, is made before the first
  // test by a scene without a light, whichever light that test has (ctest
  // runs the lights in programs of their own).
  void SetUp() override {
    EveryClassDeviceTest::SetUp();
    static bool playedOnce = false;
    if (!playedOnce) Run(kEveryLightKind[0], [](QN_SlideShow_Light&) {});
    playedOnce = true;
  }

  Pixels Draw(QN_SlideShow_Light& show, int frame) {
    std::srand(100 + static_cast<unsigned>(frame));
    show.FrameMove(5.0 + frame * kFrame);
    return DrawnFrame(0xFFFF00FFu, [&] { show.Render(); });
  }

  // The last frame of a run of the scene; between the frames before and the
  // frames after, what happens in the middle.
  Pixels Run(const std::function<void(QN_SlideShow_Light&)>& middle) { return Run(GetParam(), middle); }
  Pixels Run(int lightKind, const std::function<void(QN_SlideShow_Light&)>& middle) {
    QN_SlideShow_Light show;
    std::srand(11);
    FillWithEveryClass(show, lightKind, false);
    Pixels last;
    for (int i = 0; i < kFramesBefore; ++i) last = Draw(show, i);
    middle(show);
    for (int i = kFramesBefore; i < kFramesBefore + kFramesAfter; ++i) last = Draw(show, i);
    return last;
  }

  HRESULT LoseAndReset(QN_SlideShow_Light& show, UINT width, UINT height) {
    show.OnLostDevice();
    const HRESULT result = device_.Reset(width, height);
    if (SUCCEEDED(result)) show.OnResetDevice();
    return result;
  }
};

TEST_P(EveryClassDeviceLoss, TwoRunsWithoutAResetDrawTheSameFrame) {
  const Pixels first = Run([](QN_SlideShow_Light&) {});
  const Pixels second = Run([](QN_SlideShow_Light&) {});
  EXPECT_EQ(DifferentPixels(first, second), 0u);
  EXPECT_LT(first.CountRgb(0xFF00FF, 0, 0, kWidth, kHeight), kWidth * kHeight) << "the scene drew nothing";
}

TEST_P(EveryClassDeviceLoss, FrameAfterAResetIsTheFrameWithoutIt) {
  const Pixels reference = Run([](QN_SlideShow_Light&) {});
  HRESULT reset = E_FAIL;
  const Pixels afterReset = Run([&](QN_SlideShow_Light& show) { reset = LoseAndReset(show, kWidth, kHeight); });
  ASSERT_EQ(reset, D3D_OK) << "a default-pool object outlived the lost-device notice";
  EXPECT_EQ(DifferentPixels(reference, afterReset), 0u);
}

TEST_P(EveryClassDeviceLoss, ResetToANewSizeDrawsWhatThatSizeDrawsWithoutIt) {
  constexpr UINT kNewWidth = 200, kNewHeight = 150;
  HRESULT reset = E_FAIL;
  const Pixels afterReset = Run([&](QN_SlideShow_Light& show) { reset = LoseAndReset(show, kNewWidth, kNewHeight); });
  ASSERT_EQ(reset, D3D_OK) << "a default-pool object outlived the lost-device notice";
  ASSERT_EQ(afterReset.width, kNewWidth);
  // The reference: the same run on a device of the new size from the start,
  // its frames before moved the same way (the back buffer size does not
  // enter the clocks). The document's effects outlive the show.
  manager_.OnDeviceLost();
  ASSERT_EQ(device_.Reset(kNewWidth, kNewHeight), D3D_OK);
  manager_.OnDeviceReset();
  const Pixels reference = Run([](QN_SlideShow_Light&) {});
  EXPECT_EQ(DifferentPixels(reference, afterReset), 0u);
  EXPECT_LT(afterReset.CountRgb(0xFF00FF, 0, 0, kNewWidth, kNewHeight), kNewWidth * kNewHeight);
}

INSTANTIATE_TEST_SUITE_P(EveryLight, EveryClassDeviceLoss, ::testing::ValuesIn(kEveryLightKind),
                         [](const auto& info) { return std::string(LightKindName(info.param)); });

}  // namespace
