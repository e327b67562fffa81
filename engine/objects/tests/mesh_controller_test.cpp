// The controllers of the 3D objects without a device: the clock's hands at
// given local times and its square, the butterflies' wing beat and flight
// rules, the instances of a 3D object, and the drift, wrap and tumble of the
// copies of a 3D-in-2D array. Every case fixes the random sequence, so each
// run computes the same matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "SpriteTestSupport.h"
#include "objects/AC_Butterfly.h"
#include "objects/ClockControllers.h"
#include "objects/MeshInstances.h"
#include "objects/QN_3D_in_2D_array.h"
#include "objects/QN_ButterflyConstructor.h"
#include "objects/QN_ClockConstructor.h"

namespace {

// The picture that SetUp installs for every case; the clock's default centre (400, 300) is half of
// it, and the butterfly and drift cases place their points just outside these 800 by 600 pixels.
constexpr std::uint32_t kWidth = 800;
constexpr std::uint32_t kHeight = 600;

// D3DXVec3TransformCoord treats the point as (x, y, z, 1) and divides by the resulting w, so a
// translation in the matrix moves the point; the cases use this to find where a mesh point lands.
D3DXVECTOR3 Transformed(const D3DXVECTOR3& point, const D3DXMATRIX& m) {
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &point, &m);
  return out;
}

::testing::AssertionResult MatricesNear(const D3DXMATRIX& a, const D3DXMATRIX& b, float tolerance = 1e-4f) {
  // Every one of the 16 elements is checked and the first one off by more than the tolerance is
  // reported; a tolerance of 0 demands exactly equal floats.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(a.m[r][c] - b.m[r][c]) > tolerance)
        return ::testing::AssertionFailure() << "element (" << r << ", " << c << "): " << a.m[r][c] << " vs "
                                             << b.m[r][c];
  return ::testing::AssertionSuccess();
}

// Each case starts from the same picture size and the same random seed, and leaves no picture size
// or clock source behind for the next case.
class MeshControllers : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPictureSize(kWidth, kHeight);
    std::srand(12345);
  }
  void TearDown() override {
    SetPictureSize(0, 0);
    // Without this a later case would still read g_clockTime, or NoTime, through the static
    // source.
    AC_ClockArrow::SetTimeSource(nullptr);
  }
};

// --- clock ---------------------------------------------------------------------

std::tm g_clockTime{};
// A case sets g_clockTime before Update to choose the time the hands read; NoTime returns an empty
// optional, the case of a time that cannot be read.
std::optional<std::tm> FixedTime() { return g_clockTime; }
std::optional<std::tm> NoTime() { return std::nullopt; }

// Every other field stays 0; the angle cases use only the hour, minute and second.
std::tm At(int hours, int minutes, int seconds) {
  std::tm time{};
  time.tm_hour = hours;
  time.tm_min = minutes;
  time.tm_sec = seconds;
  return time;
}

// Worked: at 3:30 the minute hand is 30 x 6 = 180 and the hour hand 3 x 30 + 30 x 0.5 = 105, and
// 15:30 gives the same, so hours wrap at 12; 30 seconds add 3 to the minute hand; at 23:59:59 the
// minute hand is 354 + 5.9 = 359.9 while the hour hand is 330 + 29.5 = 359.5.
TEST_F(MeshControllers, HandAnglesFollowTheLocalTime) {
  struct Case {
    std::tm time;
    float minute, hour;
  } cases[] = {
      {At(3, 30, 0), 180, 105},  {At(15, 30, 0), 180, 105}, {At(0, 0, 0), 0, 0},
      {At(12, 0, 30), 3, 0},     {At(9, 45, 0), 270, 292.5f}, {At(23, 59, 59), 359.9f, 359.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time.tm_hour << ":" << c.time.tm_min << ":" << c.time.tm_sec);
    EXPECT_NEAR(AC_ClockArrow::MinuteAngle(c.time), c.minute, 1e-3f);
    EXPECT_NEAR(AC_ClockArrow::HourAngle(c.time), c.hour, 1e-3f);
  }
}

// The tip of each hand, in picture pixels: the clock mesh's 12 o'clock point
// (0, 0, 50) carried through the hand's node and the clock body.
struct HandTips {
  D3DXVECTOR3 hour, minute;
};

// The hour hand is read from the first child node and the minute hand from the last, matching the
// lengths 100 and 128 checked below.
HandTips TipsOf(const QN_3DObjArray& clock) {
  const QN_Frame* root = clock.Instances().front();
  const D3DXVECTOR3 twelve(0, 0, 50);
  return {Transformed(twelve, root->children.front()->world), Transformed(twelve, root->children.back()->world)};
}

// Size 400 gives hands of 0.25 x 400 = 100 and 0.32 x 400 = 128 pixels; at 3:30 the hour tip is
// near (400 + 100 sin 105, 300 - 100 cos 105) = (496.6, 325.9).
TEST_F(MeshControllers, ClockHandsPointAtTheTime) {
  AC_ClockArrow::SetTimeSource(&FixedTime);
  QN_ClockConstructor clock;  // size 400, centred at (400, 300)
  const std::unique_ptr<QN_ABObj> runtime(clock.CreateRuntimeObject());
  auto& array = static_cast<QN_3DObjArray&>(*runtime);
  struct Case {
    std::tm time;
    float hourDegrees, minuteDegrees;
  } cases[] = {{At(3, 30, 0), 105, 180}, {At(9, 0, 0), 270, 0}, {At(6, 15, 0), 187.5f, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time.tm_hour);
    g_clockTime = c.time;
    // The update runs the hand controllers, so the nodes' world matrices take up the time just
    // stored in g_clockTime.
    runtime->Update(0.02f);
    const HandTips tips = TipsOf(array);
    // Hands reach 0.25 (hour) and 0.32 (minute) of the size from the centre,
    // clockwise from straight up (y grows downwards).
    const auto expect = [](const D3DXVECTOR3& tip, float degrees, float length) {
      EXPECT_NEAR(tip.x, 400 + length * std::sin(DegreesToRadians(degrees)), 0.05f);
      EXPECT_NEAR(tip.y, 300 - length * std::cos(DegreesToRadians(degrees)), 0.05f);
    };
    expect(tips.hour, c.hourDegrees, 100);
    expect(tips.minute, c.minuteDegrees, 128);
  }
}

// With a source that yields no time, Apply must leave the hand's matrix exactly as it was rather
// than reset it.
TEST_F(MeshControllers, HandStaysWhereItWasWhenTheTimeCannotBeRead) {
  AC_ClockArrow arrow(false);
  QN_Frame hand;
  D3DXMatrixTranslation(&hand.world, 1, 2, 3);
  const D3DXMATRIX before = hand.world;
  AC_ClockArrow::SetTimeSource(&NoTime);
  arrow.Apply(hand);
  EXPECT_TRUE(MatricesNear(hand.world, before));
}

TEST_F(MeshControllers, ClockSquareFollowsSizeAndCentre) {
  QN_ClockConstructor clock;
  const std::unique_ptr<QN_ABObj> runtime(clock.CreateRuntimeObject());
  auto& owner = static_cast<QN_ClockConstructor&>(*runtime->Owner());
  // Size 300 about the default centre (400, 300) gives the square 250..550 by 150..450.
  owner.size.SetValue(300, nullptr);
  EXPECT_EQ(owner.rect.left.Value(), 250);
  EXPECT_EQ(owner.rect.right.Value(), 550);
  EXPECT_EQ(owner.rect.top.Value(), 150);
  EXPECT_EQ(owner.rect.bottom.Value(), 450);
  // StoreQuietly changes the centre without telling observers; the rectangle's edges move only
  // when NotifyObservers runs, giving left 100 - 150 = -50 and bottom 200 + 150 = 350.
  owner.rect.x.StoreQuietly(100);
  owner.rect.y.StoreQuietly(200);
  owner.rect.NotifyObservers(nullptr);
  EXPECT_EQ(owner.rect.left.Value(), -50);
  EXPECT_EQ(owner.rect.bottom.Value(), 350);
  // The body now scales by 300 and stands at the new centre.
  runtime->Update(0.02f);
  const QN_Frame* root = static_cast<QN_3DObjArray&>(*runtime).Instances().front();
  const D3DXVECTOR3 centre = Transformed({0, 0, 0}, root->world);
  EXPECT_NEAR(centre.x, 100, 1e-3f);
  EXPECT_NEAR(centre.y, 200, 1e-3f);
  // The mesh point (50, 0, 0) lands at 100 + 50 x 3 = 250, so the body scales by 300 / 100.
  const D3DXVECTOR3 rim = Transformed({50, 0, 0}, root->world);
  EXPECT_NEAR(rim.x, 250, 1e-3f) << "the mesh's radius 50 becomes half the size";
}

// With a picture size of 0 the constructor cannot centre the clock; the size is set before
// CreateRuntimeObject, which then centres it at (320, 240) with left 320 - 200 = 120 for the
// default size 400.
TEST_F(MeshControllers, UnplacedClockIsCentredWhenFirstRealised) {
  SetPictureSize(0, 0);
  QN_ClockConstructor clock;
  clock.positioned = false;
  SetPictureSize(640, 480);
  const std::unique_ptr<QN_ABObj> runtime(clock.CreateRuntimeObject());
  EXPECT_TRUE(clock.positioned);
  EXPECT_EQ(clock.rect.x.Value(), 320);
  EXPECT_EQ(clock.rect.y.Value(), 240);
  EXPECT_EQ(clock.rect.left.Value(), 120);
  POINT inside{320, 240}, outside{10, 10};
  EXPECT_TRUE(runtime->HitTest(&inside, 0));
  EXPECT_FALSE(runtime->HitTest(&outside, 0));
}

// --- instances -------------------------------------------------------------------

TEST_F(MeshControllers, CountChangesAppendNewInstancesAndRemoveTheOldestFirst) {
  // Growing from 3 to 5 keeps the first three instance pointers in front; each butterfly adds one
  // body node to mesh 0 and two wing nodes to mesh 1.
  QN_ButterflyConstructor butterflies;
  butterflies.count.SetValue(3, nullptr);
  const std::unique_ptr<QN_ABObj> runtime(butterflies.CreateRuntimeObject());
  auto& array = static_cast<QN_3DObjArray&>(*runtime);
  auto& owner = static_cast<QN_ButterflyConstructor&>(*runtime->Owner());
  const std::vector<QN_Frame*> first(array.Instances().begin(), array.Instances().end());
  ASSERT_EQ(first.size(), 3u);
  owner.count.SetValue(5, nullptr);
  const std::vector<QN_Frame*> five(array.Instances().begin(), array.Instances().end());
  ASSERT_EQ(five.size(), 5u);
  EXPECT_EQ(std::vector<QN_Frame*>(five.begin(), five.begin() + 3), first);
  EXPECT_EQ(array.Meshes()[0].nodes.size(), 5u) << "one body per butterfly";
  EXPECT_EQ(array.Meshes()[1].nodes.size(), 10u) << "two wings per butterfly";
  // Shrinking to 2 keeps the newest two, five[3] and five[4], and leaves 4 wing nodes; the huge
  // count below is cut to kMaxInstances.
  owner.count.SetValue(2, nullptr);
  EXPECT_EQ(std::vector<QN_Frame*>(array.Instances().begin(), array.Instances().end()),
            (std::vector<QN_Frame*>{five[3], five[4]}))
      << "the oldest go first";
  EXPECT_EQ(array.Meshes()[1].nodes.size(), 4u);
  owner.count.SetValue(1000000, nullptr);
  EXPECT_EQ(array.Instances().size(), QN_3D_Obj_Ctrl::kMaxInstances);
}

// --- butterflies -------------------------------------------------------------------

struct Flight {
  // The frame and controller pointers are taken from the object that runtime holds.
  std::unique_ptr<QN_ABObj> runtime;
  QN_Frame* root;
  AC_Butterfly* body;
  AC_ButterflyWing* wing1;
  AC_ButterflyWing* wing2;
};

// The body controller sits on the instance's root and one wing controller on each of its first and
// last children; dynamic_cast yields null for a controller of another type, which the wing case
// asserts against.
Flight MakeFlight(QN_ButterflyConstructor& butterflies) {
  Flight flight;
  flight.runtime.reset(butterflies.CreateRuntimeObject());
  flight.root = static_cast<QN_3DObjArray&>(*flight.runtime).Instances().front();
  flight.body = dynamic_cast<AC_Butterfly*>(flight.root->MotionController());
  flight.wing1 = dynamic_cast<AC_ButterflyWing*>(flight.root->children.front()->MotionController());
  flight.wing2 = dynamic_cast<AC_ButterflyWing*>(flight.root->children.back()->MotionController());
  return flight;
}

TEST_F(MeshControllers, WingsBeatUpToTheirLimitAndBack) {
  QN_ButterflyConstructor butterflies;
  Flight flight = MakeFlight(butterflies);
  ASSERT_NE(flight.body, nullptr);
  ASSERT_NE(flight.wing1, nullptr);
  ASSERT_NE(flight.wing2, nullptr);
  // Steps of 0.05 s at real-time speed: 7 x rate degrees a second.
  const float expected[] = {35, 70, 14, -42, -98, -63};
  float t = 0;
  for (const float flap : expected) {
    t += 0.05f;
    flight.runtime->Update(t);
    SCOPED_TRACE(t);
    EXPECT_NEAR(flight.body->flap, flap, 1e-3f);
    D3DXMATRIX mirror;
    // The second wing uses the first wing's rotation followed by a mirror in x, and each wing's
    // flag and the node's winding follow the sign of the flap.
    D3DXMatrixScaling(&mirror, -1, 1, 1);
    EXPECT_TRUE(MatricesNear(flight.wing1->matrix, RotationZ(flap)));
    EXPECT_TRUE(MatricesNear(flight.wing2->matrix, RotationZ(flap) * mirror));
    EXPECT_EQ(flight.wing1->flag, flap > 0);
    EXPECT_EQ(flight.wing2->flag, flap < 0);
    const QN_Frame& wingNode = *flight.root->children.front();
    // D3DX multiplies row vectors, so the node's own matrix comes first, then the wing rotation,
    // then the parent's world; the looser tolerance allows for rounding in the chained products.
    EXPECT_TRUE(MatricesNear(wingNode.world, wingNode.local * flight.wing1->matrix * flight.root->world, 1e-2f));
    EXPECT_EQ(wingNode.winding, flap > 0 ? 1 : 0);
  }
}

TEST_F(MeshControllers, SameRandomSequenceFliesTheSameWay) {
  std::vector<D3DXMATRIX> worlds[2];
  for (auto& run : worlds) {
    // Seeding inside the loop, before the constructor, repeats the draws made at creation as well
    // as those made in the 120 updates.
    std::srand(99);
    QN_ButterflyConstructor butterflies;
    Flight flight = MakeFlight(butterflies);
    for (int frame = 1; frame <= 120; ++frame) {
      flight.runtime->Update(frame * 0.04f);
      run.push_back(flight.root->world);
    }
  }
  for (std::size_t i = 0; i < worlds[0].size(); ++i) ASSERT_TRUE(MatricesNear(worlds[0][i], worlds[1][i], 0)) << i;
}

TEST_F(MeshControllers, ButterflyLeavingTheRegionIsSentBack) {
  struct Case {
    const char* what;
    float x, y;
    int requestedMode;
    float liftTarget;
    // For the first two cases the heading target is compared with the value captured before the
    // update.
    float headingTarget;  // NAN: unchanged
  } cases[] = {
      {"above the top", 400, -20, AC_Butterfly::kGliding, 100, NAN},
      {"below the bottom", 400, 620, AC_Butterfly::kFlapping, -190, NAN},
      {"left of the region", -10, 300, AC_Butterfly::kFlapping, 50, 0},
      {"right of the region", 810, 300, AC_Butterfly::kFlapping, 50, -180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QN_ButterflyConstructor butterflies;
    Flight flight = MakeFlight(butterflies);
    AC_Butterfly& body = *flight.body;
    body.position = {c.x, c.y, 0};
    const float heading = body.heading.target;
    flight.runtime->Update(0.01f);
    EXPECT_EQ(body.requestedMode, c.requestedMode);
    EXPECT_FLOAT_EQ(body.lift.target, c.liftTarget);
    if (std::isnan(c.headingTarget)) {
      EXPECT_FLOAT_EQ(body.heading.target, heading);
    } else {
      EXPECT_FLOAT_EQ(body.heading.target, c.headingTarget);
      EXPECT_FLOAT_EQ(std::fabs(body.heading.rate), 350);
      EXPECT_FLOAT_EQ(body.speed.target, 300);
    }
  }
}

TEST_F(MeshControllers, SlowButterflyReturnsToFlappingAtRate160) {
  QN_ButterflyConstructor butterflies;
  Flight flight = MakeFlight(butterflies);
  AC_Butterfly& body = *flight.body;
  body.position = {400, 300, 0};
  body.mode = AC_Butterfly::kGliding;
  body.requestedMode = AC_Butterfly::kFlapping;
  body.flapMax = 0;
  // Value 20, target 20, rate 350: a slow butterfly holding its speed, which makes the requested
  // flapping take effect in one update with rate 160 and limit 55.
  body.speed = {20, 20, 350};
  flight.runtime->Update(0.01f);
  EXPECT_EQ(body.mode, AC_Butterfly::kFlapping);
  EXPECT_FLOAT_EQ(body.flapRate, 160);
  EXPECT_FLOAT_EQ(body.flapMax, 55);
}

TEST_F(MeshControllers, RampsMoveTowardsTheirTargetWithoutOvershoot) {
  struct Case {
    Ramp start;
    float dt;
    float value;
  } steps[] = {{{0, 10, 4}, 1, 4}, {{0, 10, 4}, 3, 10}, {{10, 0, -4}, 3, 0}, {{5, 5, 4}, 1, 5}};
  for (Case c : steps) {
    c.start.Step(c.dt);
    EXPECT_FLOAT_EQ(c.start.value, c.value);
  }
  Ramp ramp{50, 50, 250};
  // A rate of 0 keeps the size 250 and points it from 50 towards -190; a nonzero rate gives +30 or
  // -30 by the side the target lies on.
  ramp.Retarget(-190, 0);
  EXPECT_FLOAT_EQ(ramp.rate, -250) << "the size of the rate is kept, its sign points at the target";
  ramp.Retarget(100, 30);
  EXPECT_FLOAT_EQ(ramp.rate, 30);
  ramp.Retarget(0, 30);
  EXPECT_FLOAT_EQ(ramp.rate, -30);
}

// --- 3D-in-2D arrays ---------------------------------------------------------------

TEST_F(MeshControllers, DirectionGivesTheDriftAndItsPerpendicular) {
  struct Case {
    float degrees;
    float alongX, alongY, acrossX, acrossY;
  } cases[] = {{0, 1, 0, 0, -1}, {90, 0, -1, -1, 0}, {180, -1, 0, 0, 1}, {270, 0, 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    ArrayAnimParams params;
    params.InitAnimParams(c.degrees);
    EXPECT_NEAR(params.along.x, c.alongX, 1e-6f);
    EXPECT_NEAR(params.along.y, c.alongY, 1e-6f);
    EXPECT_NEAR(params.across.x, c.acrossX, 1e-6f);
    EXPECT_NEAR(params.across.y, c.acrossY, 1e-6f);
  }
}

TEST_F(MeshControllers, CopyDriftsByItsPaceAndWrapsRoundAtTheEdges) {
  ArrayAnimParams params;
  params.size.StoreQuietly(40);
  params.speed.StoreQuietly(50);
  params.InitAnimParams(270);  // down the picture
  QN_SreamAnim copy(params);
  copy.drift = 0;
  copy.pace = 0.1f;
  copy.SetPosition(100, 100);
  // The first step at shared time 0 sets the starting time, so the second sees a step of 0.1 s: 50
  // x 0.1 x 0.1 x 50 = 25 pixels down, from 100 to 125.
  QN_SreamAnim::SetSharedTime(0);
  copy.StepPosition();
  QN_SreamAnim::SetSharedTime(0.1f);
  copy.StepPosition();
  EXPECT_NEAR(copy.X(), 100, 1e-3f);
  EXPECT_NEAR(copy.Y(), 125, 1e-3f) << "speed x pace x step x 50 pixels";
  // The next step carries the copy from 621 to 646, past the bottom plus half the size (620), so
  // it reappears at -20 with a new x inside the picture.
  copy.SetPosition(300, 621);
  QN_SreamAnim::SetSharedTime(0.2f);
  copy.StepPosition();
  EXPECT_FLOAT_EQ(copy.Y(), -20) << "half the size above the top";
  EXPECT_GE(copy.X(), 0);
  EXPECT_LE(copy.X(), 800);
}

// The copy reads its parameters while stepping, so changing changeRate after 1999 frames with the
// rate at 0 lets the drift change within the next 100 frames.
TEST_F(MeshControllers, SideDriftNeverChangesWithChangeRateZero) {
  ArrayAnimParams params;
  params.speed.StoreQuietly(100);
  params.sway.StoreQuietly(50);
  params.changeRate.StoreQuietly(0);
  QN_SreamAnim copy(params);
  const float drift = copy.drift;
  for (int frame = 1; frame < 2000; ++frame) {
    QN_SreamAnim::SetSharedTime(frame * 0.1f);
    copy.StepPosition();
  }
  EXPECT_EQ(copy.drift, drift);
  params.changeRate.StoreQuietly(100);
  for (int frame = 2000; frame < 2100; ++frame) {
    QN_SreamAnim::SetSharedTime(frame * 0.1f);
    copy.StepPosition();
  }
  EXPECT_NE(copy.drift, drift) << "a change rate lets the drift change";
}

TEST_F(MeshControllers, LeafTumblesAboutItsPlace) {
  ArrayAnimParams params;
  params.size.StoreQuietly(40);
  params.spin.StoreQuietly(100);
  params.sway.StoreQuietly(50);
  params.speed.StoreQuietly(0);
  QN_LeafFallAnim leaf(params);
  leaf.SetPosition(200, 150);
  // Worked: turn 0 reaches 10 x 0.1 x spin 100 x 0.4 = 40 degrees and turn 3 reaches 5 x 0.1 x
  // sway 50 x 0.4 = 10 degrees; the others stay at 0.
  leaf.turns[0] = {10, 0};
  leaf.turns[1] = {0, 0};
  leaf.turns[2] = {0, 0};
  leaf.turns[3] = {5, 0};
  leaf.turns[4] = {0, 0};
  QN_Frame node;
  SetMeshBounds(node, 20, {0, 0, 0});
  QN_SreamAnim::SetSharedTime(0);
  leaf.Apply(node);
  QN_SreamAnim::SetSharedTime(0.1f);
  leaf.Apply(node);
  EXPECT_FLOAT_EQ(leaf.turns[0].angle, 10 * 0.1f * 100 * 0.4f);
  EXPECT_FLOAT_EQ(leaf.turns[3].angle, 5 * 0.1f * 50 * 0.4f);
  D3DXMATRIX s, a1, arm, a4, place;
  D3DXMatrixScaling(&s, 1, 1, 1);  // size 40 over a radius of 20, halved
  D3DXMatrixRotationX(&a1, DegreesToRadians(40));
  D3DXMatrixTranslation(&arm, 0, 0, 50);
  D3DXMatrixRotationY(&a4, DegreesToRadians(10));
  D3DXMatrixTranslation(&place, 200, 150, 0);
  // The node is scaled, tumbled about x, carried 50 along z, swung about y, then placed at (200,
  // 150).
  EXPECT_TRUE(MatricesNear(node.world, s * a1 * arm * a4 * place));
}

// Over 1000 leaves from the fixture's seed, about half (500 within 60) draw a swing rate of 0, and
// every leaf's first three turn rates lie between 7 and 10 in size.
TEST_F(MeshControllers, AboutHalfTheLeavesDoNotSwing) {
  ArrayAnimParams params;
  int still = 0;
  for (int i = 0; i < 1000; ++i) {
    const QN_LeafFallAnim leaf(params);
    if (leaf.turns[3].rate == 0) ++still;
    for (int t = 0; t < 3; ++t) {
      EXPECT_GE(std::fabs(leaf.turns[t].rate), 7);
      EXPECT_LE(std::fabs(leaf.turns[t].rate), 10);
    }
  }
  EXPECT_NEAR(still, 500, 60);
}

TEST_F(MeshControllers, ArrayCountSetterKeepsToItsRangeAndDropsTheOldestCopies) {
  QN_3D_in_2D_array_Constructor leaves;
  leaves.SetCount(10);
  const std::unique_ptr<QN_ABObj> runtime(leaves.CreateRuntimeObject());
  auto& array = static_cast<QN_3D_in_2D_array&>(*runtime);
  auto& owner = static_cast<QN_3D_in_2D_array_Constructor&>(*runtime->Owner());
  // The constructor keeps a pointer back to the array it created.
  EXPECT_EQ(owner.runtime, &array);
  const std::vector<QN_Frame*> ten(array.Mesh().children.begin(), array.Mesh().children.end());
  ASSERT_EQ(ten.size(), 10u);
  // The counts 0 and 101 are ignored: both the stored count and the copies stay at 10.
  for (unsigned int ignored : {0u, 101u}) {
    owner.SetCount(ignored);
    EXPECT_EQ(owner.count.Value(), 10u);
    EXPECT_EQ(array.Mesh().children.size(), 10u);
  }
  // Shrinking to 5 drops the five oldest copies from both the children and the mesh's node list,
  // keeping them in order.
  owner.SetCount(5);
  EXPECT_EQ(std::vector<QN_Frame*>(array.Mesh().children.begin(), array.Mesh().children.end()),
            std::vector<QN_Frame*>(ten.begin() + 5, ten.end()));
  EXPECT_EQ(array.Mesh().nodes, std::vector<QN_Frame*>(ten.begin() + 5, ten.end()));
  // A record may hold any count; the copies stay within the editor's range.
  owner.count.StoreQuietly(5000);
  array.ResizeCopies();
  EXPECT_EQ(array.Mesh().children.size(), QN_3D_in_2D_array_Constructor::kMaxCount);
}

}  // namespace
