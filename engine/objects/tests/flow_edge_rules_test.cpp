// The edge rules of a flow: what a particle does at each edge of the region
// (leave, fade, wait and come back on the opposite side; bounce; pass, wait
// outside and return), step by step through the flow's own update, with the
// runtime's random numbers seeded so that every draw is the same each run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "SpriteTestSupport.h"
#include "objects/QN_FlowConstructor.h"

namespace {

constexpr float kStep = 0.1f;  // seconds of object time per update

// A still flow (no speed) over the whole picture of 200 x 100 pixels, so that
// only the edge rules move its particles.
class FlowEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    std::srand(7);
    SetPictureSize(200, 100);
  }
  void TearDown() override { SetPictureSize(0, 0); }

  // One update of the flow at the next time.
  void Step(Particle& p) {
    time_ += kStep;
    flow_.AdvanceClock(time_);
    flow_.UpdateParticle(p);
  }

  static Particle At(float x, float y) {
    Particle p;
    p.position = {x, y, 0};
    p.halfWidth = 10;
    p.halfHeight = 10;
    p.sizeFactor = 1;
    p.drive = {1, 1, 0};
    return p;
  }

  QN_FlowConstructor flow_;
  float time_ = 0;
};

// The state of a particle after one step.
struct State {
  int edgeIndex;
  float phase;
  int held;
};

struct RuleCase {
  const char* name;
  int edge;
  int mode;
  unsigned int fadeOut, fadeIn;
  float x, y;
  std::vector<State> steps;
};

// Leaving on one side with all times 0: faded at once, waits one step, is put
// on the opposite side and shows again. With fade times, the phase falls and
// rises by the frame step over the fade.
TEST_F(FlowEdges, PassAndDisappearFadesWaitsAndComesBackOnTheOppositeSide) {
  const RuleCase cases[] = {
      {"right, at once", QN_BoundControl::kRight, 0, 0, 0, 215, 50,
       {{3, 1, 0}, {3, 0, 0}, {-1, 0, 1}, {3, 0, 1}, {-1, 1, 0}}},
      {"left, fading", QN_BoundControl::kLeft, 0, 200, 250, -15, 50,
       {{2, 1, 0}, {2, 0.5f, 0}, {2, 0, 0}, {-1, 0, 1}, {2, 0, 1}, {2, 0.4f, 0}, {2, 0.8f, 0}, {-1, 1, 0}}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    QN_BoundControl& edge = flow_.edges[static_cast<std::size_t>(c.edge)];
    edge.mode.SetValue(c.mode, nullptr);
    edge.fadeOutMs.SetValue(c.fadeOut, nullptr);
    edge.fadeInMs.SetValue(c.fadeIn, nullptr);
    Particle p = At(c.x, c.y);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      Step(p);
      EXPECT_EQ(p.edgeIndex, c.steps[i].edgeIndex) << "step " << i;
      EXPECT_NEAR(p.phase, c.steps[i].phase, 1e-4f) << "step " << i;
      EXPECT_EQ(p.held, c.steps[i].held) << "step " << i;
    }
  }
}

TEST_F(FlowEdges, TheReturningParticleLandsJustInsideTheOppositeEdgeAtARandomPlaceAlongIt) {
  struct Case {
    int edge;
    float x, y;
    float landedX, landedY;  // -1: anywhere along the edge
  };
  const Case cases[] = {{QN_BoundControl::kTop, 100, -20, -1, 99},
                        {QN_BoundControl::kBottom, 100, 120, -1, 1},
                        {QN_BoundControl::kLeft, -20, 50, 199, -1},
                        {QN_BoundControl::kRight, 220, 50, 1, -1}};
  std::vector<float> places;
  for (const Case& c : cases) {
    Particle p = At(c.x, c.y);
    for (int i = 0; i < 4; ++i) Step(p);
    EXPECT_EQ(p.edgeFading, 1) << c.edge;
    if (c.landedX >= 0) {
      EXPECT_FLOAT_EQ(p.position.x, c.landedX) << c.edge;
    }
    if (c.landedY >= 0) {
      EXPECT_FLOAT_EQ(p.position.y, c.landedY) << c.edge;
    }
    const float along = c.landedX >= 0 ? p.position.y : p.position.x;
    EXPECT_GE(along, 0) << c.edge;
    EXPECT_LE(along, c.landedX >= 0 ? 100 : 200) << c.edge;
    places.push_back(along);
  }
  EXPECT_NE(places[0], places[1]) << "places are drawn, not fixed";
}

// A reflecting edge turns the drive across it as soon as the particle reaches
// past it, then puts the particle one pixel inside.
TEST_F(FlowEdges, ReflectTurnsTheDriveAndKeepsTheParticleInside) {
  struct Case {
    int edge;
    float x, y;
    float driveX, driveY;  // after the first step
    float keptX, keptY;    // after the second
  };
  const Case cases[] = {{QN_BoundControl::kRight, 195, 50, -1, 1, 189, 50},
                        {QN_BoundControl::kRight, 250, 50, -1, 1, 189, 50},
                        {QN_BoundControl::kLeft, 5, 50, -1, 1, 11, 50},
                        {QN_BoundControl::kTop, 100, 5, 1, -1, 100, 11},
                        {QN_BoundControl::kBottom, 100, 95, 1, -1, 100, 89}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    QN_FlowConstructor flow;
    flow.edges[static_cast<std::size_t>(c.edge)].mode.SetValue(QN_BoundControl::kReflect, nullptr);
    Particle p = At(c.x, c.y);
    flow.AdvanceClock(kStep);
    flow.UpdateParticle(p);
    EXPECT_EQ(p.edgeIndex, c.edge);
    EXPECT_EQ(p.drive.x, c.driveX);
    EXPECT_EQ(p.drive.y, c.driveY);
    flow.AdvanceClock(2 * kStep);
    flow.UpdateParticle(p);
    EXPECT_FLOAT_EQ(p.position.x, c.keptX);
    EXPECT_FLOAT_EQ(p.position.y, c.keptY);
    EXPECT_EQ(p.edgeIndex, -1) << "inside again: the rule is over";
  }
}

// Waits of 1000..2000 ms: held just outside for the drawn wait, then back
// with the drive reversed.
TEST_F(FlowEdges, PassAndReflectHoldsTheParticleOutsideForTheWaitThenLetsItBack) {
  for (unsigned int seed : {1u, 2u, 3u, 4u}) {
    std::srand(seed);
    QN_FlowConstructor flow;
    QN_BoundControl& left = flow.edges[QN_BoundControl::kLeft];
    left.mode.SetValue(QN_BoundControl::kPassAndReflect, nullptr);
    left.delayMinMs.SetValue(1000, nullptr);
    left.delayMaxMs.SetValue(2000, nullptr);
    Particle p = At(-30, 50);
    float t = 0;
    float heldFor = 0;
    do {
      t += kStep;
      flow.AdvanceClock(t);
      flow.UpdateParticle(p);
      if (p.held) heldFor += kStep;
    } while (p.held && t < 5);
    EXPECT_FLOAT_EQ(p.position.x, -9) << "kept one pixel short of wholly outside";
    EXPECT_EQ(p.drive.x, -1);
    EXPECT_GE(heldFor, 1.0f - 1e-3f) << seed;
    EXPECT_LE(heldFor, 2.0f + kStep) << seed;
    EXPECT_EQ(p.edgeIndex, -1);
  }
}

// A particle that goes out a second time waits the whole of its new wait:
// what is left of the first wait's count does not cut the second one short.
TEST_F(FlowEdges, ASecondWaitAtAnEdgeLastsItsWholeLength) {
  struct Case {
    const char* name;
    int mode;
  };
  const Case cases[] = {{"pass and disappear", QN_BoundControl::kPassAndDisappear},
                        {"pass and reflect", QN_BoundControl::kPassAndReflect}};
  constexpr float kWait = 1.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QN_FlowConstructor flow;
    QN_BoundControl& left = flow.edges[QN_BoundControl::kLeft];
    left.mode.SetValue(c.mode, nullptr);
    left.delayMinMs.SetValue(1000, nullptr);
    left.delayMaxMs.SetValue(1000, nullptr);
    Particle p = At(-30, 50);
    float t = 0;
    for (int wait = 1; wait <= 3; ++wait) {
      SCOPED_TRACE(testing::Message() << "wait " << wait);
      p.position.x = -30;  // wholly beyond the left edge
      // Until the rule has held the particle and let it go again.
      float heldFor = 0;
      for (int step = 0; step < 100 && (heldFor == 0 || p.held || p.edgeIndex != -1); ++step) {
        t += kStep;
        flow.AdvanceClock(t);
        flow.UpdateParticle(p);
        if (p.held) heldFor += kStep;
      }
      EXPECT_GE(heldFor, kWait - 1e-3f);
      EXPECT_LE(heldFor, kWait + 3 * kStep);
    }
  }
}

TEST_F(FlowEdges, OnlyTheEdgeWhoseRuleIsInProgressActsOnAParticle) {
  Particle p = At(215, -20);  // beyond the right and the top edge
  p.edgeIndex = QN_BoundControl::kRight;
  flow_.AdvanceClock(kStep);
  const bool handled[] = {flow_.edges[0].ApplyEdgeRule(p, flow_), flow_.edges[1].ApplyEdgeRule(p, flow_),
                          flow_.edges[2].ApplyEdgeRule(p, flow_)};
  for (bool h : handled) EXPECT_FALSE(h);
  EXPECT_TRUE(flow_.edges[3].ApplyEdgeRule(p, flow_));
  EXPECT_EQ(p.edgeIndex, QN_BoundControl::kRight);
}

TEST_F(FlowEdges, RecordsWithoutAnEdgeOrWithAnUnknownModeHandleNothingNew) {
  Particle p = At(215, 50);
  const QN_BoundControl unbound;
  EXPECT_FALSE(unbound.ApplyEdgeRule(p, flow_));
  flow_.edges[3].mode.SetValue(9, nullptr);
  EXPECT_FALSE(flow_.edges[3].ApplyEdgeRule(p, flow_));
  p.edgeIndex = 3;
  EXPECT_TRUE(flow_.edges[3].ApplyEdgeRule(p, flow_)) << "a rule in progress ends only by its own mode";
}

}  // namespace
