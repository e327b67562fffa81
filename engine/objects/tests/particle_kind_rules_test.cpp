// How the particle kinds start and move their particles: each rule run on
// particles made as a runtime object makes them (init, reset, spawn), with the
// runtime library's generator seeded, on a picture of 1000 x 500 pixels. Where
// a rule tosses a coin, the tests run many seeds and check that both outcomes
// happen and that each is one the rule allows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>

#include "SpriteTestSupport.h"
#include "objects/ParticleOps.h"
#include "objects/QN_BirdConstructor.h"
#include "objects/QN_FogConstructor.h"
#include "objects/QN_GhostConstructor.h"
#include "objects/QN_GodRayConstructor.h"
#include "objects/QN_LightingConstructor.h"
#include "objects/QN_SparkleConstructor.h"

namespace {

// The picture size that region fractions scale: 0.25 of the width is 250 pixels.
constexpr float kW = 1000;
constexpr float kH = 500;
// Each coin-toss check runs this many seeds, 1 to 64.
constexpr int kSeeds = 64;

class KindRules : public ::testing::Test {
 protected:
  void SetUp() override {
    // Done before each test, so neither the picture size nor the generator's state carries over
    // between tests.
    SetPictureSize(static_cast<std::uint32_t>(kW), static_cast<std::uint32_t>(kH));
    std::srand(1);
  }
};

// A particle as the runtime object makes it.
Particle Made(QN_BaseSpriteProp& object) {
  // Made runs the steps in the runtime's order: init, then reset the animation, then spawn, which
  // places the particle.
  Particle particle;
  InitParticle(particle, object);
  ResetParticleAnimation(particle, object);
  object.SpawnParticle(particle);
  return particle;
}

// The clock at object time and real time t after a step dt (motion uses dt).
void SetClock(QN_ViewObjCtrl& object, float t, float dt) {
  // Object time and last time are set equal. frameStep dt drives motion, so dt 0 leaves positions
  // where they are and only the turning rules act.
  object.objectTime = t;
  object.lastTime = t;
  object.frameStep = dt;
}

void SetRegion(QN_ViewObjCtrl& object, float left, float right, float top, float bottom) {
  object.regionLeft = left;
  object.regionRight = right;
  object.regionTop = top;
  object.regionBottom = bottom;
}

bool InRange(float value, float low, float high) { return value >= low && value <= high; }

// Runs rule once per seed; counts seeds for which it reports true.
int CountSeeds(const std::function<bool()>& rule) {
  // Reseeding before each run makes the runs independent and repeatable. Callers check 0 < count <
  // kSeeds so both outcomes of the toss occur.
  int count = 0;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    std::srand(seed);
    if (rule()) ++count;
  }
  return count;
}

// --- fish -------------------------------------------------------------------------

TEST_F(KindRules, FishStartInTheRegionFacingTheWayTheySwim) {
  QN_FishConstructor fish;
  fish.size.SetValue(40, nullptr);
  // Region 0.25..0.5 x 0.5..1 is 250..500 x 250..500. Speeds stay within the defaults of 80 and
  // 50, and size 40 gives a half width of 20 carrying the sign of the horizontal speed.
  SetRegion(fish, 0.25f, 0.5f, 0.5f, 1.0f);
  const int leftward = CountSeeds([&] {
    const Particle p = Made(fish);
    EXPECT_TRUE(InRange(p.position.x, 250, 500));
    EXPECT_TRUE(InRange(p.position.y, 250, 500));
    EXPECT_TRUE(InRange(p.velocity.x, -80, 80) && InRange(p.velocity.y, -50, 50));
    EXPECT_FLOAT_EQ(std::fabs(p.halfWidth), 20.0f);
    EXPECT_EQ(p.halfWidth < 0, p.velocity.x < 0) << "faces its way";
    return p.velocity.x < 0;
  });
  EXPECT_GT(leftward, 0);
  EXPECT_LT(leftward, kSeeds);
}

struct FishEdge {
  const char* what;
  D3DXVECTOR3 position;
  D3DXVECTOR3 velocity;
  float halfWidth;
  D3DXVECTOR3 expectedVelocity;
  float expectedHalfWidth;
};

TEST_F(KindRules, FishLeaveSidewaysBeforeTurningAndStayInsideVertically) {
  // Region 0..1000 x 0..500, half size 30 x 20, standing still (dt 0).
  const FishEdge cases[] = {
      {"wholly right of the region", {1040, 250, 0}, {30, 10, 0}, 30, {-30, 10, 0}, -30},
      {"still partly inside on the right", {1020, 250, 0}, {30, 10, 0}, 30, {30, 10, 0}, 30},
      {"wholly left of the region", {-40, 250, 0}, {-30, 0, 0}, -30, {30, 0, 0}, 30},
      {"touching the top", {500, 15, 0}, {10, -20, 0}, 30, {10, 20, 0}, 30},
      {"touching the bottom", {500, 490, 0}, {10, 20, 0}, 30, {10, -20, 0}, 30},
      {"inside", {500, 250, 0}, {-10, -20, 0}, -30, {-10, -20, 0}, -30},
  };
  // With half width 30, x 1040 leaves the region wholly (1040 - 30 = 1010 > 1000), so velocity and
  // half width are negated; at 1020 (990 < 1000) the fish still overlaps and keeps on. Vertically
  // a touch is enough: 15 - 20 < 0 and 490 + 20 > 500 both send the fish back in.
  QN_FishConstructor fish;
  for (const FishEdge& c : cases) {
    Particle p;
    p.position = c.position;
    p.velocity = c.velocity;
    p.halfWidth = c.halfWidth;
    p.halfHeight = 20;
    SetClock(fish, 0.5f, 0);
    fish.UpdateParticle(p);
    EXPECT_EQ(p.velocity, c.expectedVelocity) << c.what;
    EXPECT_FLOAT_EQ(p.halfWidth, c.expectedHalfWidth) << c.what;
  }
}

TEST_F(KindRules, FishMayPickANewSpeedOnceASecondOfRealTimeWhateverTheSpeed) {
  QN_FishConstructor fish;
  fish.speed.SetValue(0, nullptr);  // object time stands still
  const D3DXVECTOR3 old{-30, 10, 0};
  const auto updateAt = [&](float t) {
    Particle p;
    p.position = {500, 250, 0};
    p.velocity = old;
    p.halfWidth = -10;
    p.halfHeight = 10;
    // Real time is started afresh and moved by t, so the one-second check runs on real time while
    // object time stays still.
    fish.ResetClock();
    fish.AdvanceClock(t);
    fish.UpdateParticle(p);
    EXPECT_EQ(p.position, D3DXVECTOR3(500, 250, 0)) << "no motion at speed 0";
    return p;
  };
  // Before a full second nothing changes on any seed and markTime stays 0.
  EXPECT_EQ(CountSeeds([&] {
              const Particle p = updateAt(0.9f);
              EXPECT_EQ(p.markTime, 0);
              return p.velocity != old;
            }),
            0)
      << "within the second";
  // After a second, markTime moves to 1.5 on every seed, yet only some seeds pick a new speed, and
  // that speed keeps its leftward sign.
  const int picked = CountSeeds([&] {
    const Particle p = updateAt(1.5f);
    EXPECT_FLOAT_EQ(p.markTime, 1.5f);
    if (p.velocity == old) return false;
    EXPECT_TRUE(InRange(p.velocity.x, -80, 0)) << "keeps its way";
    EXPECT_TRUE(InRange(p.velocity.y, -50, 50));
    EXPECT_EQ(p.velocity.z, 0);
    return true;
  });
  EXPECT_GT(picked, 0);
  EXPECT_LT(picked, kSeeds);
}

// --- ghosts -----------------------------------------------------------------------

TEST_F(KindRules, AGhostThatFadesOutReappearsElsewhereAndRisesAgain) {
  QN_GhostConstructor ghost;
  ghost.size.SetValue(40, nullptr);
  // Region 0.5..1 x 0..0.5 is 500..1000 x 0..250.
  SetRegion(ghost, 0.5f, 1.0f, 0.0f, 0.5f);
  Particle p = Made(ghost);
  EXPECT_TRUE(InRange(p.phase, 0, 1));
  p.position = {-500, -500, 0};
  p.phase = 0.01f;
  p.pulseDirection = -0.66f;
  // Phase 0.01 falling at 0.66 a second over dt 0.1 goes below 0, so the ghost starts again inside
  // the region, rising from phase 0.
  SetClock(ghost, 3, 0.1f);
  ghost.UpdateParticle(p);
  EXPECT_TRUE(InRange(p.position.x, 500, 1000)) << p.position.x;
  EXPECT_TRUE(InRange(p.position.y, 0, 250)) << p.position.y;
  EXPECT_FLOAT_EQ(p.phase, 0.0f) << "starts from the phase minimum";
  EXPECT_FLOAT_EQ(p.pulseDirection, 0.66f);
  EXPECT_EQ(p.colour >> 24, 0u) << "invisible at phase 0";
}

// --- birds ------------------------------------------------------------------------

TEST_F(KindRules, BirdsNeverFlySlowlyAndSlowVerticalSpeedsPointDown) {
  struct Case {
    float vy, expectedVy;
  };
  // max vertical 50: below 35 in size becomes 35 + vy x 0.3 / 0.7.
  const Case cases[] = {{0, 35}, {-20, 26.428572f}, {34, 49.571426f}, {40, 40}, {-40, -40}, {-35, -35}};
  // Worked: -20 gives 35 + (-20) x 0.3 / 0.7 = 26.43 and 34 gives 49.57, while 40, -40 and -35 are
  // not below 35 in size and stay. Horizontal speeds below 0.7 x 80 = 56 in size are raised into
  // 56..80 with their sign kept; 70 and -56 are left as they are.
  QN_BirdConstructor bird;
  for (const Case& c : cases) {
    for (float vx : {10.0f, -10.0f, 70.0f, -56.0f}) {
      Particle p;
      p.position = {500, 250, 0};
      p.velocity = {vx, c.vy, 0};
      p.halfWidth = std::copysign(10.0f, vx);
      p.halfHeight = 10;
      SetClock(bird, 0.5f, 0);
      bird.UpdateParticle(p);
      EXPECT_NEAR(p.velocity.y, c.expectedVy, 1e-4) << c.vy;
      EXPECT_TRUE(InRange(std::fabs(p.velocity.x), 56, 80)) << vx << " became " << p.velocity.x;
      EXPECT_EQ(p.velocity.x < 0, vx < 0);
      if (std::fabs(vx) >= 56) {
        EXPECT_FLOAT_EQ(p.velocity.x, vx);
      }
    }
  }
}

// --- sparkles ---------------------------------------------------------------------

TEST_F(KindRules, SparklesStartAnywhereInTheRegionAndGrowWithTheirPhase) {
  QN_SparkleConstructor sparkles;
  sparkles.size.SetValue(40, nullptr);
  // Region 0.1..0.2 of 1000 x 500 is 100..200 x 50..100; velocity stays within 25 either way on
  // both axes.
  SetRegion(sparkles, 0.1f, 0.2f, 0.1f, 0.2f);
  CountSeeds([&] {
    const Particle p = Made(sparkles);
    EXPECT_TRUE(InRange(p.position.x, 100, 200) && InRange(p.position.y, 50, 100));
    EXPECT_TRUE(InRange(p.velocity.x, -25, 25) && InRange(p.velocity.y, -25, 25));
    EXPECT_TRUE(InRange(p.phase, 0, 1));
    return true;
  });
  struct Case {
    float phase, halfWidth, halfHeight;
  };
  // size 40, size factor 1: b = 20.
  const Case cases[] = {{0, 10, 10}, {0.5f, 15, 13.75f}, {1, 20, 20}};
  // The width goes straight from b / 2 at phase 0 to b at phase 1 (10, 15, 20). The height also
  // goes from 10 to 20 but is only 13.75 half way, so it does not grow linearly.
  for (const Case& c : cases) {
    Particle p = Made(sparkles);
    p.phase = c.phase;
    // Direction 0 and dt 0 hold the phase where it was set for this update.
    p.pulseDirection = 0;
    SetClock(sparkles, 1, 0);
    sparkles.UpdateParticle(p);
    EXPECT_FLOAT_EQ(p.halfWidth, c.halfWidth) << c.phase;
    EXPECT_FLOAT_EQ(p.halfHeight, c.halfHeight) << c.phase;
  }
}

// --- light rays -------------------------------------------------------------------

TEST_F(KindRules, RaysSpanThePictureHeightSlantedByTheirAngle) {
  struct Case {
    unsigned int angle;
    float slant;  // x of the second axis
  };
  // The cotangent of 179 degrees, about -57.3: the flattest slant expected.
  const float flattest = static_cast<float>(1.0 / std::tan(179.0 * 3.1415927 / 180.0));
  // The expected slant is minus the cotangent of the angle: 80 gives -0.176, 135 gives 1 and 300
  // gives 0.577. 450 behaves as 90. 0, 180 and 360, where the cotangent is infinite, all give the
  // flattest finite value.
  const Case cases[] = {{90, 0},     {80, -0.17632698f}, {135, 1},        {270, 0},         {300, 0.57735027f},
                        {450, 0},    {0, flattest},      {180, flattest}, {360, flattest}};
  QN_GodRayConstructor rays;
  rays.size.SetValue(30, nullptr);
  for (const Case& c : cases) {
    rays.rayAngle.SetValue(c.angle, nullptr);
    Particle p;
    rays.LayoutRay(p);
    EXPECT_NEAR(p.secondAxis.x, c.slant, 1e-4) << c.angle;
    EXPECT_TRUE(std::isfinite(p.secondAxis.x)) << c.angle;
    EXPECT_FLOAT_EQ(p.secondAxis.y, 1.0f);
    // The half width is half of size 30, and the half height is half the picture's 500.
    EXPECT_FLOAT_EQ(p.halfWidth, 15.0f);
    EXPECT_FLOAT_EQ(p.halfHeight, kH / 2);
  }
}

TEST_F(KindRules, RaysStartAcrossTheRegionAndDriftSlowly) {
  QN_GodRayConstructor rays;
  // Region 0.2..0.4 x 0..0.5 is 200..400 x 0..250, whose middle height is 125.
  SetRegion(rays, 0.2f, 0.4f, 0.0f, 0.5f);
  CountSeeds([&] {
    const Particle p = Made(rays);
    EXPECT_TRUE(InRange(p.position.x, 200, 400));
    EXPECT_FLOAT_EQ(p.position.y, 125.0f) << "half the region's height";
    EXPECT_TRUE(InRange(p.velocity.x, -10, 10));
    EXPECT_EQ(p.velocity.y, 0);
    EXPECT_TRUE(InRange(p.phase, 0, 1));
    return true;
  });
  // Between markTime 1 and time 1.3 the velocity is redrawn on some seeds only, while markTime
  // moves to 1.3 on every seed.
  const int redrawn = CountSeeds([&] {
    Particle p = Made(rays);
    p.velocity = {100, 0, 0};
    p.pulseDirection = 0;
    p.markTime = 1;
    SetClock(rays, 1.3f, 0.1f);
    rays.UpdateParticle(p);
    EXPECT_FLOAT_EQ(p.markTime, 1.3f);
    return p.velocity.x != 100;
  });
  EXPECT_GT(redrawn, 0);
  EXPECT_LT(redrawn, kSeeds);
}

// --- fog --------------------------------------------------------------------------

TEST_F(KindRules, FogBouncesOnTheRegionAndTurnsSlowly) {
  struct Case {
    D3DXVECTOR3 position, velocity, expected;
  };
  const Case cases[] = {
      {{500, 510, 0}, {5, 7, 0}, {5, -7, 0}},   {{500, -10, 0}, {5, -7, 0}, {5, 7, 0}},
      {{-10, 250, 0}, {-5, 7, 0}, {5, 7, 0}},   {{1010, 250, 0}, {5, 7, 0}, {-5, 7, 0}},
      {{1010, 510, 0}, {5, 7, 0}, {-5, -7, 0}}, {{500, 250, 0}, {-5, -7, 0}, {-5, -7, 0}},
  };
  // Each case sits past an edge with its velocity pointing out, and the component across that edge
  // is negated. y 510 flips vy from 7 to -7, x 1010 flips vx, the corner flips both, and a
  // particle inside keeps its velocity.
  QN_FogConstructor fog;
  for (const Case& c : cases) {
    Particle p = Made(fog);
    p.position = c.position;
    p.velocity = c.velocity;
    SetClock(fog, 1, 0);
    fog.UpdateParticle(p);
    EXPECT_EQ(p.velocity, c.expected);
  }
  // One update, here at dt 0, turns the first axis by at most 0.004 radians and keeps it unit
  // length and square to the second axis.
  CountSeeds([&] {
    Particle p = Made(fog);
    fog.UpdateParticle(p);
    const float turn = std::atan2(p.firstAxis.y, p.firstAxis.x);
    EXPECT_LE(std::fabs(turn), 0.004f + 1e-6f);
    EXPECT_NEAR(D3DXVec3Length(&p.firstAxis), 1.0f, 1e-5);
    EXPECT_NEAR(D3DXVec3Dot(&p.firstAxis, &p.secondAxis), 0.0f, 1e-5);
    return true;
  });
}

// Ten million updates: more than a day at 100 frames a second, a month at the
// players' slowest pace. The cloud keeps its size and shape and has turned by
// its turn per update that many times.
TEST_F(KindRules, FogKeepsItsSizeAndTurnRateAfterTenMillionUpdates) {
  constexpr int kUpdates = 10'000'000;
  QN_FogConstructor fog;
  std::srand(7);
  Particle p = Made(fog);
  // A spin near zero would pass the angle check trivially, so seed 7 must give a cloud that turns.
  ASSERT_GT(std::fabs(p.spin), 0.001f) << "a cloud that turns";
  const float firstLength = D3DXVec3Length(&p.firstAxis);
  const float secondLength = D3DXVec3Length(&p.secondAxis);
  SetClock(fog, 1, 0.01f);
  for (int i = 0; i < kUpdates; ++i) fog.UpdateParticle(p);
  EXPECT_NEAR(D3DXVec3Length(&p.firstAxis), firstLength, 1e-3);
  EXPECT_NEAR(D3DXVec3Length(&p.secondAxis), secondLength, 1e-3);
  EXPECT_NEAR(D3DXVec3Dot(&p.firstAxis, &p.secondAxis), 0.0f, 1e-3);
  const double turned = std::atan2(p.firstAxis.y, p.firstAxis.x);
  // The expected angle is spin times the count, in double. remainder by 2 pi folds the difference
  // into one turn, so whole circles do not count.
  const double expected = static_cast<double>(p.spin) * kUpdates;
  EXPECT_NEAR(std::remainder(turned - expected, 6.283185307179586), 0.0, 1e-3);
}

TEST_F(KindRules, FogBreathesBetweenThePhaseBoundsWithoutRespawning) {
  QN_FogConstructor fog;
  // pulseRate 1 over dt 0.1 takes phase 0.25 down to 0.15, below fog's minimum of 0.2. It is held
  // at 0.2 and turns upward, and alpha becomes 127 x 0.2 = 25.4, truncated to 25.
  fog.pulseRate = 1;
  Particle p = Made(fog);
  p.position = {400, 200, 0};
  p.velocity = {0, 0, 0};
  p.phase = 0.25f;
  p.pulseDirection = -1;
  SetClock(fog, 1, 0.1f);
  fog.UpdateParticle(p);
  EXPECT_FLOAT_EQ(p.phase, 0.2f) << "held at the minimum";
  EXPECT_FLOAT_EQ(p.pulseDirection, 1);
  EXPECT_EQ(p.position, D3DXVECTOR3(400, 200, 0)) << "not restarted";
  EXPECT_EQ(p.colour >> 24, static_cast<std::uint32_t>(127 * 0.2f));
}

// --- lightning --------------------------------------------------------------------

TEST_F(KindRules, BoltsStartWhollyInsideTheRegionTiltedAndDark) {
  QN_LightingConstructor lightning;
  SetRegion(lightning, 0.1f, 0.3f, 0.2f, 0.4f);  // 100..300 x 100..200
  // Insetting by the half size of 30 x 20 leaves 130..270 x 120..180 for the centre.
  Particle inset;
  inset.halfWidth = 30;
  inset.halfHeight = 20;
  CountSeeds([&] {
    const D3DXVECTOR3 at = lightning.RandomPointInsetRegion(inset);
    EXPECT_TRUE(InRange(at.x, 130, 270)) << at.x;
    EXPECT_TRUE(InRange(at.y, 120, 180)) << at.y;
    return true;
  });
  // Size 40 gives half extents of 20, so spawned bolts fall in 120..280 x 120..180. The second
  // axis leans at most pi / 8 from the vertical, and some seeds mirror the bolt with a negative
  // first axis x.
  lightning.size.SetValue(40, nullptr);
  const int mirrored = CountSeeds([&] {
    const Particle p = Made(lightning);
    EXPECT_EQ(p.phase, 0);
    EXPECT_TRUE(InRange(p.position.x, 120, 280) && InRange(p.position.y, 120, 180));
    EXPECT_NEAR(D3DXVec3Length(&p.firstAxis), 1.0f, 1e-5);
    EXPECT_NEAR(D3DXVec3Dot(&p.firstAxis, &p.secondAxis), 0.0f, 1e-5);
    const float tilt = std::atan2(p.secondAxis.x, p.secondAxis.y);
    EXPECT_LE(std::fabs(tilt), 3.1415927f / 8 + 1e-5f);
    return p.firstAxis.x < 0;
  });
  EXPECT_GT(mirrored, 0);
  EXPECT_LT(mirrored, kSeeds);
  EXPECT_EQ(lightning.blendMode.Value(), QN_BaseSpriteProp::kBlendOverlay);
}

TEST_F(KindRules, AFlashFadesInASixthOfASecondAndDarkBoltsWaitASecond) {
  struct Case {
    const char* what;
    float phase, dt, t, mark;
    float expectedPhase, expectedMark;
  };
  const Case cases[] = {
      {"fading", 1, 0.1f, 5, 4.95f, 0.4f, 4.95f},
      {"faded out: dark from now", 0.1f, 0.1f, 5, 4.95f, 0, 5},
      {"dark within the second", 0, 0.1f, 5, 4.5f, 0, 4.5f},
  };
  // A flash fades at 6 a second: 1 - 6 x 0.1 = 0.4, with the mark kept. From 0.1 it drops below
  // zero, so the bolt is dark from t 5, which becomes the mark. A dark bolt 0.5 s after its mark
  // stays dark with the mark unchanged.
  QN_LightingConstructor lightning;
  for (const Case& c : cases) {
    Particle p = Made(lightning);
    p.phase = c.phase;
    p.markTime = c.mark;
    SetClock(lightning, c.t, c.dt);
    lightning.UpdateParticle(p);
    EXPECT_NEAR(p.phase, c.expectedPhase, 1e-5) << c.what;
    EXPECT_FLOAT_EQ(p.markTime, c.expectedMark) << c.what;
  }
  // 0.2 s after its mark, a lit bolt either flashes again to 1 or fades to 0.4, and both happen
  // over the seeds; the mark moves to 5 either way.
  const int flickered = CountSeeds([&] {
    Particle p = Made(lightning);
    p.phase = 1;
    p.markTime = 4.8f;
    SetClock(lightning, 5, 0.1f);
    lightning.UpdateParticle(p);
    EXPECT_FLOAT_EQ(p.markTime, 5);
    EXPECT_TRUE(std::fabs(p.phase - 1) < 1e-6f || std::fabs(p.phase - 0.4f) < 1e-5f) << p.phase;
    return p.phase == 1;
  });
  EXPECT_GT(flickered, 0);
  EXPECT_LT(flickered, kSeeds);
  // A dark bolt 1.1 s after its mark either flashes to full, with alpha 255, or stays dark and in
  // place; the mark moves to 5 both times.
  const int flashed = CountSeeds([&] {
    Particle p = Made(lightning);
    const D3DXVECTOR3 before = p.position;
    p.markTime = 3.9f;
    SetClock(lightning, 5, 0.1f);
    lightning.UpdateParticle(p);
    EXPECT_FLOAT_EQ(p.markTime, 5);
    if (p.phase == 0) {
      EXPECT_EQ(p.position, before);
      return false;
    }
    EXPECT_EQ(p.phase, 1);
    EXPECT_EQ(p.colour >> 24, 255u);
    return true;
  });
  EXPECT_GT(flashed, 0);
  EXPECT_LT(flashed, kSeeds);
}

// --- every kind over time ----------------------------------------------------------

// Settings that would divide by zero or leave the region empty must still give
// particles at finite places with finite extents, frame after frame.
TEST_F(KindRules, EveryKindStaysFiniteWithDegenerateSettings) {
  using Maker = std::function<std::unique_ptr<QN_BaseSpriteProp>()>;
  const Maker makers[] = {
      [] {
        auto rays = std::make_unique<QN_GodRayConstructor>();
        rays->rayAngle.SetValue(180, nullptr);
        return rays;
      },
      [] { return std::make_unique<QN_SparkleConstructor>(); },
      [] {
        auto fish = std::make_unique<QN_FishConstructor>();
        fish->maxHorizontalSpeed = fish->maxVerticalSpeed = 0;
        return fish;
      },
      [] { return std::make_unique<QN_GhostConstructor>(); },
      [] {
        auto birds = std::make_unique<QN_BirdConstructor>();
        birds->maxHorizontalSpeed = birds->maxVerticalSpeed = 0;
        return birds;
      },
      [] { return std::make_unique<QN_FogConstructor>(); },
      [] { return std::make_unique<QN_LightingConstructor>(); },
  };
  for (const Maker& make : makers) {
    auto kind = make();
    kind->count.SetValue(8, nullptr);
    kind->size.SetValue(300, nullptr);  // larger than the region
    // A region of zero width and height, a size of 300 and zero speeds are the degenerate inputs;
    // 300 updates at 0.05 s steps cover 15 s.
    SetRegion(*kind, 0.5f, 0.5f, 0.25f, 0.25f);
    const auto runtime = MakeRuntime(*kind);
    for (int frame = 1; frame <= 300; ++frame) runtime->Update(static_cast<float>(frame) * 0.05f);
    for (const auto& p : runtime->Particles()) {
      // The kind's typeid name labels any value that is not finite.
      for (float value : {p->position.x, p->position.y, p->halfWidth, p->halfHeight, p->firstAxis.x,
                          p->secondAxis.x, p->phase})
        EXPECT_TRUE(std::isfinite(value)) << typeid(*kind).name();
    }
  }
}

}  // namespace
