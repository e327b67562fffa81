// The timing rules of the effect-drawn sprite objects, without a device: the
// explosion's cycle (delay, growth, hold, fade, pause) and its noise
// sequence, the text's fade in, hold and fade out, and the discharge's bolt,
// its rebuilds and its flicker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "SpriteTestSupport.h"
#include "core/RandomRange.h"
#include "objects/QN_DischargeFXConstructor.h"
#include "objects/QN_ExplosionConstructor.h"
#include "objects/QN_FXObj.h"
#include "objects/QN_GlowingObj.h"
#include "objects/QN_StaticTextConstructor.h"

namespace {

// Tests the sprite objects' timing with no device. ExplosionTimeline and TextTimeline are checked
// as pure functions of elapsed milliseconds. Runtime objects come from Realise, which takes
// ownership of what CreateRuntimeObject returns and casts it to the runtime class the test names,
// so that class must match what the constructor builds. RunClock steps those objects with Update
// at rising scene times, and the tests read the running state from the clone (Stat or Glow) and
// its particles. The discharge test shows the original constructor stays untouched.
template <class Runtime, class Object>
std::unique_ptr<Runtime> Realise(Object& object) {
  return std::unique_ptr<Runtime>(static_cast<Runtime*>(object.CreateRuntimeObject()));
}

// Scene time runs from `from` to `to` in steps of `step` seconds.
void RunClock(QN_ABObj& runtime, float from, float to, float step = 0.01f) {
  // The step count is rounded, so (0, 1.0) makes 100 updates ending at 1.0 and equal ends make
  // none. The first update is at from + step, so from itself is not repeated.
  const int steps = static_cast<int>((to - from) / step + 0.5f);
  for (int i = 1; i <= steps; ++i) runtime.Update(from + static_cast<float>(i) * step);
}

// --- explosion ----------------------------------------------------------------------

// Delay 200, stage one 500, stage two 1000, stage three 500, pause 800.
const ExplosionTimeline kCycle{200, 500, 1000, 500, 800};

TEST(ExplosionCycle, PhasesFollowTheFiveDurations) {
  // The cycle is visible from 200 (the end of the delay) to 2200 (200 + 500 + 1000 + 500). Over
  // stage one the scale rises from 0.25 to 1 and the flash falls from 2 to 0. At 450, halfway,
  // this gives 0.625 and 1; at 699 it gives 0.25 + 0.75 · 499/500 = 0.9985 and 2/500 = 0.004.
  struct Case {
    float elapsed;
    bool visible;
    float scale, fade, flash;
  };
  // While invisible the size factor and flash are not seen; only the visible
  // part of the cycle is checked for them.
  const Case cases[] = {
      {0, false, 0, 0, 0},          {199, false, 0, 0, 0},           {200, true, 0.25f, 0, 2},
      {450, true, 0.625f, 0, 1},    {699, true, 0.9985f, 0, 0.004f}, {700, true, 1, 0, 0},
      {1700, true, 1, 0, 0},        {1950, true, 1, 0.5f, 0},        {2200, true, 1, 1, 0},
      {2201, false, 0, 1.002f, 0},  {3000, false, 0, 2.6f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kCycle.IsVisible(c.elapsed), c.visible) << c.elapsed;
    // The fade starts when stage two ends at 1700 and is not capped at 1: 1950 gives 250/500 =
    // 0.5, and 3000 gives 1300/500 = 2.6.
    EXPECT_NEAR(kCycle.FadeFraction(c.elapsed), c.fade, 1e-4f) << c.elapsed;
    if (!c.visible) continue;
    EXPECT_NEAR(kCycle.GrowScale(c.elapsed), c.scale, 1e-4f) << c.elapsed;
    EXPECT_NEAR(kCycle.GrowFlash(c.elapsed), c.flash, 1e-3f) << c.elapsed;
  }
  // 3000 is the whole cycle including the 800 pause; IsOver is strict, so 3000 exactly is not
  // over.
  EXPECT_FALSE(kCycle.IsOver(3000));
  EXPECT_TRUE(kCycle.IsOver(3000.5f));
}

// Empty stages divide by nothing: full size as soon as the delay ends, and a
// fade that is over at once.
TEST(ExplosionCycle, EmptyStagesShowFullSizeAndFadeAtOnce) {
  // Stages one and three are empty. The delay ends at 100, where the object is already visible;
  // the fade ends at 100 + 0 + 300 = 400, so at 401 it is already 1.
  const ExplosionTimeline empty{100, 0, 300, 0, 0};
  for (float elapsed : {0.0f, 50.0f, 100.0f, 250.0f, 400.0f}) {
    EXPECT_TRUE(std::isfinite(empty.GrowPhase(elapsed)));
    EXPECT_FLOAT_EQ(empty.GrowScale(elapsed), 1.0f);
    EXPECT_FLOAT_EQ(empty.GrowFlash(elapsed), 0.0f);
  }
  EXPECT_TRUE(empty.IsVisible(100));
  EXPECT_FLOAT_EQ(empty.FadeFraction(401), 1.0f);
}

class ExplosionRun : public ::testing::Test {
 protected:
  void SetUp() override {
    explosion_.size.StoreQuietly(200);
    explosion_.delay.StoreQuietly(200);
    explosion_.stageOne.StoreQuietly(500);
    explosion_.stageTwo.StoreQuietly(1000);
    explosion_.stageThree.StoreQuietly(500);
    explosion_.pause.StoreQuietly(800);
    runtime_ = Realise<QN_FXObj>(explosion_);
  }

  // The explosion is one square quad: the loop also checks that halfHeight equals halfWidth.
  float HalfSize() const { return runtime_->Particles().at(0)->halfWidth; }
  QN_ExplosionConstructor& Clone() const { return static_cast<QN_ExplosionConstructor&>(runtime_->Stat()); }

  QN_ExplosionConstructor explosion_;
  std::unique_ptr<QN_FXObj> runtime_;
};

TEST_F(ExplosionRun, TheQuadWaitsGrowsHoldsVanishesAndStartsAgain) {
  struct Sample {
    float t;
    float minHalf, maxHalf;
  };
  // Real time drives the cycle (the speed of 100 does not hurry it).
  const Sample samples[] = {{0.1f, 0, 0},     {0.45f, 60, 65},  {0.69f, 97, 100}, {1.0f, 100, 100},
                            {2.1f, 100, 100}, {2.3f, 0, 0},     {2.95f, 0, 0},    {3.15f, 0, 0},
                            {3.5f, 50, 80},   {4.0f, 100, 100}};
  float t = 0;
  // Starts the object's clock at scene time 0 before RunClock steps on from there.
  runtime_->Update(0);
  // With size 200 the full half size is 100. At 0.45 s the scale 0.625 gives 62.5; at 2.3 s the
  // quad is past 2.2 and gone. The second cycle starts at 3.0 s and waits out its delay until 3.2
  // s; at 3.5 s it is 300 ms into growth, so 0.25 + 0.75 · 0.6 = 0.7 gives 70.
  for (const Sample& s : samples) {
    RunClock(*runtime_, t, s.t);
    t = s.t;
    EXPECT_GE(HalfSize(), s.minHalf) << "at " << s.t << " s";
    EXPECT_LE(HalfSize(), s.maxHalf) << "at " << s.t << " s";
    EXPECT_EQ(runtime_->Particles().at(0)->halfHeight, HalfSize());
  }
}

TEST_F(ExplosionRun, ASlideStartRestartsTheCycle) {
  runtime_->Update(0);
  RunClock(*runtime_, 0, 1.0f);
  ASSERT_EQ(HalfSize(), 100.0f);
  // Resetting through the owner zeroes the clone's elapsed time; 0.1 s later it is 100 ms, still
  // inside the 200 ms delay.
  runtime_->Owner()->ResetAnimation();
  EXPECT_EQ(Clone().Elapsed(), 0.0f);
  RunClock(*runtime_, 1.0f, 1.1f);
  EXPECT_EQ(HalfSize(), 0.0f) << "back in the delay";
}

// The k-th pick after a reset is always the k-th pair of the seeded sequence,
// whatever else drew from the generator in between.
TEST(ExplosionNoise, SeededPicksReplayTheSameSequenceAfterEveryReset) {
  QN_ExplosionConstructor a, b;
  a.seed.StoreQuietly(77);
  b.seed.StoreQuietly(77);
  // x is drawn into its own variable first because the evaluation order of emplace_back's
  // arguments is unspecified; x must come before y, as in the object. The visit order a, b, a
  // shows a second reset replays the sequence again.
  std::srand(77);
  std::vector<D3DXVECTOR2> expected;
  for (int k = 0; k < 4; ++k) {
    const float x = RandomRange(0, 1);
    expected.emplace_back(x, RandomRange(0, 1));
  }
  for (QN_ExplosionConstructor* e : {&a, &b, &a}) {
    e->ResetAnimation();
    for (const D3DXVECTOR2& pair : expected) {
      std::rand();
      e->PickNoiseOffset();
      EXPECT_EQ(e->NextNoiseOffset(), pair);
    }
  }
}

TEST(ExplosionNoise, FreePicksDiffer) {
  QN_ExplosionConstructor e;
  // With seedSwitch at 1, two picks in a row must give different offsets.
  e.seedSwitch.StoreQuietly(1);
  e.PickNoiseOffset();
  const D3DXVECTOR2 first = e.NextNoiseOffset();
  e.PickNoiseOffset();
  EXPECT_NE(e.NextNoiseOffset(), first);
}

// The noise offset moves on at every whole second of object time.
TEST(ExplosionNoise, EachNewSecondTakesTheNextOffset) {
  QN_ExplosionConstructor e;
  e.seed.StoreQuietly(5);
  e.PickNoiseOffset();
  const D3DXVECTOR2 next = e.NextNoiseOffset();
  // Object time is set directly and UpdateEffect takes a null argument. Crossing into second 1
  // makes the pending next offset the current one and draws a fresh next; a later time inside the
  // same second changes neither.
  e.objectTime = 0.7f;
  e.UpdateEffect(nullptr);
  EXPECT_EQ(e.NoiseOffset(), D3DXVECTOR2(0, 0)) << "still the first second";
  e.objectTime = 1.2f;
  e.UpdateEffect(nullptr);
  EXPECT_EQ(e.NoiseOffset(), next);
  EXPECT_NE(e.NextNoiseOffset(), next);
  const D3DXVECTOR2 third = e.NextNoiseOffset();
  e.objectTime = 1.9f;
  e.UpdateEffect(nullptr);
  EXPECT_EQ(e.NextNoiseOffset(), third);
}

// --- text ------------------------------------------------------------------------------

TEST(TextCycle, FadesInHoldsAndFadesOut) {
  // The order is delay, fade in, hold, fade out: 1250 is halfway through the fade in (0.5), the
  // hold runs 1500–3500, and 4000 is halfway through the fade out. The cycle ends at 4500.
  const TextTimeline cycle{1000, 500, 2000, 1000};
  const std::pair<float, float> cases[] = {{0, 0},      {999, 0},     {1250, 0.5f},  {1500, 1},
                                           {3499, 1},   {4000, 0.5f}, {4499, 0.001f}};
  for (const auto& [elapsed, alpha] : cases) EXPECT_NEAR(cycle.Alpha(elapsed), alpha, 1e-4f) << elapsed;
  EXPECT_FALSE(cycle.IsOver(4499));
  EXPECT_TRUE(cycle.IsOver(4500));
}

TEST(TextCycle, AlphaBytesOfTheText) {
  // The byte is alpha · 255 rounded to nearest and clamped to 0..255: 0.5 → 127.5 → 128, 0.25 →
  // 63.75 → 64, 0.999 → 254.7 → 255, 1.5 → 255, −0.2 → 0.
  const std::pair<float, unsigned int> cases[] = {{0.5f, 128}, {1, 255}, {1.5f, 255}, {0, 0},
                                                  {-0.2f, 0},  {0.25f, 64}, {0.999f, 255}};
  for (const auto& [alpha, byte] : cases) EXPECT_EQ(TextAlphaByte(alpha), byte) << alpha;
}

TEST(TextFormat, AlignmentsGiveTheDrawingFlags) {
  struct Case {
    int horizontal, vertical;
    unsigned int format;
  };
  // Horizontal 1 and 2 add 1 and 2, and vertical 1 and 2 add 4 and 8, so (1, 2) gives 9 and (2, 1)
  // gives 6. Out-of-range values such as 7 and 5 add nothing.
  const Case cases[] = {{0, 0, 0}, {1, 2, 9}, {2, 1, 6}, {1, 0, 1}, {7, 0, 0}, {0, 5, 0}};
  for (const Case& c : cases) {
    QN_StaticTextConstructor text;
    text.horizontalAlignment.StoreQuietly(c.horizontal);
    text.verticalAlignment.StoreQuietly(c.vertical);
    // The format is read only after UpdateTextFormat has run on the stored alignments.
    text.UpdateTextFormat();
    EXPECT_EQ(text.TextFormat(), c.format) << c.horizontal << " " << c.vertical;
  }
}

TEST(TextRun, TheOpacityFollowsRealTimeAndTheCycleRestarts) {
  QN_StaticTextConstructor text;
  text.delay.StoreQuietly(1000);
  text.fadeIn.StoreQuietly(500);
  text.hold.StoreQuietly(2000);
  text.fadeOut.StoreQuietly(1000);
  text.width.StoreQuietly(100);
  text.height.StoreQuietly(40);
  text.position.StoreQuietly(D3DXVECTOR3(70, 30, 0));
  const auto runtime = Realise<QN_FXObj>(text);
  auto& clone = static_cast<QN_StaticTextConstructor&>(runtime->Stat());
  runtime->Update(0);
  // Delay 1000 then a 500 ms fade in: 1.25 s is halfway (0.5). The hold ends at 3.5 s, so 4.0 s is
  // halfway through the fade out and 4.3 s leaves 0.2. The 0.03 tolerance covers the 10 ms steps.
  const std::pair<float, float> samples[] = {{0.5f, 0}, {1.25f, 0.5f}, {2.0f, 1}, {4.0f, 0.5f}, {4.3f, 0.2f}};
  float t = 0;
  for (const auto& [at, alpha] : samples) {
    RunClock(*runtime, t, at);
    t = at;
    EXPECT_NEAR(clone.TextAlpha(), alpha, 0.03f) << "at " << at << " s";
  }
  const Particle& quad = *runtime->Particles().at(0);
  // The quad is centred on the position with half the box: 100 x 40 gives 50 and 20.
  EXPECT_EQ(quad.position, D3DXVECTOR3(70, 30, 0));
  EXPECT_EQ(quad.halfWidth, 50.0f);
  EXPECT_EQ(quad.halfHeight, 20.0f);
  // The cycle is 1000 + 500 + 2000 + 1000 = 4500 ms, so at 4.6 s about 100 ms of a new cycle have
  // run.
  RunClock(*runtime, t, 4.6f);
  EXPECT_LT(clone.Elapsed(), 150.0f) << "the cycle started again";
  runtime->Owner()->ResetAnimation();
  EXPECT_EQ(clone.Elapsed(), 0.0f);
}

// --- discharge -------------------------------------------------------------------------

TEST(DischargeBolt, WithoutDeviationItIsAStraightChainOfEqualSegments) {
  Bolt bolt(8);
  BuildBolt(bolt, {100, 100, 0}, {900, 500, 0}, 0);
  // With no deviation, centre i lies at (i + 0.5)/8 along the line. Each length is |(800, 400)|/8
  // ≈ 111.8, and the side's x component is 400/894.4 ≈ 0.447.
  for (std::size_t i = 0; i < bolt.size(); ++i) {
    const float f = (static_cast<float>(i) + 0.5f) / 8;
    EXPECT_NEAR(bolt[i].centre.x, 100 + 800 * f, 1e-3f) << i;
    EXPECT_NEAR(bolt[i].centre.y, 100 + 400 * f, 1e-3f) << i;
    EXPECT_NEAR(bolt[i].length, std::sqrt(800.0f * 800 + 400 * 400) / 8, 1e-3f) << i;
    EXPECT_NEAR(bolt[i].side.x, 400 / std::sqrt(800.0f * 800 + 400 * 400), 1e-5f);
  }
}

TEST(DischargeBolt, TheLastSegmentEndsAtTheEndPointWhateverTheDeviation) {
  for (float deviation : {0.0f, 0.5f, 1.0f, 3.0f}) {
    Bolt bolt(8);
    BuildBolt(bolt, {10, 20, 0}, {300, 250, 0}, deviation);
    const BoltSegment& last = bolt.back();
    // A segment ends at its centre plus half its length along its direction; the last one must
    // land on the end point even at deviation 3.
    const D3DXVECTOR3 end = last.centre + last.direction * (last.length / 2);
    EXPECT_NEAR(end.x, 300, 0.01f) << deviation;
    EXPECT_NEAR(end.y, 250, 0.01f) << deviation;
  }
  Bolt one(1);
  BuildBolt(one, {0, 0, 0}, {30, 40, 0}, 2.0f);
  // A single segment is |(30, 40)| = 50 long regardless of the deviation of 2.
  EXPECT_FLOAT_EQ(one[0].length, 50.0f) << "one segment runs straight from start to end";
}

TEST(DischargeRun, AFreshDischargeSpansThePictureLessItsMargins) {
  SetPictureSize(1024, 768);
  QN_DischargeFXConstructor discharge;
  // Unpositioned, the clone takes 100-pixel margins from the picture: (100, 100) to (1024 − 100,
  // 768 − 100) = (924, 668).
  discharge.positioned = false;
  const auto runtime = Realise<QN_GlowingObj>(discharge);
  const auto& clone = static_cast<const QN_DischargeFXConstructor&>(runtime->Glow());
  EXPECT_EQ(clone.startPoint.Value(), D3DXVECTOR3(100, 100, 0));
  EXPECT_EQ(clone.endPoint.Value(), D3DXVECTOR3(924, 668, 0));
  EXPECT_EQ(clone.effectLink.Key(), (ResourceKey{L"Lorvask.dll", 95})) << "the next load takes the fizz effect";
  EXPECT_EQ(discharge.endPoint.Value(), D3DXVECTOR3(0, 0, 0)) << "the original is untouched";
}

TEST(DischargeRun, BoltsAreRebuiltEveryTenthOfASecondAndSegmentsFollowThem) {
  QN_DischargeFXConstructor discharge;
  discharge.count.StoreQuietly(4);
  discharge.startPoint.StoreQuietly(D3DXVECTOR3(0, 0, 0));
  discharge.endPoint.StoreQuietly(D3DXVECTOR3(400, 0, 0));
  // With zero deviation the four segments lie on the x axis, 100 long each, so the centres are at
  // 50, 150, 250 and 350 with half width 50.
  discharge.deviation.SetValue(0, nullptr);
  const auto runtime = Realise<QN_GlowingObj>(discharge);
  const auto& clone = static_cast<const QN_DischargeFXConstructor&>(runtime->Glow());
  ASSERT_EQ(clone.NewBolt().size(), 4u);
  int rebuilds = 0;
  for (int frame = 1; frame <= 40; ++frame) {
    runtime->Update(static_cast<float>(frame) * 0.01f);
    // Rebuilt is polled after each of the 40 updates, each 0.01 s apart.
    if (clone.Rebuilt()) ++rebuilds;
  }
  // Object time runs at real time (speed 50): about four rebuilds in 0.4 s.
  EXPECT_GE(rebuilds, 3);
  EXPECT_LE(rebuilds, 4);
  for (std::size_t i = 0; i < 4; ++i) {
    const Particle& p = *runtime->Particles().at(i);
    EXPECT_NEAR(p.position.x, 50 + 100 * static_cast<float>(i), 1e-3f) << i;
    EXPECT_NEAR(p.halfWidth, 50, 1e-3f);
    EXPECT_EQ(p.halfHeight, 25.0f);
    // Only the outer ends of the chain reach the texture edges 0 and 1; the inner ends are trimmed
    // to 0.195 and 0.805.
    EXPECT_EQ(p.u0, i == 0 ? 0.0f : 0.195f);
    EXPECT_EQ(p.u1, i == 3 ? 1.0f : 0.805f);
  }
}

// With fizz speed 100 the flicker period is 0: the picture half is chosen
// again every frame; at 50 about every 0.05 s.
TEST(DischargeRun, TheFlickerFollowsTheFizzSpeed) {
  // At 100 every one of the 40 frames counts; at 50 the count is about 7, within one.
  const std::pair<unsigned int, int> cases[] = {{100, 40}, {50, 7}};
  for (const auto& [fizzSpeed, expected] : cases) {
    QN_DischargeFXConstructor discharge;
    discharge.count.StoreQuietly(1);
    discharge.fizzSpeed.SetValue(fizzSpeed, nullptr);
    const auto runtime = Realise<QN_GlowingObj>(discharge);
    int flickers = 0;
    float mark = 0;
    for (int frame = 1; frame <= 40; ++frame) {
      runtime->Update(static_cast<float>(frame) * 0.01f);
      const Particle& p = *runtime->Particles().at(0);
      // A change of markTime counts as a flicker; mark starts at 0, so a first mark of 0 would not
      // count.
      if (p.markTime == mark) continue;
      ++flickers;
      mark = p.markTime;
      EXPECT_EQ(std::abs(p.v1 - p.v0), 0.5f) << "one of the two bolt pictures";
      EXPECT_EQ(std::min(p.v0, p.v1) == 0.0f || std::min(p.v0, p.v1) == 0.5f, true);
    }
    EXPECT_NEAR(flickers, expected, 1) << fizzSpeed;
  }
}

TEST(GlowCombine, BlendModeChoosesTheCombineTechnique) {
  QN_DischargeFXConstructor discharge;
  discharge.blendMode.StoreQuietly(1);
  // Mode 1, the discharge's default, gives the screen technique; mode 0 gives normal.
  EXPECT_STREQ(discharge.CombineTechnique(), "Blend_Screen");
  discharge.blendMode.StoreQuietly(0);
  EXPECT_STREQ(discharge.CombineTechnique(), "Blend_Normal");
  discharge.glowColour.StoreQuietly(0x00FF8000ul);
  discharge.glowStrength.SetValue(50, nullptr);
  // 0x00FF8000 comes out as x = 0, y = 128/255 and z = 1, so x takes the low byte and z the high
  // byte; w is the glow strength, 50 scaled to 0.5.
  const D3DXVECTOR4 blend = discharge.BlendColour();
  EXPECT_FLOAT_EQ(blend.x, 0.0f);
  EXPECT_FLOAT_EQ(blend.y, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(blend.z, 1.0f);
  EXPECT_FLOAT_EQ(blend.w, 0.5f);
}

}  // namespace
