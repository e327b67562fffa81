// The scene clock after days of running: the players and the editor hand the
// time on in double precision, so a clock that starts at 2^24 s (194 days)
// moves every object, every light's camera and the slide show's fades in the
// same per-frame steps as a clock that starts at 0. (In single precision
// 2^24 + 1/60 is 2^24 again: every object would stand still, then jump.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "EveryClassDeviceTest.h"
#include "EveryClassScene.h"
#include "TestDevice.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_FX_Constructor.h"
#include "objects/QN_ViewObjCtrl.h"
#include "render/CoreConnection.h"
#include "render/QN_SlideShow_Light.h"
#include "render/ScreenLayout.h"

namespace {

constexpr double kDays = 16777216.0;  // 2^24 s
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 40;

// Every clock of the shown slide that the frame moved: the light's camera,
// then each object's own clock.
std::vector<double> ClockReadings(const QN_SlideShow_Light& show) {
  std::vector<double> readings;
  const auto& slide = show.Current();
  if (!slide) return readings;
  if (slide->light) readings.push_back(slide->light->camera.speed.ClockTime());
  for (const auto& object : slide->objects) {
    if (!object) continue;
    if (const auto* sprite = dynamic_cast<const QN_ViewObjCtrl*>(object->Owner()))
      readings.push_back(sprite->objectTime);
    else if (const auto* fx = dynamic_cast<const QN_FX_Constructor*>(object->Owner()))
      readings.push_back(fx->speed.ClockTime());
  }
  return readings;
}

// The step of every clock in every frame after the first (the first frame of
// a clock measures from its own start, which differs).
std::vector<std::vector<double>> StepsFrom(double start, int lightKind) {
  QN_SlideShow_Light show;
  std::srand(5);
  FillWithEveryClass(show, lightKind, false);
  std::vector<std::vector<double>> steps;
  std::vector<double> last;
  for (int i = 0; i < kFrames; ++i) {
    show.FrameMove(start + i * kFrame);
    const std::vector<double> now = ClockReadings(show);
    if (i > 0) {
      std::vector<double> step(now.size());
      for (std::size_t k = 0; k < now.size(); ++k) step[k] = now[k] - last[k];
      steps.push_back(step);
    }
    last = now;
  }
  return steps;
}

class SceneClock : public EveryClassDeviceTest<int, 160, 120> {};

TEST_P(SceneClock, AfterDaysEveryClockStepsAsOnTheFirstDay) {
  const auto fresh = StepsFrom(0.0, GetParam());
  const auto late = StepsFrom(kDays, GetParam());
  ASSERT_EQ(fresh.size(), late.size());
  ASSERT_FALSE(fresh.empty());
  ASSERT_GT(fresh.front().size(), 10u) << "the light and the objects have clocks";
  std::size_t moving = 0;
  for (std::size_t frame = 0; frame < fresh.size(); ++frame) {
    ASSERT_EQ(fresh[frame].size(), late[frame].size());
    for (std::size_t k = 0; k < fresh[frame].size(); ++k) {
      SCOPED_TRACE(testing::Message() << "frame " << frame + 1 << ", clock " << k);
      EXPECT_NEAR(late[frame][k], fresh[frame][k], 1e-5);
      moving += fresh[frame][k] > 0;
    }
  }
  EXPECT_GT(moving, 0u) << "some clocks run";
}

INSTANTIATE_TEST_SUITE_P(EveryLight, SceneClock, ::testing::ValuesIn(kEveryLightKind),
                         [](const auto& info) { return std::string(LightKindName(info.param)); });

// Two slides of one second each with one-second fades: the fade level of
// every frame is the same whether the show started at 0 or after days.
std::vector<float> FadeLevelsFrom(double start) {
  QN_SlideShow_Light show;
  for (int i = 0; i < 2; ++i) {
    SharedRef<QN_SlideContainer> slide(std::make_unique<QN_SlideContainer>());
    slide->fadeIn.StoreQuietly(1);
    slide->show.StoreQuietly(1);
    slide->fadeOut.StoreQuietly(1);
    slide->light = SharedRef<QN_2D_Light>(MakeLightOfKind(0));
    show.slides.push_back(slide);
  }
  show.RebuildSlides();
  std::vector<float> levels;
  for (int i = 0; i < 5 * 60; ++i) {
    show.FrameMove(start + i * kFrame);
    levels.push_back(show.FadeAlpha());
  }
  return levels;
}

TEST(SlideShowClock, FadesAfterDaysAreTheFadesOfTheFirstDay) {
  TestDevice device(64, 48);
  ASSERT_TRUE(device.Ok());
  const auto fresh = FadeLevelsFrom(0.0);
  const auto late = FadeLevelsFrom(kDays);
  ASSERT_EQ(fresh.size(), late.size());
  for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_NEAR(late[i], fresh[i], 1e-4) << "frame " << i;
  ScreenLayout::Instance().ReleaseDeviceObjects();
}

}  // namespace
