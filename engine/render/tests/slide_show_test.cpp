// The slide show on a real device: fade levels read back from the back buffer,
// the order and timing of slide switches, and when sounds are switched on.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "render/FrameStages.h"
#include "render/QN_SlideShow_Light.h"
#include "render/RenderDevice.h"

namespace {

constexpr UINT kWidth = 64;
constexpr UINT kHeight = 48;
constexpr D3DCOLOR kWhite = 0xFFFFFFFFu;
constexpr D3DCOLOR kGreen = 0xFF00FF00u;

class SlideShow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    SceneLog().clear();
    pictures_.AddSolid(L"white", kWhite, kWidth, kHeight);
    pictures_.AddSolid(L"green", kGreen, kWidth, kHeight);
  }

  // One frame at time t; the colour of the centre pixel.
  std::uint32_t FrameAt(QN_SlideShow_Light& show, float t) {
    show.FrameMove(t);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF00FFu, 1.0f, 0);
    device_->BeginScene();
    show.Render();
    device_->EndScene();
    return ReadRenderTarget().RgbAt(kWidth / 2, kHeight / 2);
  }

  // What a channel of full value becomes under the fade quad of this alpha.
  static int Faded(float alpha) {
    const int a = static_cast<int>(alpha * 255);
    return 255 - a;
  }

  static int Red(std::uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
  static int Green(std::uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
  static int Blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
};

int CurrentIndex(const QN_SlideShow_Light& show) {
  for (std::size_t i = 0; i < show.slides.size(); ++i)
    if (show.slides[i].get() == show.Current().get()) return static_cast<int>(i);
  return -1;
}

TEST_F(SlideShow, ReadBackColourFollowsTheFadesThatTheDurationsPredict) {
  QN_SlideShow_Light show;
  show.slides.push_back(MakeSlide(L"white", 2, 3, 2));
  show.slides.push_back(MakeSlide(L"green", 4, 10, 1));
  show.RebuildSlides();

  struct Expectation {
    float t;
    int slide;
    float alpha;
  };
  // The first slide starts at 98 (its fade-in counts as over): fade-out from
  // 103, switch after 105; the second fades in over 4 s from the switch.
  const Expectation timeline[] = {
      {100.0f, 0, 0.0f}, {102.0f, 0, 0.0f},   {103.0f, 0, 0.0f}, {104.0f, 0, 0.5f}, {104.5f, 0, 0.75f},
      {105.0f, 0, 1.0f}, {105.5f, 1, 1.0f},   {106.5f, 1, 0.75f}, {107.5f, 1, 0.5f}, {109.5f, 1, 0.0f},
      {115.0f, 1, 0.0f},
  };
  for (const Expectation& step : timeline) {
    SCOPED_TRACE(step.t);
    const std::uint32_t rgb = FrameAt(show, step.t);
    EXPECT_EQ(CurrentIndex(show), step.slide);
    EXPECT_FLOAT_EQ(show.FadeAlpha(), step.alpha);
    const int level = Faded(step.alpha);
    if (step.slide == 0) {
      EXPECT_NEAR(Red(rgb), level, 1);
      EXPECT_NEAR(Green(rgb), level, 1);
      EXPECT_NEAR(Blue(rgb), level, 1);
    } else {
      EXPECT_EQ(Red(rgb), 0);
      EXPECT_NEAR(Green(rgb), level, 1);
      EXPECT_EQ(Blue(rgb), 0);
    }
  }
}

TEST_F(SlideShow, ThreeSlidesSwitchAfterTheirTotalsInCyclicOrder) {
  QN_SlideShow_Light show;
  for (int i = 0; i < 3; ++i) show.slides.push_back(MakeSlide(L"white", 1, 10, 1));
  show.RebuildSlides();

  std::vector<int> order;
  std::vector<float> switchTimes;
  for (int step = 0; step <= 200; ++step) {
    const float t = static_cast<float>(step) * 0.25f;
    show.FrameMove(t);
    const int index = CurrentIndex(show);
    if (order.empty() || order.back() != index) {
      order.push_back(index);
      switchTimes.push_back(t);
    }
  }
  // Slide 0 was fully visible from the first frame, so it ends 11 s later;
  // every later slide shows for more than 12 s.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_EQ(switchTimes, (std::vector<float>{0.0f, 11.25f, 23.5f, 35.75f, 48.0f}));
}

TEST_F(SlideShow, AtExactlyTheTotalTheOldSlideIsStillCurrentAndBlack) {
  QN_SlideShow_Light show;
  show.slides.push_back(MakeSlide(L"white", 1, 10, 1));
  show.slides.push_back(MakeSlide(L"green", 1, 10, 1));
  show.RebuildSlides();

  FrameAt(show, 0.0f);  // starts at -1
  const std::uint32_t rgb = FrameAt(show, 11.0f);
  EXPECT_EQ(CurrentIndex(show), 0);
  EXPECT_FLOAT_EQ(show.FadeAlpha(), 1.0f);
  EXPECT_EQ(rgb, 0u);
  FrameAt(show, 11.001f);
  EXPECT_EQ(CurrentIndex(show), 1);
}

TEST_F(SlideShow, OneSlideNeverSwitchesAndStaysTransparent) {
  QN_SlideShow_Light show;
  show.slides.push_back(MakeSlide(L"white", 1, 1, 1));
  show.RebuildSlides();

  for (float t = 5.0f; t < 60.0f; t += 0.7f) {
    const std::uint32_t rgb = FrameAt(show, t);
    ASSERT_EQ(CurrentIndex(show), 0);
    ASSERT_EQ(show.FadeAlpha(), 0.0f);
    ASSERT_EQ(rgb, 0xFFFFFFu) << t;
  }
}

TEST_F(SlideShow, HalfAlphaWritesTheAlphaByte127) {
  QN_SlideShow_Light show;
  show.slides.push_back(MakeSlide(L"white", 2, 10, 2));
  show.slides.push_back(MakeSlide(L"white", 2, 10, 2));
  show.RebuildSlides();
  FrameAt(show, 0.0f);
  const std::uint32_t rgb = FrameAt(show, 11.0f);  // 1 s into the 2 s fade-out
  ASSERT_FLOAT_EQ(show.FadeAlpha(), 0.5f);

  ASSERT_NE(show.FadeQuad(), nullptr);
  QN_SimpleMesh<DX_V::RHWPC> quad(*show.FadeQuad());
  const DX_V::RHWPC* v = quad.LockVertices(D3DLOCK_READONLY);
  ASSERT_NE(v, nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].diffuse >> 24, 127u);
    EXPECT_EQ(v[i].diffuse & 0xFFFFFFu, 0u);
  }
  quad.UnlockVertices();
  EXPECT_NEAR(Red(rgb), 128, 1);
}

TEST_F(SlideShow, FadeQuadCoversTheWholeBackBuffer) {
  QN_SlideShow_Light show;
  show.slides.push_back(MakeSlide(L"white", 1, 10, 1));
  show.slides.push_back(MakeSlide(L"white", 1, 10, 1));
  show.RebuildSlides();
  FrameAt(show, 0.0f);
  FrameAt(show, 11.0f);  // black
  const Pixels pixels = ReadRenderTarget();
  EXPECT_EQ(pixels.CountRgb(0x000000u, 0, 0, kWidth, kHeight), std::size_t{kWidth} * kHeight);
}

// The parts of the frames drawn while it is installed.
class StageRecorder : public FrameStageProbe {
 public:
  StageRecorder() { InstallFrameStageProbe(this); }
  ~StageRecorder() override { InstallFrameStageProbe(nullptr); }
  StageRecorder(const StageRecorder&) = delete;
  StageRecorder& operator=(const StageRecorder&) = delete;

  void Enter(std::wstring_view part, std::wstring_view) override { parts.emplace_back(part); }
  void Leave() override {}
  bool Saw(std::wstring_view part) const {
    for (const auto& seen : parts)
      if (seen == part) return true;
    return false;
  }

  std::vector<std::wstring> parts;
};

// Under a fade of full alpha nothing of the slide can be seen: only the fade
// is drawn, and the frame is as black as with the slide under it. Below full
// alpha the slide is drawn under the fade; at zero alpha there is no fade pass.
TEST_F(SlideShow, TheSlideIsDrawnOnlyWhereTheFadeLetsItShow) {
  QN_SlideShow_Light show;
  show.slides.push_back(MakeSlide(L"white", 1, 10, 1));
  show.slides.push_back(MakeSlide(L"green", 1, 10, 1));
  show.RebuildSlides();
  FrameAt(show, 0.0f);

  struct Case {
    float t, alpha;
    bool slideDrawn, fadeDrawn;
  };
  for (const Case c : {Case{5.0f, 0.0f, true, false}, Case{10.5f, 0.5f, true, true}, Case{11.0f, 1.0f, false, true}}) {
    SCOPED_TRACE(c.t);
    StageRecorder stages;
    FrameAt(show, c.t);
    ASSERT_FLOAT_EQ(show.FadeAlpha(), c.alpha);
    EXPECT_EQ(stages.Saw(L"background"), c.slideDrawn);
    EXPECT_EQ(stages.Saw(L"light overlay"), c.slideDrawn);
    EXPECT_EQ(stages.Saw(L"fade"), c.fadeDrawn);
  }
  EXPECT_EQ(ReadRenderTarget().CountRgb(0x000000u, 0, 0, kWidth, kHeight), std::size_t{kWidth} * kHeight);
}

TEST_F(SlideShow, SoundsPlayOnlyWhileTheirSlideIsCurrent) {
  QN_SlideShow_Light show;
  show.slides.push_back(MakeSlide(L"white", 1, 1, 1));
  show.slides.push_back(MakeSlide(L"white", 1, 1, 1));
  AddSound(*show.slides[0], MakeSceneCtrl(L"sound0"));
  AddSound(*show.slides[1], MakeSceneCtrl(L"sound1"));
  show.RebuildSlides();
  EXPECT_TRUE(CallsOf("SetActive").empty()) << "loading switched a sound on";

  show.FrameMove(0.0f);
  auto active = CallsOf("SetActive");
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0].object, L"sound0");
  EXPECT_TRUE(active[0].on);

  show.FrameMove(2.5f);  // more than 3 s since the start at -1
  active = CallsOf("SetActive");
  ASSERT_EQ(active.size(), 3u);
  EXPECT_EQ(active[1].object, L"sound0");
  EXPECT_FALSE(active[1].on);
  EXPECT_EQ(active[2].object, L"sound1");
  EXPECT_TRUE(active[2].on);

  // Sounds are updated with the slide but never drawn.
  SceneLog().clear();
  device_->BeginScene();
  show.Render();
  device_->EndScene();
  EXPECT_TRUE(CallsOf("Render").empty());
  show.FrameMove(2.6f);
  ASSERT_EQ(CallsOf("Update").size(), 1u);
  EXPECT_EQ(CallsOf("Update")[0].object, L"sound1");
}

TEST_F(SlideShow, SlideStartRestartsTheDrawnObjects) {
  QN_SlideShow_Light show;
  show.slides.push_back(MakeSlide(L"white", 1, 1, 1));
  AddObject(*show.slides[0], MakeSceneCtrl(L"a"));
  AddObject(*show.slides[0], MakeSceneCtrl(L"b"));
  show.RebuildSlides();
  EXPECT_TRUE(CallsOf("ResetAnimation").empty());
  show.FrameMove(1.0f);
  const auto resets = CallsOf("ResetAnimation");
  ASSERT_EQ(resets.size(), 2u);
  EXPECT_EQ(resets[0].object, L"a");
  EXPECT_EQ(resets[1].object, L"b");
}

TEST_F(SlideShow, NothingHappensWithoutSlides) {
  QN_SlideShow_Light show;
  show.FrameMove(1.0f);
  EXPECT_FALSE(show.Current());
  EXPECT_EQ(show.FadeQuad(), nullptr);
  device_->BeginScene();
  show.Render();
  device_->EndScene();
}

// The untextured picture quad: black over the whole output, so nothing of an
// earlier frame stays behind moving objects.
TEST_F(SlideShow, MissingPictureDrawsBlackOverTheOutput) {
  QN_SlideShow_Light show;
  show.slides.push_back(MakeSlide(L"nowhere", 1, 1, 1));
  show.RebuildSlides();
  EXPECT_EQ(FrameAt(show, 3.0f), 0x000000u);  // not the clear colour
  EXPECT_EQ(show.slides[0]->light->GetPictureWidth(), 0u);
}

}  // namespace
