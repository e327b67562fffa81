// The spawn and update rules of the flowing and placed particle kinds, run on
// particles made as the geometry makes them, with the runtime's random numbers
// seeded: the flow's motion and turning, rain, grass blades, placed pictures,
// flowers and the discharge's flicker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "SpriteTestSupport.h"
#include "objects/ParticleOps.h"
#include "objects/QN_DischargeConstructor.h"
#include "objects/QN_FlowConstructor.h"
#include "objects/QN_FlowerConstructor.h"
#include "objects/QN_GrassConstructor.h"
#include "objects/QN_RainConstructor.h"

namespace {

// Runs the spawn and update rules of each kind on particles built as the geometry builds them, one
// update per 0.1 s tick. Spawned does the generic setup and then the kind's own spawn; Run moves
// the object's clock forward by kStep before each UpdateParticle, so every update sees the same
// elapsed time. SetUp seeds rand and sets a 1000 by 1000 picture, and TearDown clears the picture
// size, so each test starts from the same random sequence and picture.
constexpr float kStep = 0.1f;
// Converts degrees to radians for the sway limits.
constexpr float kDegrees = 3.1415927f / 180.0f;

// A particle as the geometry makes one for the object.
Particle Spawned(QN_BaseSpriteProp& object) {
  Particle p;
  InitParticle(p, object);
  ResetParticleAnimation(p, object);
  // The kind's own spawn runs last, after InitParticle and ResetParticleAnimation.
  object.SpawnParticle(p);
  return p;
}

class ParticleKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    std::srand(11);
    SetPictureSize(1000, 1000);
  }
  void TearDown() override { SetPictureSize(0, 0); }

  // Updates the particle at the object's next step times.
  static void Run(QN_BaseSpriteProp& object, Particle& p, int steps) {
    for (int i = 0; i < steps; ++i) {
      // The clock is moved to lastTime + kStep before the update, so each UpdateParticle sees 0.1
      // s pass.
      object.AdvanceClock(object.lastTime + kStep);
      object.UpdateParticle(p);
    }
  }
};

TEST_F(ParticleKinds, AFlowMovesAlongItsDirectionAndSidewaysBySpreadFasterForBiggerParticles) {
  struct Case {
    unsigned int direction;
    float speed;
    unsigned int spread;
    float sizeFactor, sideways;
    float dx, dy;  // in one step of 0.1 s
  };
  // Direction 0 at 100 px/s moves +10 in x per step; 90 moves -10 in y (up); 270 with sizeFactor 2
  // moves +20. With speed 0 and spread 10, sideways 0.5 moves 1.5 across the flow, and sideways 1
  // at direction 90 moves 3 in x.
  const Case cases[] = {{0, 100, 0, 1, 0, 10, 0},  {90, 100, 0, 1, 0, 0, -10}, {270, 100, 0, 2, 0, 0, 20},
                        {180, 50, 0, 1, 0, -5, 0}, {0, 0, 10, 1, 0.5f, 0, 1.5f}, {90, 0, 10, 1, 1, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    QN_FlowConstructor flow;
    flow.flowSpeed = c.speed;
    flow.spread.SetValue(c.spread, nullptr);
    flow.direction.SetValue(c.direction, nullptr);
    // Recomputes the main direction from the angle before the particle is spawned.
    flow.OnDirectionChanged(c.direction);
    Particle p = Spawned(flow);
    p.position = {500, 500, 0};
    p.sizeFactor = c.sizeFactor;
    p.velocity.z = c.sideways;
    Run(flow, p, 1);
    EXPECT_NEAR(p.position.x - 500, c.dx, 1e-3f);
    EXPECT_NEAR(p.position.y - 500, c.dy, 1e-3f);
  }
}

TEST_F(ParticleKinds, AHeldFlowParticleStaysPut) {
  QN_FlowConstructor flow;
  flow.flowSpeed = 100;
  flow.OnDirectionChanged(0);
  Particle p = Spawned(flow);
  p.position = {500, 500, 0};
  // A held particle keeps its position through three steps even at 100 px/s.
  p.held = 1;
  Run(flow, p, 3);
  EXPECT_EQ(p.position.x, 500);
}

TEST_F(ParticleKinds, FlowRotationModesTurnOrMirrorTheSprites) {
  struct Case {
    int mode;
    unsigned int direction;
    D3DXVECTOR3 first, second;  // after one step
  };
  // Upright keeps both axes; turned with the flow at 90 points the first axis up, to (0, -1);
  // left-right mirroring flips the first axis only for a leftward flow (180), and up-down
  // mirroring flips the second axis only for an upward flow (90).
  const Case cases[] = {{QN_FlowConstructor::kUpright, 90, {1, 0, 0}, {0, 1, 0}},
                        {QN_FlowConstructor::kTurnedWithFlow, 90, {0, -1, 0}, {1, 0, 0}},
                        {QN_FlowConstructor::kMirroredLeftRight, 180, {-1, 0, 0}, {0, 1, 0}},
                        {QN_FlowConstructor::kMirroredLeftRight, 0, {1, 0, 0}, {0, 1, 0}},
                        {QN_FlowConstructor::kMirroredUpDown, 90, {1, 0, 0}, {0, -1, 0}},
                        {QN_FlowConstructor::kMirroredUpDown, 270, {1, 0, 0}, {0, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.direction);
    QN_FlowConstructor flow;
    flow.flowSpeed = 10;
    flow.rotationMode.SetValue(c.mode, nullptr);
    flow.direction.SetValue(c.direction, nullptr);
    Particle p = Spawned(flow);
    p.position = {500, 500, 0};
    Run(flow, p, 1);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(p.firstAxis[k], c.first[k], 1e-5f) << k;
      EXPECT_NEAR(p.secondAxis[k], c.second[k], 1e-5f) << k;
    }
  }
}

TEST_F(ParticleKinds, TheSidewaysFactorChangesOnlyAtTheChangeRate) {
  QN_FlowConstructor still;
  Particle p = Spawned(still);
  const float sideways = p.velocity.z;
  Run(still, p, 300);
  EXPECT_EQ(p.velocity.z, sideways) << "change rate 0: never";
  // With change rate 0, thirty seconds of steps neither change the sideways factor nor set a mark
  // time.
  EXPECT_EQ(p.markTime, 0);

  QN_FlowConstructor changing;
  changing.changeRate.SetValue(4, nullptr);  // once a second
  Particle q = Spawned(changing);
  std::set<float> factors{q.velocity.z};
  double lastMark = 0;
  for (int i = 0; i < 200; ++i) {
    Run(changing, q, 1);
    if (q.markTime != lastMark) {
      // Changes are checked only at 0.1 s ticks, so each new mark falls more than 1 s but less
      // than 1.2 s after the last.
      EXPECT_GT(q.markTime - lastMark, 1.0);
      EXPECT_LT(q.markTime - lastMark, 1.0 + 2 * kStep);
      lastMark = q.markTime;
    }
    factors.insert(q.velocity.z);
    EXPECT_GE(q.velocity.z, -1);
    EXPECT_LE(q.velocity.z, 1);
  }
  EXPECT_GT(factors.size(), 3u);
}

TEST_F(ParticleKinds, RainFallsStraightDownUprightAtTwoThousandPixelsASecondTimesItsSize) {
  // The picture is tall enough that no drop reaches an edge in one step.
  SetPictureSize(200, 100000);
  QN_RainConstructor rain;
  for (int i = 0; i < 5; ++i) {
    Particle p = Spawned(rain);
    EXPECT_GE(p.sizeFactor, 0.5f);
    EXPECT_LE(p.sizeFactor, 1.0f);
    p.position = {100, 100, 0};
    Run(rain, p, 1);
    EXPECT_NEAR(p.position.x, 100, 1e-2f);
    // 2000 px/s times sizeFactor times 0.1 s: a drop of size factor 0.5 falls 100 px.
    EXPECT_NEAR(p.position.y, 100 + 2000 * p.sizeFactor * kStep, 1e-2f);
    EXPECT_NEAR(p.firstAxis.x, 1, 1e-5f);
    EXPECT_NEAR(p.firstAxis.y, 0, 1e-5f);
    EXPECT_NEAR(p.secondAxis.x, 0, 1e-5f);
    EXPECT_NEAR(p.secondAxis.y, 1, 1e-5f);
  }
}

// The edges fade a drop apart from its pulse: a drop that falls out at the
// bottom comes back at the top and falls again, its pulse untouched.
TEST_F(ParticleKinds, ARainDropThatLeavesAtTheBottomComesBackAtTheTop) {
  SetPictureSize(200, 1000);
  QN_RainConstructor rain;
  rain.size.SetValue(10, nullptr);
  Particle p = Spawned(rain);
  const float pulse = p.phase;
  p.position = {100, 990, 0};
  int steps = 0;
  // Steps until the drop is back in the top half with no edge fading it (edgeIndex -1), giving up
  // after 20 steps.
  while (!(p.position.y < 500 && p.edgeIndex == -1) && steps < 20) {
    Run(rain, p, 1);
    ++steps;
    EXPECT_EQ(p.phase, pulse);
  }
  ASSERT_LT(steps, 20) << "the drop never came back";
  EXPECT_FLOAT_EQ(p.position.y, 1);
  EXPECT_EQ(p.held, 0);
  // The alpha byte is back at 255 times the pulse, so the edge fade did not keep any dimming.
  EXPECT_NEAR(static_cast<double>(p.colour >> 24), 255.0 * pulse, 1.0) << "shown again at its pulse";
  Run(rain, p, 1);
  EXPECT_GT(p.position.y, 100) << "and falls again";
}

TEST_F(ParticleKinds, GrassBladesStandOnTheBottomEdgeAndSwayAboutTheirFoot) {
  SetPictureSize(300, 100);
  QN_GrassConstructor grass;
  grass.size.SetValue(20, nullptr);
  grass.regionBottom = 0.8f;
  grass.regionLeft = 0.5f;
  grass.sway = 10;
  std::set<float> facing;
  for (int i = 0; i < 8; ++i) {
    Particle p = Spawned(grass);
    // Region bottom 0.8 of a 100 px picture puts the foot at y 80 and the centre half a blade
    // above it; region left 0.5 of 300 px keeps x between 150 and 300.
    EXPECT_FLOAT_EQ(p.position.y, 80 - p.halfHeight);
    EXPECT_GE(p.position.x, 150);
    EXPECT_LE(p.position.x, 300);
    const float root = p.position.x;
    facing.insert(p.firstAxis.x);
    for (int step = 0; step < 30; ++step) {
      Run(grass, p, 1);
      // The foot is the centre plus half the height along the second axis; it must stay on the
      // root while the second axis keeps y = 1 and leans by at most 10 degrees.
      EXPECT_NEAR(p.position.x + p.secondAxis.x * p.halfHeight, root, 1e-3f) << "the foot stays";
      EXPECT_EQ(p.secondAxis.y, 1);
      EXPECT_LE(std::fabs(std::atan(p.secondAxis.x)), 10 * kDegrees + 1e-4f) << "within the sway";
    }
  }
  // With rand seeded at 11, eight blades include both facings, first axis x of -1 and 1.
  EXPECT_EQ(facing, (std::set<float>{-1, 1})) << "blades face either way";
}

// The placement's box fits the turned picture: a picture turned by 90
// degrees has a box as wide as the picture is high.
TEST_F(ParticleKinds, APlacedPictureGetsAPlacementBoxAroundItsTurnedExtents) {
  struct Case {
    unsigned int rotation;
    int width, height;
  };
  // Size 100 and imageAspect 0.5 make a 100 by 50 picture; at 90 and 270 degrees the box becomes
  // 50 by 100, centred on (200, 300), so rotation 0 gives left 150 and top 275.
  const Case cases[] = {{0, 100, 50}, {90, 50, 100}, {180, 100, 50}, {270, 50, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    QN_StatObjConstructor placed;
    placed.size.SetValue(100, nullptr);
    placed.rotation.SetValue(c.rotation, nullptr);
    placed.placement.x.StoreQuietly(200);
    placed.placement.y.StoreQuietly(300);
    Particle p;
    p.sizeFactor = 1;
    p.imageAspect = 0.5f;  // twice as wide as high
    placed.PlaceParticle(p);
    EXPECT_EQ(p.position.x, 200);
    EXPECT_EQ(p.position.y, 300);
    const int width = placed.placement.right.Value() - placed.placement.left.Value();
    const int height = placed.placement.bottom.Value() - placed.placement.top.Value();
    EXPECT_NEAR(width, c.width, 1);
    EXPECT_NEAR(height, c.height, 1);
    EXPECT_NEAR(placed.placement.left.Value(), 200 - c.width / 2, 1);
    EXPECT_NEAR(placed.placement.top.Value(), 300 - c.height / 2, 1);
  }
}

TEST_F(ParticleKinds, AFlowerSwaysAboutTheFootOfItsStemWhateverItsTurn) {
  for (unsigned int rotation : {0u, 30u, 90u}) {
    SCOPED_TRACE(rotation);
    QN_FlowerConstructor flower;
    flower.size.SetValue(80, nullptr);
    flower.sway = 20;
    flower.rotation.SetValue(rotation, nullptr);
    flower.placement.x.StoreQuietly(400);
    flower.placement.y.StoreQuietly(400);
    Particle p = Spawned(flower);
    // The foot of the stem: the centre plus half the height along the second axis.
    const D3DXVECTOR3 foot = p.position + p.halfHeight * p.secondAxis;
    float widest = 0;
    for (int step = 0; step < 40; ++step) {
      Run(flower, p, 1);
      const D3DXVECTOR3 now = p.position + p.halfHeight * p.secondAxis;
      EXPECT_NEAR(now.x, foot.x, 1e-3f);
      EXPECT_NEAR(now.y, foot.y, 1e-3f);
      // Sum of the x and y distances of the centre from the placement point; above 1 shows the
      // flower moved while its foot stayed.
      widest = std::max(widest, std::fabs(p.position.x - 400) + std::fabs(p.position.y - 400));
    }
    EXPECT_GT(widest, 1.0f) << "it does sway";
  }
}

TEST_F(ParticleKinds, ADischargeNeverShowsTheSameStripFrameTwiceInARow) {
  QN_DischargeConstructor discharge;
  discharge.stripFrames = 3;
  unsigned int frame = 0;
  std::set<unsigned int> shown;
  for (int i = 0; i < 300; ++i) {
    const unsigned int next = discharge.NextFrame(frame);
    EXPECT_NE(next, frame);
    EXPECT_LT(next, 3u);
    shown.insert(next);
    frame = next;
  }
  EXPECT_EQ(shown.size(), 3u);
  // With 0 or 1 strip frames there is no other frame, so NextFrame(0) returns 0.
  for (unsigned int frames : {0u, 1u}) {
    discharge.stripFrames = frames;
    EXPECT_EQ(discharge.NextFrame(0), 0u) << frames << " frames: nothing else to show";
  }
}

}  // namespace
