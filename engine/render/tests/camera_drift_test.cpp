// The drifting camera moves the picture on a real device by the amount that
// its zoom, its speed and its segment predict.
#include <cmath>
#include <cstdint>
#include <numbers>

#include <gtest/gtest.h>

#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "render/QN_SlideShow_Light.h"
#include "render/RenderDevice.h"
#include "render/ScreenLayout.h"

namespace {

constexpr UINT kWidth = 64;
constexpr UINT kHeight = 48;
constexpr int kRedPerColumn = 4;
constexpr float kFrameStep = 0.2f;  // the longest step the camera clock takes

// Red = 4 x column: a read-back pixel tells which picture column it shows.
ComRef<IDirect3DTexture9> ColumnRamp() {
  return MakeTexture(kWidth, kHeight, [](UINT x, UINT) { return 0xFF000000u | ((x * kRedPerColumn) << 16); });
}

class CameraDrift : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    pictures_.Add(L"ramp", ColumnRamp(), kWidth, kHeight);
    show_.slides.push_back(MakeSlide(L"ramp", 1, 100, 1));
    show_.RebuildSlides();
    camera().enable.SetValue(1, nullptr);
    camera().zoom.SetValue(200, nullptr);  // 2.0
    camera().speed.SetValue(50, nullptr);  // real time
  }

  QNM_Camera& camera() { return show_.slides[0]->light->camera; }

  void Frame() {
    show_.FrameMove(t_);
    t_ += kFrameStep;
    device_->BeginScene();
    show_.Render();
    device_->EndScene();
  }

  // The picture column shown at the centre of screen column x: with linear
  // filtering the red ramp is continuous between texel centres.
  float ColumnAt(UINT x) {
    const Pixels pixels = ReadRenderTarget();
    const float red = static_cast<float>((pixels.At(x, kHeight / 2) >> 16) & 0xFF);
    return red / kRedPerColumn + 0.5f;
  }

  // With zoom z and offset x the layout's camera maps picture column p to
  // screen (p + (x + 1) o) z, o = (1 - z) / 2 x width / z: x = -1 keeps the left
  // edge, x = 1 the right edge.
  static float PredictedColumn(float screenX, float zoom, float offset) {
    const float o = (1 - zoom) / 2 * kWidth / zoom;
    return screenX / zoom - (offset + 1) * o;
  }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
  QN_SlideShow_Light show_;
  float t_ = 10.0f;
};

TEST_F(CameraDrift, PictureMovesAlongTheEasedSegment) {
  Frame();  // the slide starts and its camera picks a first segment
  const float c0 = camera().speed.ClockTime();
  // A known segment: from the left edge to the right edge in 10 clock seconds.
  camera().x0 = -1;
  camera().x1 = 1;
  camera().y0 = camera().y1 = 0;
  camera().t0 = c0;
  camera().t1 = c0 + 10;

  const UINT screenX = 20;
  for (int frame = 1; frame <= 50; ++frame) {
    Frame();
    const float elapsed = static_cast<float>(frame) * kFrameStep;
    const float s = (1 - std::cos(std::numbers::pi_v<float> * elapsed / 10)) / 2;
    const float offset = -1 + 2 * s;
    if (frame % 10 != 0) continue;
    SCOPED_TRACE(frame);
    EXPECT_NEAR(camera().OffsetX(), offset, 1e-3);
    EXPECT_FLOAT_EQ(camera().Zoom(), 2.0f);
    // Screen pixel centres lie on whole coordinates in Direct3D 9.
    EXPECT_NEAR(ColumnAt(screenX), PredictedColumn(static_cast<float>(screenX), 2.0f, offset), 1.0f);
  }
  // At the segment's end the picture has moved by half its width at zoom 2.
  EXPECT_NEAR(ColumnAt(screenX) - PredictedColumn(static_cast<float>(screenX), 2.0f, -1.0f), kWidth / 2.0f, 1.0f);
}

TEST_F(CameraDrift, DisabledCameraShowsThePictureStill) {
  camera().enable.SetValue(0, nullptr);
  for (int frame = 0; frame < 30; ++frame) {
    Frame();
    ASSERT_NEAR(ColumnAt(20), 20.0f, 1.0f);
  }
  EXPECT_FLOAT_EQ(camera().Zoom(), 1.0f);
}

TEST_F(CameraDrift, SpeedZeroKeepsTheFirstPosition) {
  camera().speed.SetValue(0, nullptr);
  Frame();
  const float first = ColumnAt(20);
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_FLOAT_EQ(camera().speed.ClockTime(), 0.0f);
  EXPECT_NEAR(ColumnAt(20), first, 0.01f);
  EXPECT_FLOAT_EQ(camera().Zoom(), 2.0f);
}

TEST_F(CameraDrift, HoldSegmentKeepsTheOffsets) {
  Frame();
  const float c0 = camera().speed.ClockTime();
  camera().x0 = camera().x1 = 0.5f;
  camera().y0 = camera().y1 = -0.25f;
  camera().t0 = c0;
  camera().t1 = c0 + QNM_Camera::kHoldTime;
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(camera().OffsetX(), 0.5f);
  EXPECT_FLOAT_EQ(camera().OffsetY(), -0.25f);
}

TEST_F(CameraDrift, SegmentsAreHoldsOrMovesWithinTheirRanges) {
  QNM_Camera probe;
  for (int i = 0; i < 200; ++i) {
    const float x1 = probe.x1, y1 = probe.y1;
    probe.PickTarget(static_cast<float>(i));
    ASSERT_EQ(probe.x0, x1);
    ASSERT_EQ(probe.y0, y1);
    const float length = probe.t1 - probe.t0;
    if (length == QNM_Camera::kHoldTime) {
      ASSERT_EQ(probe.x1, x1);
      ASSERT_EQ(probe.y1, y1);
    } else {
      ASSERT_GE(length, QNM_Camera::kMinMoveTime);
      ASSERT_LE(length, QNM_Camera::kMaxMoveTime);
      ASSERT_GE(probe.x1, -1.0f);
      ASSERT_LE(probe.x1, 1.0f);
    }
  }
}

TEST_F(CameraDrift, StartingTheDriftClearsTheSegment) {
  QNM_Camera probe;
  probe.x1 = 0.7f;
  probe.t1 = 9;
  EXPECT_FALSE(probe.StartDrift());
  EXPECT_EQ(probe.mode.Value(), 1);
  EXPECT_EQ(probe.x1, 0.0f);
  EXPECT_EQ(probe.t1, 0.0f);
  EXPECT_TRUE(probe.StartDrift());
}

}  // namespace
