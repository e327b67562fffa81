// The sprite base as the particle kinds see it: the object clock, the region
// in fractions and pixels, the common settings turned into particle colours
// and sizes, the particle operations, and the runtime object that keeps,
// moves and animates the particles of its own clone.
#include <gtest/gtest.h>

#include <d3dx9.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "SpriteTestSupport.h"
#include "TestDevice.h"
#include "TestRenderer.h"
#include "core/DocPictures.h"
#include "core/ReaderRegistry.h"
#include "core/RandomRange.h"
#include "core/ReaderRegistry.h"
#include "objects/ParticleOps.h"
#include "render/QN_2D_Light.h"

namespace {

// --- the clock -------------------------------------------------------------------

struct ClockCase {
  // The speed scales the clock; the cases below give 50 as real time, 100 as twice as fast and 0
  // as frozen.
  unsigned int speed;
  // Each scene time is passed to AdvanceClock in turn.
  std::vector<float> times;
  float objectTime;
  float frameStep;
  // Expected step ignoring the speed; in the cases it is the size of the last time change, capped
  // at 0.1.
  float rawStep;
};

class SpriteClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(SpriteClock, AdvancesByTheCappedStepTimesTheSpeed) {
  const ClockCase& c = GetParam();
  TestRegion region;
  region.speed.SetValue(c.speed, nullptr);
  // The clock is advanced once for each listed time, each step measured from the previous time.
  for (float t : c.times) region.AdvanceClock(t);
  EXPECT_NEAR(region.objectTime, c.objectTime, 1e-5f);
  EXPECT_NEAR(region.frameStep, c.frameStep, 1e-5f);
  EXPECT_NEAR(region.rawStep, c.rawStep, 1e-5f);
  // The last time is kept as passed, even when the step was capped or the time went back.
  EXPECT_EQ(region.lastTime, c.times.back());
}

// The frame step is the time change, capped at 0.2, times speed / 50. Speed 25 with 0.1 gives
// 0.05; 1000 from 0 gives 0.2. For 1.0 then 0.9, the steps are 0.2 and |0.9 − 1.0| = 0.1, so the
// object time is 0.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteClock,
    ::testing::Values(ClockCase{50, {0.05f, 0.10f}, 0.1f, 0.05f, 0.05f},  // real time
                      ClockCase{50, {1000.0f}, 0.2f, 0.2f, 0.1f},         // a first step from 0 is capped
                      ClockCase{100, {0.05f}, 0.1f, 0.1f, 0.05f},        // twice as fast
                      ClockCase{25, {0.1f}, 0.05f, 0.05f, 0.1f},
                      ClockCase{0, {0.3f, 0.35f}, 0.0f, 0.0f, 0.05f},    // frozen; the raw step runs on
                      ClockCase{50, {1.0f, 0.9f}, 0.3f, 0.1f, 0.1f}));  // time going back counts as a step

TEST(SpriteClockReset, StartsAgainFromZero) {
  TestRegion region;
  region.AdvanceClock(5.0f);
  // A reset clears all four clock values, including the last time, so the next step is measured
  // from 0.
  region.ResetClock();
  EXPECT_EQ(region.objectTime, 0.0f);
  EXPECT_EQ(region.lastTime, 0.0f);
  EXPECT_EQ(region.frameStep, 0.0f);
  EXPECT_EQ(region.rawStep, 0.0f);
}

// --- the region ------------------------------------------------------------------

class SpriteRegion : public ::testing::Test {
 protected:
  // A 1000 × 500 picture turns the test fractions into whole pixel values.
  void SetUp() override { SetPictureSize(1000, 500); }
  // The picture size is cleared again, so later tests start without a picture.
  void TearDown() override { SetPictureSize(0, 0); }
};

TEST_F(SpriteRegion, ANewObjectCoversThePictureInPixels) {
  const TestRegion region;
  EXPECT_EQ(region.pixelRegion.left.Value(), 0);
  EXPECT_EQ(region.pixelRegion.right.Value(), 1000);
  EXPECT_EQ(region.pixelRegion.top.Value(), 0);
  EXPECT_EQ(region.pixelRegion.bottom.Value(), 500);
  EXPECT_EQ(region.regionRight, 1.0f);
  EXPECT_EQ(region.regionBottom, 1.0f);
}

// Pixels are the fraction times the picture size: 0.25 × 1000 = 250 and 0.1 × 500 = 50. Typing
// pixels sets only that edge's fraction: 500 / 1000 = 0.5 and 100 / 500 = 0.2.
TEST_F(SpriteRegion, FractionsShowInPixelsAndTypedPixelsSetTheFractions) {
  TestRegion region;
  region.regionLeft = 0.25f;
  region.regionRight = 0.75f;
  region.regionTop = 0.1f;
  region.SyncPixelRegion();
  EXPECT_EQ(region.pixelRegion.left.Value(), 250);
  EXPECT_EQ(region.pixelRegion.right.Value(), 750);
  EXPECT_EQ(region.pixelRegion.top.Value(), 50);

  region.pixelRegion.right.SetValue(500, nullptr);
  EXPECT_FLOAT_EQ(region.regionRight, 0.5f);
  region.pixelRegion.bottom.SetValue(100, nullptr);
  EXPECT_FLOAT_EQ(region.regionBottom, 0.2f);
  EXPECT_FLOAT_EQ(region.regionLeft, 0.25f) << "the other edges keep their fractions";
}

// With a 0 × 0 picture the pixels read 0, but the fractions are not worked back from them. Once
// the picture returns, syncing again gives 0.25 × 1000 = 250.
TEST_F(SpriteRegion, WithoutAPictureTheFractionsAreKept) {
  TestRegion region;
  region.regionLeft = 0.25f;
  SetPictureSize(0, 0);
  region.SyncPixelRegion();
  EXPECT_EQ(region.pixelRegion.right.Value(), 0);
  EXPECT_FLOAT_EQ(region.regionLeft, 0.25f);
  EXPECT_EQ(region.regionRight, 1.0f) << "not 0 / 0";
  SetPictureSize(1000, 500);
  region.SyncPixelRegion();
  EXPECT_EQ(region.pixelRegion.left.Value(), 250);
  EXPECT_EQ(region.pixelRegion.right.Value(), 1000);
}

// Each copy's pixel edges write to that copy's own fractions: 100 / 1000 = 0.1 lands only in the
// copy, and 250 / 500 = 0.5 only in the original.
TEST_F(SpriteRegion, ACopyHasPixelEdgesOfItsOwn) {
  TestRegion original;
  TestRegion copy(original);
  copy.pixelRegion.left.SetValue(100, nullptr);
  EXPECT_FLOAT_EQ(copy.regionLeft, 0.1f);
  EXPECT_EQ(original.regionLeft, 0.0f);
  original.pixelRegion.top.SetValue(250, nullptr);
  EXPECT_FLOAT_EQ(original.regionTop, 0.5f);
  EXPECT_EQ(copy.regionTop, 0.0f);
}

// The float to int conversion saturates rather than overflowing: NaN gives 0, 1e30 gives int max
// and −1e30 gives int min.
TEST_F(SpriteRegion, FractionsOutsideAnyIntStillGiveDefinedPixels) {
  TestRegion region;
  region.regionLeft = std::numeric_limits<float>::quiet_NaN();
  region.regionRight = 1e30f;
  region.regionTop = -1e30f;
  region.SyncPixelRegion();
  EXPECT_EQ(region.pixelRegion.left.Value(), 0);
  EXPECT_EQ(region.pixelRegion.right.Value(), std::numeric_limits<int>::max());
  EXPECT_EQ(region.pixelRegion.top.Value(), std::numeric_limits<int>::min());
}

// The corners run left-bottom, left-top, right-bottom, right-top, with z 1 and v 1 at the bottom.
// In pixels, left 0.1 × 1000 = 100, right 600, top 0.2 × 500 = 100 and bottom 400.
TEST_F(SpriteRegion, ScreenQuadIsTheRegionInPixels) {
  TestRegion region;
  region.regionLeft = 0.1f;
  region.regionRight = 0.6f;
  region.regionTop = 0.2f;
  region.regionBottom = 0.8f;
  ScreenQuad quad;
  region.GetScreenQuad(quad);
  const float expected[4][5] = {{100, 400, 1, 0, 1}, {100, 100, 1, 0, 0}, {600, 400, 1, 1, 1}, {600, 100, 1, 1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(quad.corner[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(quad.corner[i].y, expected[i][1]) << i;
    EXPECT_EQ(quad.corner[i].z, expected[i][2]) << i;
    EXPECT_EQ(quad.corner[i].u, expected[i][3]) << i;
    EXPECT_EQ(quad.corner[i].v, expected[i][4]) << i;
  }
  // The hit test fails even at a point inside the region (300, 200).
  EXPECT_FALSE(region.HitTest(300, 200));
}

// The range is x 200..400 and y 250..300. Seeding with 7 twice makes the point reuse the two draws
// taken first: the first draw sets x and the second sets y.
TEST_F(SpriteRegion, RandomPointsDrawXThenYInsideTheRegion) {
  TestRegion region;
  region.regionLeft = 0.2f;
  region.regionRight = 0.4f;
  region.regionTop = 0.5f;
  region.regionBottom = 0.6f;
  std::srand(7);
  const int rx = std::rand();
  const int ry = std::rand();
  std::srand(7);
  const D3DXVECTOR3 first = region.RandomPointInRegion();
  EXPECT_EQ(first.x, RandomRangeForDraw(rx, 200, 400));
  EXPECT_EQ(first.y, RandomRangeForDraw(ry, 250, 300));
  EXPECT_EQ(first.z, 0.0f);
  // The next 500 points must also fall within the range, edges included.
  for (int i = 0; i < 500; ++i) {
    const D3DXVECTOR3 p = region.RandomPointInRegion();
    ASSERT_TRUE(p.x >= 200 && p.x <= 400 && p.y >= 250 && p.y <= 300) << p.x << ", " << p.y;
  }
}

struct EdgeCase {
  float x, y, halfWidth, halfHeight;
  // beyond left, right, top, bottom; crosses left, right, top, bottom
  bool expected[8];
};

// A particle spans x ± half width. At 245 with 10 it spans 235..255: it crosses the left edge at
// 250 but is not beyond it. At 230 it spans 220..240: it is beyond the edge and counts as crossing
// too. A negative half width is used with its sign, so 255 with −10 crosses nothing.
TEST_F(SpriteRegion, ParticlesAreTestedAgainstEachEdge) {
  TestRegion region;  // 250..750 x 100..400
  region.regionLeft = 0.25f;
  region.regionRight = 0.75f;
  region.regionTop = 0.2f;
  region.regionBottom = 0.8f;
  const EdgeCase cases[] = {
      {500, 250, 10, 10, {false, false, false, false, false, false, false, false}},  // inside
      {245, 250, 10, 10, {false, false, false, false, true, false, false, false}},   // touching left
      {230, 250, 10, 10, {true, false, false, false, true, false, false, false}},    // wholly left
      {255, 250, -10, 10, {false, false, false, false, false, false, false, false}},  // mirrored: signed
      {765, 250, 10, 10, {false, true, false, false, false, true, false, false}},
      {500, 95, 10, 10, {false, false, false, false, false, false, true, false}},
      {500, 85, 10, 10, {false, false, true, false, false, false, true, false}},
      {500, 415, 10, 10, {false, false, false, true, false, false, false, true}},
      {500, 395, 10, 10, {false, false, false, false, false, false, false, true}},
  };
  for (const EdgeCase& c : cases) {
    Particle p;
    p.position = {c.x, c.y, 0};
    p.halfWidth = c.halfWidth;
    p.halfHeight = c.halfHeight;
    const bool actual[8] = {region.IsBeyondLeft(p),  region.IsBeyondRight(p), region.IsBeyondTop(p),
                            region.IsBeyondBottom(p), region.CrossesLeft(p),   region.CrossesRight(p),
                            region.CrossesTop(p),    region.CrossesBottom(p)};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(actual[i], c.expected[i]) << "(" << c.x << ", " << c.y << ") test " << i;
  }
}

// --- particle operations -------------------------------------------------------------

TEST(ParticleColour, AlphaIsTheTransparencyByteTimesThePhaseOverTheTint) {
  TestSprites sprites;
  // A Windows colour stores red in its low byte, so 0x0000FF is red and shows as 0xFF0000 in ARGB.
  sprites.colour.SetValue(0x0000FFul, nullptr);  // red in the Windows order
  struct Case {
    unsigned int transparency;
    float phase;
    std::uint32_t colour;
  };
  // Alpha is 255 × (100 − transparency) / 100 × phase, truncated, keeping only its low byte. For
  // example, 50 at phase 0.5 gives 63.75, so 0x3F; 1.2 gives 306, so 0x32; −0.5 gives −127, so
  // 0x81. NaN and 1e30 give 0.
  const Case cases[] = {
      {0, 1.0f, 0xFFFF0000u},   {50, 1.0f, 0x7FFF0000u},  {50, 0.5f, 0x3FFF0000u},
      {100, 1.0f, 0x00FF0000u}, {0, 1.2f, 0x32FF0000u},   // 306 kept modulo 256
      {0, -0.5f, 0x81FF0000u},                            // -127 modulo 256
      {0, std::numeric_limits<float>::quiet_NaN(), 0x00FF0000u},
      {0, 1e30f, 0x00FF0000u},
  };
  for (const Case& c : cases) {
    sprites.transparency.SetValue(c.transparency, nullptr);
    Particle p;
    p.phase = c.phase;
    ComputeParticleColor(sprites, p);
    EXPECT_EQ(p.colour, c.colour) << c.transparency << " at phase " << c.phase;
  }
  // The conversion swaps the red and blue bytes and puts the given alpha on top.
  EXPECT_EQ(ArgbFromWindowsColour(0x00336699ul, 0x80), 0x80996633u);
}

TEST(ParticleSize, TheLongerSideOfTheFrameGetsTheHalfSize) {
  struct Case {
    float aspect, sizeFactor, size, halfWidth, halfHeight;
  };
  // Aspect is height over width; the longer side gets size / 2 × factor. Aspect 0.5 gives half
  // width 20 and half height 20 × 0.5 = 10; aspect 2 gives half height 20 and half width 20 / 2 =
  // 10; aspect 0 gives a zero height.
  const Case cases[] = {{0.5f, 1, 40, 20, 10}, {2.0f, 1, 40, 10, 20}, {1.0f, 2, 40, 40, 40}, {0.0f, 1, 40, 20, 0}};
  for (const Case& c : cases) {
    Particle p;
    p.imageAspect = c.aspect;
    p.sizeFactor = c.sizeFactor;
    FitParticleHalfSize(c.size, p);
    EXPECT_FLOAT_EQ(p.halfWidth, c.halfWidth) << c.aspect;
    EXPECT_FLOAT_EQ(p.halfHeight, c.halfHeight) << c.aspect;
  }
}

// The first rand() after srand(seed) is odd (or even).
unsigned SeedWithFirstDraw(bool odd) {
  // Seeds are tried from 1 upward until the first draw has the wanted parity, so the test holds
  // for whatever sequence the C library's rand yields.
  for (unsigned seed = 1;; ++seed) {
    std::srand(seed);
    if (((std::rand() & 1) != 0) == odd) return seed;
  }
}

TEST(ParticleAnimation, ResetPicksThePulseDirectionFromADraw) {
  TestSprites sprites;
  sprites.pulseRate = 0.66f;
  sprites.transparency.SetValue(50, nullptr);
  for (bool odd : {true, false}) {
    const unsigned seed = SeedWithFirstDraw(odd);
    Particle p;
    p.markTime = 3;
    p.edgeIndex = 2;
    p.held = 1;
    p.phase = 0.1f;
    std::srand(seed);
    ResetParticleAnimation(p, sprites);
    // An odd first draw points the pulse down (−pulseRate); an even one points it up.
    EXPECT_FLOAT_EQ(p.pulseDirection, odd ? -0.66f : 0.66f);
    EXPECT_EQ(p.markTime, 0.0f);
    EXPECT_EQ(p.edgeIndex, -1);
    EXPECT_EQ(p.held, 0);
    EXPECT_EQ(p.phase, 1.0f);
    // The colour is recomputed at phase 1: transparency 50 gives alpha 0x7F over the white the
    // test object holds.
    EXPECT_EQ(p.colour, 0x7FFFFFFFu);
  }
}

TEST(ParticleAnimation, PhaseTurnsAtItsBoundsAndRespawnsBelowTheMinimum) {
  struct Case {
    float phase, direction;
    bool respawn;
    float phaseAfter, directionAfter;
    int spawns;
  };
  // frame step 0.5, bounds [0.2, 0.9]
  const Case cases[] = {
      {0.5f, 0.2f, true, 0.6f, 0.2f, 0},    // inside
      {0.8f, 0.4f, true, 0.9f, -0.4f, 0},   // above: clamped, turned
      {0.3f, -0.4f, true, 0.2f, 0.4f, 1},   // below with respawn
      {0.3f, -0.4f, false, 0.2f, 0.4f, 0},  // below without
  };
  for (const Case& c : cases) {
    TestSprites sprites;
    sprites.phaseMin = 0.2f;
    sprites.phaseMax = 0.9f;
    sprites.frameStep = 0.5f;
    sprites.spawnRule = [](Particle& p, int) { p.position = {1, 2, 0}; };
    Particle p;
    p.phase = c.phase;
    p.pulseDirection = c.direction;
    AdvanceParticlePhase(p, sprites, c.respawn);
    EXPECT_FLOAT_EQ(p.phase, c.phaseAfter) << c.phase;
    EXPECT_FLOAT_EQ(p.pulseDirection, c.directionAfter) << c.phase;
    EXPECT_EQ(sprites.calls->spawns, c.spawns) << c.phase;
  }
}

TEST(ParticleAnimation, StripFramesGoRoundAndAnEmptyStripStays) {
  TestSprites sprites;
  sprites.stripFrames = 3;
  EXPECT_EQ(sprites.NextFrame(0), 1u);
  EXPECT_EQ(sprites.NextFrame(1), 2u);
  EXPECT_EQ(sprites.NextFrame(2), 0u);
  sprites.stripFrames = 0;
  // The frame index wraps at the strip's frame count; with no frames it stays 0 instead of
  // dividing by zero.
  EXPECT_EQ(sprites.NextFrame(5), 0u);
}

TEST(ParticleGeometryCorner, IsTheCentreLessBothHalfAxes) {
  Particle p;
  p.position = {100, 50, 0};
  p.halfWidth = 10;
  p.halfHeight = 5;
  p.secondAxis = {0.5f, 1, 0};
  // The corner is the centre minus half width × first axis (here 1, 0, 0) minus half height ×
  // second axis: x 100 − 10 − 2.5 = 87.5 and y 50 − 5 = 45.
  const D3DXVECTOR3 corner = GetParticleCorner(p);
  EXPECT_FLOAT_EQ(corner.x, 87.5f);
  EXPECT_FLOAT_EQ(corner.y, 45.0f);
}

// --- with a device and a document -------------------------------------------------------

constexpr UINT kSide = 64;
const ResourceKey kPicture{L"sprite.png", 1};

// A renderer that keeps what the sprite object handed it.
class RecordingRenderer : public TestRenderer {
 public:
  RecordingRenderer() : TestRenderer(kSide, kSide) {}
  // Counts the draws and keeps the latest view, so tests can check what Render passed.
  void DrawSpriteArray(const SpriteArrayView& view) override {
    ++spriteDraws;
    last = view;
  }
  void DrawEditHandles(QN_SimpleMesh<DX_V::PC>& quad, bool cornerMode, bool steady) override {
    ++handleDraws;
    handleCornerMode = cornerMode;
    handleSteady = steady;
    handleVertices.clear();
    // The vertices are copied while locked, so they can be checked after the draw; if the lock
    // fails, the list stays empty.
    if (DX_V::PC* v = quad.LockVertices()) {
      handleVertices.assign(v, v + quad.vertexCount);
      quad.UnlockVertices();
    }
  }

  int spriteDraws = 0;
  SpriteArrayView last;
  int handleDraws = 0;
  bool handleCornerMode = false;
  bool handleSteady = false;
  std::vector<DX_V::PC> handleVertices;
};

class SpriteRuntime : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok());
    SetPictureSize(1000, 500);
    // Three 8 × 4 solid frames; SetUp places only the red one under the picture key, and some
    // tests place all three.
    frames_ = {MakeSolidTexture(8, 4, 0xFFFF0000u), MakeSolidTexture(8, 4, 0xFF00FF00u),
               MakeSolidTexture(8, 4, 0xFF0000FFu)};
    PlacePicture(manager_, kPicture, {frames_[0]}, 8, 4);
    sprites_.image.AssignKey(kPicture);
    sprites_.size.SetValue(40, nullptr);
  }
  void TearDown() override { SetPictureSize(0, 0); }

  TestDevice device_{kSide, kSide};
  QN_DocResManager manager_;
  // The scope is declared after the manager, so it is built after it and torn down before it.
  CurrentDocResManagerScope scope_{manager_};
  std::vector<ComRef<IDirect3DTexture9>> frames_;
  TestSprites sprites_;
};

TEST_F(SpriteRuntime, EveryParticleIsInitialisedResetAndSpawnedInThatOrder) {
  sprites_.count.SetValue(3, nullptr);
  sprites_.sizeRange = {2, 2};
  std::vector<Particle> atSpawn;
  sprites_.spawnRule = [&](Particle& p, int) { atSpawn.push_back(p); };
  const auto runtime = MakeRuntime(sprites_);
  ASSERT_EQ(runtime->Particles().size(), 3u);
  ASSERT_EQ(atSpawn.size(), 3u);
  // Each particle is copied as the spawn rule sees it. Aspect 4 / 8 = 0.5; half width 40 / 2 ×
  // factor 2 = 40; half height 40 × 0.5 = 20. Phase 1 and edge index −1 show that the reset ran
  // before the spawn.
  for (const Particle& p : atSpawn) {
    EXPECT_EQ(p.position, D3DXVECTOR3(100, 100, 0));
    EXPECT_FLOAT_EQ(p.imageAspect, 0.5f);
    EXPECT_FLOAT_EQ(p.halfWidth, 40.0f);
    EXPECT_FLOAT_EQ(p.halfHeight, 20.0f);
    EXPECT_EQ(p.phase, 1.0f) << "reset before the spawn";
    EXPECT_EQ(p.edgeIndex, -1);
    EXPECT_EQ(p.colour, 0xFFFFFFFFu);
    EXPECT_EQ(p.firstAxis, D3DXVECTOR3(1, 0, 0));
    EXPECT_EQ(p.secondAxis, D3DXVECTOR3(0, 1, 0));
    EXPECT_EQ(p.u1, 1.0f);
    EXPECT_EQ(p.v1, 1.0f);
  }
}

TEST_F(SpriteRuntime, StripModeSizesForOneFrameOfTheStrip) {
  sprites_.stripMode = true;
  // The 8 × 4 picture in four frames makes each frame 2 wide and 4 high, so the aspect is 2;
  // height gets 40 / 2 = 20 and width 20 / 2 = 10.
  sprites_.stripFrames = 4;  // 8 x 4 in four frames: each 2 x 4
  const auto runtime = MakeRuntime(sprites_);
  const Particle& p = runtime->ParticleAt(0);
  EXPECT_FLOAT_EQ(p.imageAspect, 2.0f);
  EXPECT_FLOAT_EQ(p.halfHeight, 20.0f);
  EXPECT_FLOAT_EQ(p.halfWidth, 10.0f);
}

TEST_F(SpriteRuntime, RaisingTheCountAddsParticlesAndLoweringOnlyDrawsFewer) {
  sprites_.count.SetValue(10, nullptr);
  const auto runtime = MakeRuntime(sprites_);
  QN_BaseSpriteProp& clone = runtime->Sprite();
  EXPECT_EQ(sprites_.calls->spawns, 10);
  EXPECT_EQ(runtime->QuadCount(), 10u);
  // Lowering the count keeps all 10 particles but draws only 4 quads, which is 8 triangles.
  clone.count.SetValue(4, nullptr);
  EXPECT_EQ(runtime->Particles().size(), 10u);
  EXPECT_EQ(runtime->QuadCount(), 4u);
  EXPECT_EQ(runtime->indexPrimitiveCount, 8u);
  runtime->Update(0.05f);
  EXPECT_EQ(sprites_.calls->updates, 10) << "undrawn particles move on";
  clone.count.SetValue(10, nullptr);
  EXPECT_EQ(sprites_.calls->spawns, 10) << "the same particles come back";
  EXPECT_EQ(runtime->QuadCount(), 10u);
  // Going above the number of particles that exist spawns only the 2 new ones.
  clone.count.SetValue(12, nullptr);
  EXPECT_EQ(sprites_.calls->spawns, 12);
  EXPECT_EQ(runtime->Particles().size(), 12u);
  // The runtime works on a clone, so counts set on it never reach the edited object.
  EXPECT_EQ(sprites_.count.Value(), 10u) << "the edited object is not the runtime's";
}

TEST_F(SpriteRuntime, CountZeroDrawsNothingAndKeepsTheParticles) {
  sprites_.count.SetValue(5, nullptr);
  const auto runtime = MakeRuntime(sprites_);
  runtime->Sprite().count.SetValue(0, nullptr);
  EXPECT_EQ(runtime->Particles().size(), 5u);
  EXPECT_EQ(runtime->indexPrimitiveCount, 0u);
  runtime->Update(0.05f);
  EXPECT_EQ(sprites_.calls->updates, 5);
  runtime->Sprite().count.SetValue(5, nullptr);
  // Five quads come back as 10 triangles with no new spawns.
  EXPECT_EQ(runtime->indexPrimitiveCount, 10u);
  EXPECT_EQ(sprites_.calls->spawns, 5);
}

TEST_F(SpriteRuntime, AZeroCountAtTheStartMakesNoParticles) {
  sprites_.count.SetValue(0, nullptr);
  const auto runtime = MakeRuntime(sprites_);
  EXPECT_TRUE(runtime->Particles().empty());
  runtime->Update(0.05f);
  RecordingRenderer renderer;
  runtime->Render(&renderer);
  // With no particles, whatever Render hands over must carry no primitives.
  EXPECT_FALSE(renderer.last.geometry && renderer.last.geometry->indexPrimitiveCount != 0);
}

TEST_F(SpriteRuntime, TheRuntimeClockStartsAtZeroAndTheEditedObjectStands) {
  sprites_.AdvanceClock(3.0f);
  const auto runtime = MakeRuntime(sprites_);
  QN_BaseSpriteProp& clone = runtime->Sprite();
  // The clone's clock starts at 0, although the edited object's clock was advanced to 3.
  EXPECT_EQ(clone.objectTime, 0.0f);
  runtime->Update(1000.0f);
  EXPECT_NEAR(clone.objectTime, 0.2f, 1e-6f) << "a first large time moves one capped step";
  runtime->Update(1000.1f);
  // The second update advances by the 0.1 change, and the edited object's last time stays 3.
  EXPECT_NEAR(clone.objectTime, 0.3f, 1e-3f);
  EXPECT_EQ(sprites_.lastTime, 3.0f);
}

TEST_F(SpriteRuntime, UpdatesMoveByTheFrameStepAndSpeedZeroFreezes) {
  sprites_.count.SetValue(2, nullptr);
  sprites_.spawnRule = [](Particle& p, int) {
    p.position = {10, 10, 0};
    p.velocity = {100, 50, 0};
  };
  const auto runtime = MakeRuntime(sprites_);
  runtime->Update(0.1f);
  // From 0 to 0.1 the frame step is 0.1: x 10 + 100 × 0.1 = 20 and y 10 + 50 × 0.1 = 15.
  EXPECT_NEAR(runtime->ParticleAt(1).position.x, 20.0f, 1e-4f);
  EXPECT_NEAR(runtime->ParticleAt(1).position.y, 15.0f, 1e-4f);
  runtime->Sprite().speed.SetValue(0, nullptr);
  runtime->Update(0.2f);
  EXPECT_NEAR(runtime->ParticleAt(1).position.x, 20.0f, 1e-4f);
  // Frozen, the particle stays put while the raw step still reports 0.2 − 0.1.
  EXPECT_NEAR(runtime->Sprite().rawStep, 0.1f, 1e-6f);
}

TEST_F(SpriteRuntime, ImageFramesFollowTheObjectTime) {
  // Three frames lasting 0.5, 0.25 and 0.5 s.
  PlacePicture(manager_, kPicture, frames_, 8, 4, {0.5f, 0.25f, 0.5f});
  const auto runtime = MakeRuntime(sprites_);
  RecordingRenderer renderer;
  const auto frameAt = [&](float t) {
    runtime->Update(t);
    runtime->Render(&renderer);
    return renderer.last.frameTexture;
  };
  // Steps of at most 0.2 s, so the object time follows the scene time.
  EXPECT_EQ(frameAt(0.1f), frames_[0].Get());
  EXPECT_EQ(frameAt(0.3f), frames_[0].Get());
  EXPECT_EQ(frameAt(0.45f), frames_[0].Get());
  // The expected frames show each frame timed from the update that first shows it: frame 1 appears
  // at 0.6 and lasts until 0.85, so 0.8 still shows it. Frame 2 appears at 0.9 and lasts until
  // 1.4.
  EXPECT_EQ(frameAt(0.6f), frames_[1].Get()) << "past its 0.5 s";
  EXPECT_EQ(frameAt(0.8f), frames_[1].Get());
  EXPECT_EQ(frameAt(0.9f), frames_[2].Get()) << "past its 0.25 s";
  EXPECT_EQ(frameAt(1.1f), frames_[2].Get());
  EXPECT_EQ(frameAt(1.3f), frames_[2].Get());
  EXPECT_EQ(frameAt(1.45f), frames_[0].Get()) << "round to the first";
  // With speed 0 the object time stops, so the frame shown at 1.45 stays.
  runtime->Sprite().speed.SetValue(0, nullptr);
  EXPECT_EQ(frameAt(1.65f), frames_[0].Get());
  EXPECT_EQ(frameAt(1.85f), frames_[0].Get());
  EXPECT_EQ(frameAt(2.05f), frames_[0].Get()) << "speed 0 holds the frame";
}

TEST_F(SpriteRuntime, RenderHandsTheRendererTheQuadsFrameGlowAndBlendMode) {
  const ResourceKey glowKey{L"glow.png", 2};
  const ComRef<IDirect3DTexture9> glow = MakeSolidTexture(4, 4, 0xFFFFFF00u);
  PlacePicture(manager_, glowKey, {glow}, 4, 4);
  sprites_.glowImage.AssignKey(glowKey);
  sprites_.blendMode.SetValue(1, nullptr);
  const auto runtime = MakeRuntime(sprites_);
  RecordingRenderer renderer;
  runtime->Render(&renderer);
  ASSERT_EQ(renderer.spriteDraws, 1);
  // The runtime passes itself as the geometry, along with the first frame, the glow texture and
  // the blend mode.
  EXPECT_EQ(renderer.last.geometry, runtime.get());
  EXPECT_EQ(renderer.last.frameTexture, frames_[0].Get());
  EXPECT_EQ(renderer.last.glowTexture.Get(), glow.Get());
  EXPECT_EQ(renderer.last.blendMode, 1);
  EXPECT_EQ(runtime->GetGlowTexture().Get(), glow.Get());
  // A null renderer is also passed, and the test expects Render to return normally.
  runtime->Render(nullptr);
}

TEST_F(SpriteRuntime, AnImageWithoutANameShowsTheStockPicture) {
  const ComRef<IDirect3DTexture9> stock = MakeSolidTexture(4, 4, 0xFF808080u);
  // An object with no image key is drawn with the picture stored under the default picture key,
  // and with no glow.
  PlacePicture(manager_, QN_2D_Light::DefaultPictureKey(), {stock}, 4, 4);
  TestSprites plain;
  const auto runtime = MakeRuntime(plain);
  RecordingRenderer renderer;
  runtime->Render(&renderer);
  EXPECT_EQ(renderer.last.frameTexture, stock.Get());
  EXPECT_FALSE(renderer.last.glowTexture);
}

TEST_F(SpriteRuntime, APictureThatCannotBeLoadedIsNotDrawn) {
  TestSprites missing;
  missing.image.AssignKey(ResourceKey{L"Z:\\nowhere\\missing.png", 4});
  // A key that resolves to nothing skips the draw but leaves the particle simulation running.
  const auto runtime = MakeRuntime(missing);
  runtime->Update(0.1f);
  RecordingRenderer renderer;
  runtime->Render(&renderer);
  EXPECT_EQ(renderer.spriteDraws, 0);
  EXPECT_EQ(runtime->Particles().size(), 1u) << "the particles live on";
}

TEST_F(SpriteRuntime, EditHandlesAreADarkQuadOverTheRegion) {
  sprites_.regionLeft = 0.1f;
  sprites_.regionRight = 0.5f;
  sprites_.regionTop = 0.2f;
  sprites_.regionBottom = 0.4f;
  const auto runtime = MakeRuntime(sprites_);
  RecordingRenderer renderer;
  // Corner mode follows the static flag, and steadiness follows the argument given. The quad is
  // left-bottom, left-top, right-bottom, right-top: x 0.1 × 1000 = 100 and 0.5 × 1000 = 500; y 0.2
  // × 500 = 100 and 0.4 × 500 = 200.
  for (int staticFlag : {0, 1}) {
    runtime->SetStaticFlag(staticFlag);
    runtime->DrawEditHandles(&renderer, staticFlag == 0);
    EXPECT_EQ(renderer.handleCornerMode, staticFlag != 0);
    EXPECT_EQ(renderer.handleSteady, staticFlag == 0);
    ASSERT_EQ(renderer.handleVertices.size(), 4u);
    const float expected[4][2] = {{100, 200}, {100, 100}, {500, 200}, {500, 100}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(renderer.handleVertices[i].x, expected[i][0]);
      EXPECT_FLOAT_EQ(renderer.handleVertices[i].y, expected[i][1]);
      EXPECT_EQ(renderer.handleVertices[i].diffuse, 0x88000000u);
    }
  }
  EXPECT_EQ(renderer.handleDraws, 2);
}

// Syncing the layout, hit tests, an animation reset, activation and triggering all leave the
// particle positions and the object time of 0.1 untouched.
TEST_F(SpriteRuntime, LayoutSyncHitTestAndAnimationResetLeaveTheParticles) {
  const auto runtime = MakeRuntime(sprites_);
  QN_BaseSpriteProp& clone = runtime->Sprite();
  clone.regionRight = 0.5f;
  runtime->SyncLayout();
  EXPECT_EQ(clone.pixelRegion.right.Value(), 500);
  const POINT point{10, 10};
  EXPECT_FALSE(runtime->HitTest(&point, 0));
  EXPECT_FALSE(runtime->HitTest(nullptr, 0));
  EXPECT_FALSE(runtime->NeedsSceneTexture());
  EXPECT_EQ(runtime->GetEditTarget(), nullptr);
  runtime->Update(0.1f);
  runtime->ParticleAt(0).position = {1, 2, 0};
  clone.ResetAnimation();
  runtime->SetActive(true);
  runtime->Trigger();
  EXPECT_EQ(runtime->ParticleAt(0).position, D3DXVECTOR3(1, 2, 0)) << "particles continue where they were";
  EXPECT_NEAR(clone.objectTime, 0.1f, 1e-6f);
}

// --- version-1 pictures ---------------------------------------------------------------

Bytes PngOf(IDirect3DTexture9* texture) {
  ID3DXBuffer* buffer = nullptr;
  // An encoding failure returns empty bytes; otherwise the PNG is copied out before the buffer is
  // released.
  if (FAILED(D3DXSaveTextureToFileInMemory(&buffer, D3DXIFF_PNG, texture, nullptr))) return {};
  const auto* data = static_cast<const std::byte*>(buffer->GetBufferPointer());
  Bytes bytes(data, data + buffer->GetBufferSize());
  buffer->Release();
  return bytes;
}

// A version-1 record carries its pictures inline. The record is read, and a runtime is made from
// it, which turns the pictures into document links named by their file names and clears the inline
// buffers. The two 0.25 s frame times carry over.
TEST_F(SpriteRuntime, VersionOnePicturesBecomeLinksOfTheDocument) {
  SpriteFields stored;
  const Bytes red = PngOf(frames_[0].Get());
  const Bytes green = PngOf(frames_[1].Get());
  ASSERT_FALSE(red.empty());
  stored.legacyFrames =
      Le32(2) + FrameRecordBytes(0, L"", red, L"red.png") + FrameRecordBytes(0, L"", green, L"green.png");
  stored.legacyGlow = FrameRecordBytes(0, L"", green, L"glow.png");
  stored.legacyTimes = Le32(2) + LeFloat(0.25f) + LeFloat(0.25f);
  std::unique_ptr<QN_ABObj_Constructor> object;
  ReadThroughMemory(TestSpritesBytes(stored, 1),
                    [&](QN_IOF_Virtual& stream) { object.reset(ReadSceneObject(stream)); });
  auto* read = dynamic_cast<TestSprites*>(object.get());
  ASSERT_NE(read, nullptr);

  const auto runtime = MakeRuntime(*read);
  EXPECT_FALSE(read->image.Key().IsEmpty());
  EXPECT_EQ(read->image.Key().name, L"red.png");
  EXPECT_EQ(read->glowImage.Key().name, L"glow.png");
  EXPECT_TRUE(read->legacyFrames.empty());
  EXPECT_TRUE(read->legacyFrameTimes.empty());
  ASSERT_EQ(runtime->FrameTextures().size(), 2u);
  EXPECT_EQ(runtime->FrameTimes(), (std::vector<float>{0.25f, 0.25f}));
  EXPECT_TRUE(runtime->GetGlowTexture());
  const Pixels first = ReadTexture(runtime->FrameTextures()[0].Get());
  const Pixels second = ReadTexture(runtime->FrameTextures()[1].Get());
  EXPECT_EQ(first.RgbAt(1, 1), 0xFF0000u);
  EXPECT_EQ(second.RgbAt(1, 1), 0x00FF00u);
}

// Writing without making a runtime first must still keep the picture: it is registered in the
// frame table and written as a version-6 key. The expected bytes take that key's stamp from the
// table, since the stamp cannot be known beforehand.
TEST_F(SpriteRuntime, AVersionOneObjectSavedBeforeItWasShownKeepsItsPictures) {
  SpriteFields stored;
  const Bytes red = PngOf(frames_[0].Get());
  stored.legacyFrames = Le32(1) + FrameRecordBytes(0, L"", red, L"red.png");
  std::unique_ptr<QN_ABObj_Constructor> object;
  ReadThroughMemory(TestSpritesBytes(stored, 1),
                    [&](QN_IOF_Virtual& stream) { object.reset(ReadSceneObject(stream)); });
  ASSERT_NE(object, nullptr);
  const Bytes saved = WriteThroughArchive([&](QN_IOF_Virtual& stream) { object->Write(stream); });
  // The key's stamp is the process's next serial: taken from the document.
  ASSERT_EQ(manager_.Table().frameTable.size(), 1u);
  const ResourceKey key = manager_.Table().frameTable.begin()->first;
  EXPECT_EQ(key.name, L"red.png");
  SpriteFields expected = stored;
  expected.image = key.name;
  expected.imageStamp = key.stamp;
  EXPECT_EQ(saved, TestSpritesBytes(expected, 6));
  EXPECT_EQ(manager_.Table().frameTable.begin()->second.front().blob.Size(), static_cast<int>(red.size()));
}

}  // namespace
