// The particle geometry on a real device: the buffers and quads it writes
// (read back from the vertex and index buffers), the quads drawn through a 2D
// light as textured, tinted and blended sprites (pixels read back from the
// back buffer), and the buffers across a lost and reset device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "SlideTestSupport.h"
#include "SpriteDrawing.h"
#include "SpriteTestSupport.h"
#include "TestDevice.h"
#include "render/QN_2D_Light.h"
#include "render/RenderDevice.h"

namespace {

constexpr UINT kWidth = kSpriteSceneWidth;
constexpr UINT kHeight = kSpriteSceneHeight;
// Opaque D3DCOLOR values, laid out as 0xAARRGGBB, one for each quarter of the test picture.
constexpr D3DCOLOR kRed = 0xFFFF0000u;
constexpr D3DCOLOR kGreen = 0xFF00FF00u;
constexpr D3DCOLOR kBlue = 0xFF0000FFu;
constexpr D3DCOLOR kYellow = 0xFFFFFF00u;
const ResourceKey kImage{L"particle.png", 1};
// The second picture, placed only by the glow test.
const ResourceKey kGlow{L"glow.png", 2};



// Quarters of an 8 x 8 picture: red top-left, blue top-right, green
// bottom-left, yellow bottom-right.
ComRef<IDirect3DTexture9> QuarterTexture() {
  // The callback gives the colour of texel (x, y); splitting at 4 makes each quarter a 4 x 4
  // block.
  return MakeTexture(8, 8, [](UINT x, UINT y) {
    if (y < 4) return x < 4 ? kRed : kBlue;
    return x < 4 ? kGreen : kYellow;
  });
}

// Copies vertexCount vertices through a read-only lock. If the lock gives null the vector stays
// empty, so callers that assert on its size fail there.
std::vector<DX_V::PCT> ReadVertices(ParticleGeomArray& geometry) {
  std::vector<DX_V::PCT> vertices;
  if (const DX_V::PCT* v = geometry.LockVertices(D3DLOCK_READONLY)) {
    vertices.assign(v, v + geometry.vertexCount);
    geometry.UnlockVertices();
  }
  return vertices;
}

// Takes the index count from the buffer's own size (bytes over 2 for 16-bit indices) rather than
// from any count field, so the whole buffer is compared. A missing buffer or a failed GetDesc
// gives an empty vector.
std::vector<std::uint16_t> ReadIndices(ParticleGeomArray& geometry) {
  std::vector<std::uint16_t> indices;
  D3DINDEXBUFFER_DESC desc{};
  if (!geometry.indexBuffer || FAILED(geometry.indexBuffer->GetDesc(&desc))) return indices;
  if (const std::uint16_t* i = geometry.LockIndices(D3DLOCK_READONLY)) {
    indices.assign(i, i + desc.Size / sizeof(std::uint16_t));
    geometry.UnlockIndices();
  }
  return indices;
}

// Spawns particle n at the n-th place, 20 x 16 pixels, still.
void SpawnAt(TestSprites& sprites, std::vector<D3DXVECTOR3> places, float halfWidth = 10, float halfHeight = 8) {
  // The lambda captures the places and sizes by value, so the vector outlives this call. n wraps
  // modulo the number of places, so with two places the third particle lands on the first place
  // again.
  sprites.spawnRule = [=](Particle& p, int n) {
    p.position = places[static_cast<std::size_t>(n) % places.size()];
    p.halfWidth = halfWidth;
    p.halfHeight = halfHeight;
  };
}

class ParticleGeometry : public SpriteDrawingTest {
 protected:
  void SetUp() override {
    SpriteDrawingTest::SetUp();
    // Stops before placing the picture when the base fixture's device setup has already failed
    // fatally.
    if (HasFatalFailure()) return;
    // Every test starts with the quarter picture under kImage and sprites_ pointed at it; tests
    // needing another picture place a new one under the same key.
    PlacePicture(manager_, kImage, {QuarterTexture()}, 8, 8);
    sprites_.image.AssignKey(kImage);
  }

  TestSprites sprites_;
};

// --- buffers and quads ------------------------------------------------------------

TEST_F(ParticleGeometry, ThreeParticlesAreTwelveVerticesAndSixIndexedTriangles) {
  // Each particle is one quad: 3 particles give 3 x 4 = 12 vertices and 3 x 2 = 6 triangles.
  sprites_.count.SetValue(3, nullptr);
  const auto runtime = MakeRuntime(sprites_);
  EXPECT_EQ(runtime->vertexCount, 12u);
  EXPECT_EQ(runtime->primitiveType, D3DPT_TRIANGLELIST);
  EXPECT_EQ(runtime->primitiveCount, 6u);
  EXPECT_EQ(runtime->indexPrimitiveCount, 6u);
  // Quad k owns vertices 4k..4k+3 and draws them as triangles (4k, 4k+1, 4k+2) and (4k+2, 4k+1,
  // 4k+3), which share the edge from corner 1 to corner 2.
  EXPECT_EQ(ReadIndices(*runtime),
            (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7, 8, 9, 10, 10, 9, 11}));
  D3DVERTEXBUFFER_DESC vertices{};
  ASSERT_EQ(runtime->vertexBuffer->GetDesc(&vertices), D3D_OK);
  // Both buffers must be in the managed pool, which the lost-device test below relies on to keep
  // them across a reset.
  EXPECT_EQ(vertices.Pool, D3DPOOL_MANAGED);
  EXPECT_EQ(vertices.Size, 12u * sizeof(DX_V::PCT));
  EXPECT_EQ(vertices.FVF, DX_V::PCT::FVF);
  EXPECT_TRUE(vertices.Usage & D3DUSAGE_WRITEONLY);
  D3DINDEXBUFFER_DESC indices{};
  ASSERT_EQ(runtime->indexBuffer->GetDesc(&indices), D3D_OK);
  EXPECT_EQ(indices.Pool, D3DPOOL_MANAGED);
  EXPECT_EQ(indices.Format, D3DFMT_INDEX16);
}

TEST_F(ParticleGeometry, AQuadIsTheParticlesRectangleInStripOrder) {
  struct Case {
    float halfWidth;
    float x[4];
  };
  // A negative half width swaps left and right: the picture is mirrored.
  const Case cases[] = {{10, {90, 90, 110, 110}}, {-10, {110, 110, 90, 90}}};
  for (const Case& c : cases) {
    TestSprites sprites;
    sprites.image.AssignKey(kImage);
    // 0x00336699 in Windows byte order has red 0x99, green 0x66 and blue 0x33, so the expected
    // diffuse 0xFF996633 is that colour as a D3DCOLOR with full alpha.
    sprites.colour.SetValue(0x00336699ul, nullptr);
    SpawnAt(sprites, {{100, 50, 0}}, c.halfWidth, 5);
    const auto runtime = MakeRuntime(sprites);
    // The quads are written by an update, so the buffer is read only after one.
    runtime->Update(0.01f);
    const std::vector<DX_V::PCT> v = ReadVertices(*runtime);
    ASSERT_EQ(v.size(), 4u);
    // Corners run bottom-left, top-left, bottom-right, top-right. At (100, 50) with half height 5
    // the y values are 55 and 45. With half width 10 the x values are 100 - 10 = 90 and 100 + 10 =
    // 110; with -10 the two sums swap.
    const float y[4] = {55, 45, 55, 45};
    // u is 0 on the left corners and v is 1 on the corners with the larger y.
    const float u[4] = {0, 0, 1, 1};
    const float tv[4] = {1, 0, 1, 0};
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(v[k].x, c.x[k]) << k;
      EXPECT_FLOAT_EQ(v[k].y, y[k]) << k;
      EXPECT_EQ(v[k].z, 0.0f);
      EXPECT_EQ(v[k].u, u[k]) << k;
      EXPECT_EQ(v[k].v, tv[k]) << k;
      EXPECT_EQ(v[k].diffuse, 0xFF996633u);
    }
  }
}

TEST_F(ParticleGeometry, ShearedAxesSlantTheQuad) {
  SpawnAt(sprites_, {{100, 50, 0}}, 10, 5);
  const auto runtime = MakeRuntime(sprites_);
  // The axis is changed after the runtime made the particle and before the update, so this update
  // writes a slanted quad. A corner is the position plus or minus half width along the first axis
  // and half height along the second, so (1, 1) moves the top edge 5 left and the bottom edge 5
  // right.
  runtime->ParticleAt(0).secondAxis = {1, 1, 0};
  runtime->Update(0.01f);
  const std::vector<DX_V::PCT> v = ReadVertices(*runtime);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[1].x, 85);  // the corner: 100 - 10 - 5
  EXPECT_FLOAT_EQ(v[1].y, 45);
  EXPECT_FLOAT_EQ(v[0].x, 95);  // + 2 x 5 along (1, 1)
  EXPECT_FLOAT_EQ(v[0].y, 55);
  EXPECT_FLOAT_EQ(v[3].x, 105);
  EXPECT_FLOAT_EQ(v[2].x, 115);
}

TEST_F(ParticleGeometry, FlipsSwapTheParticlesTextureRanges) {
  struct Case {
    int flipVertical, flipHorizontal;
    float u0, u1, v0, v1;
  };
  // Each flip swaps one pair: vertical swaps v0 and v1 (0.2 and 0.8), horizontal swaps u0 and u1
  // (0.1 and 0.4), and both flips swap both pairs.
  const Case cases[] = {{0, 0, 0.1f, 0.4f, 0.2f, 0.8f},
                        {1, 0, 0.1f, 0.4f, 0.8f, 0.2f},
                        {0, 1, 0.4f, 0.1f, 0.2f, 0.8f},
                        {1, 1, 0.4f, 0.1f, 0.8f, 0.2f}};
  for (const Case& c : cases) {
    TestSprites sprites;
    sprites.image.AssignKey(kImage);
    sprites.flipVertical.SetValue(c.flipVertical, nullptr);
    sprites.flipHorizontal.SetValue(c.flipHorizontal, nullptr);
    // Spawning with a sub-range of the picture tells a swap apart from a reset to the full 0..1
    // range.
    sprites.spawnRule = [](Particle& p, int) {
      p.u0 = 0.1f;
      p.u1 = 0.4f;
      p.v0 = 0.2f;
      p.v1 = 0.8f;
    };
    const auto runtime = MakeRuntime(sprites);
    runtime->Update(0.01f);
    const std::vector<DX_V::PCT> v = ReadVertices(*runtime);
    ASSERT_EQ(v.size(), 4u);
    // (u0, v1), (u0, v0), (u1, v1), (u1, v0)
    EXPECT_FLOAT_EQ(v[0].u, c.u0);
    EXPECT_FLOAT_EQ(v[0].v, c.v1);
    EXPECT_FLOAT_EQ(v[1].v, c.v0);
    EXPECT_FLOAT_EQ(v[3].u, c.u1);
    EXPECT_FLOAT_EQ(v[3].v, c.v0);
  }
}

// The u range of the first quad after updates at the given times.
std::vector<std::pair<float, float>> StripRanges(QN_SpriteArrayObj& runtime, const std::vector<float>& times) {
  // Each update is given absolute time. The pair is the u of the first quad's bottom-left and
  // bottom-right corners, which are the frame's left and right edges.
  std::vector<std::pair<float, float>> ranges;
  for (float t : times) {
    runtime.Update(t);
    const std::vector<DX_V::PCT> v = ReadVertices(runtime);
    ranges.emplace_back(v.at(0).u, v.at(2).u);
  }
  return ranges;
}

TEST_F(ParticleGeometry, StripFramesChangeAfterTheirTimeForEveryQuadAlike) {
  sprites_.count.SetValue(2, nullptr);
  sprites_.stripMode = true;
  // Four frames across the picture, each 1 / 4 = 0.25 wide in u.
  sprites_.stripFrames = 4;
  sprites_.stripRate = 2;  // 0.5 s a frame
  const auto runtime = MakeRuntime(sprites_);
  const auto ranges = StripRanges(*runtime, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f});
  // The frame changes at 0.6 and next at 1.2, not at 1.0: the 0.5 s is counted from the update
  // that changed the frame, not on a fixed grid from zero.
  const std::vector<std::pair<float, float>> expected = {{0, 0.25f},     {0, 0.25f},    {0.25f, 0.5f},
                                                         {0.25f, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.75f}};
  EXPECT_EQ(ranges, expected);
  const std::vector<DX_V::PCT> v = ReadVertices(*runtime);
  EXPECT_EQ(v.at(4).u, 0.5f) << "the second quad shows the same frame";
  EXPECT_EQ(v.at(6).u, 0.75f);
  // StripFrame counts from 0, so 2 is the third frame, the one at u 0.5..0.75.
  EXPECT_EQ(runtime->StripFrame(), 2u);
}

TEST_F(ParticleGeometry, StripWithoutRateOrFramesStaysPut) {
  sprites_.stripMode = true;
  sprites_.stripFrames = 4;
  sprites_.flipHorizontal.SetValue(1, nullptr);
  auto runtime = MakeRuntime(sprites_);
  // With rate 0 the frame never advances; flipped horizontally, frame 0's range 0..0.25 comes back
  // as (0.25, 0).
  EXPECT_EQ(StripRanges(*runtime, {0.2f, 0.4f, 0.6f, 0.8f}).back(), std::make_pair(0.25f, 0.0f))
      << "rate 0: frame 0 for ever, flipped";
  sprites_.stripRate = 2;
  sprites_.stripFrames = 0;
  runtime = MakeRuntime(sprites_);
  // With no frames the range is the whole width, flipped to (1, 0), even though rate 2 is set.
  EXPECT_EQ(StripRanges(*runtime, {0.2f, 0.4f, 0.6f, 0.8f}).back(), std::make_pair(1.0f, 0.0f))
      << "no frames: the whole picture";
}

TEST_F(ParticleGeometry, CountsBeyondSixteenBitIndicesAreDrawnAsTheMostThatFit) {
  sprites_.count.SetValue(20000, nullptr);
  const auto runtime = MakeRuntime(sprites_);
  // The index pattern ends at 4 x kMaxQuads - 1, so a last index of 0xFFFF holds only when
  // kMaxQuads x 4 is 65536, every vertex a 16-bit index can reach. The particle list is capped as
  // well, not only what is drawn.
  EXPECT_EQ(runtime->QuadCount(), ParticleGeomArray::kMaxQuads);
  EXPECT_EQ(runtime->Particles().size(), ParticleGeomArray::kMaxQuads);
  EXPECT_EQ(ReadIndices(*runtime).back(), 0xFFFF);
  runtime->Update(0.1f);
  // After an update the capped quads are written, so no stale flag is left.
  EXPECT_FALSE(runtime->VerticesStale());
}

TEST_F(ParticleGeometry, StaticGeometryIsRewrittenOnlyWhenTheFrameChanges) {
  // Half width 10 puts the left edge at 20 - 10 = 10; after the move to 40 it would be 30, so the
  // probed x tells whether the quads were rewritten.
  SpawnAt(sprites_, {{20, 20, 0}});
  sprites_.staticGeometry.SetValue(1, nullptr);
  const auto still = MakeRuntime(sprites_);
  still->Update(0.1f);
  EXPECT_FLOAT_EQ(ReadVertices(*still).at(1).x, 10) << "the first update writes the quads";
  still->ParticleAt(0).position.x = 40;
  still->Update(0.2f);
  EXPECT_FLOAT_EQ(ReadVertices(*still).at(1).x, 10) << "a still picture keeps them";
  // Sprite() reaches the object the runtime draws; the new count is seen at the next update, which
  // remakes the buffers.
  still->Sprite().count.SetValue(2, nullptr);
  still->Update(0.3f);
  EXPECT_FLOAT_EQ(ReadVertices(*still).at(1).x, 30) << "remade buffers are written once";

  // Re-placing kImage with two frames of 0.25 s each makes the next runtime's picture animated
  // while staticGeometry stays 1.
  PlacePicture(manager_, kImage, {QuarterTexture(), QuarterTexture()}, 8, 8, {0.25f, 0.25f});
  const auto animated = MakeRuntime(sprites_);
  animated->Update(0.1f);
  animated->ParticleAt(0).position.x = 40;
  animated->Update(0.2f);
  // At 0.2 s the first frame still shows, so the moved particle is not yet rewritten.
  EXPECT_FLOAT_EQ(ReadVertices(*animated).at(1).x, 10);
  animated->Update(0.35f);  // past the first frame's 0.25 s
  EXPECT_FLOAT_EQ(ReadVertices(*animated).at(1).x, 30);

  sprites_.staticGeometry.SetValue(0, nullptr);
  // With staticGeometry 0 every update rewrites the quads, so the move shows at once.
  const auto moving = MakeRuntime(sprites_);
  moving->Update(0.1f);
  moving->ParticleAt(0).position.x = 40;
  moving->Update(0.2f);
  EXPECT_FLOAT_EQ(ReadVertices(*moving).at(1).x, 30);
}

TEST_F(ParticleGeometry, WithoutADeviceTheParticlesLiveAndNothingIsDrawn) {
  IDirect3DDevice9* device = g_D3DDevice;
  // The global device is cleared only around the runtime's calls and restored right after them, so
  // the fixture and later tests get it back.
  g_D3DDevice = nullptr;
  sprites_.count.SetValue(3, nullptr);
  const auto runtime = MakeRuntime(sprites_);
  runtime->Update(0.1f);
  runtime->Render(&light_);
  g_D3DDevice = device;
  EXPECT_EQ(runtime->Particles().size(), 3u);
  // The particles exist, yet no buffers were made.
  EXPECT_FALSE(runtime->vertexBuffer);
  EXPECT_FALSE(runtime->indexBuffer);
}

// --- drawn pixels -----------------------------------------------------------------

// Two particles: A over (6..26, 8..24), B over (36..56, 24..40).
const std::vector<D3DXVECTOR3> kTwoPlaces = {{16, 16, 0}, {46, 32, 0}};

TEST_F(ParticleGeometry, ParticlesAreDrawnAsTexturedQuadsOverThePicture) {
  sprites_.count.SetValue(2, nullptr);
  SpawnAt(sprites_, kTwoPlaces);
  const auto runtime = MakeRuntime(sprites_);
  runtime->Update(0.01f);
  const Pixels p = Draw(*runtime);
  // Each quarter of the picture fills a quarter of the 20 x 16 quad, so for A at (16, 16) the
  // quarters meet at x 16 and y 16. (9, 11) lies in the top-left quarter and (23, 21) in the
  // bottom-right.
  EXPECT_TRUE(Near(p.At(9, 11), RgbOf(kRed)));
  EXPECT_TRUE(Near(p.At(23, 11), RgbOf(kBlue)));
  EXPECT_TRUE(Near(p.At(9, 21), RgbOf(kGreen)));
  EXPECT_TRUE(Near(p.At(23, 21), RgbOf(kYellow)));
  // B spans 36..56 x 24..40 with its quarters meeting at (46, 32); (39, 27) is in its top-left and
  // (53, 37) in its bottom-right.
  EXPECT_TRUE(Near(p.At(39, 27), RgbOf(kRed)));
  EXPECT_TRUE(Near(p.At(53, 37), RgbOf(kYellow)));
  // Points outside both quads keep the grey scene picture.
  EXPECT_TRUE(Near(p.At(32, 4), RgbOf(kSpriteSceneGrey)));
  EXPECT_TRUE(Near(p.At(4, 44), RgbOf(kSpriteSceneGrey)));
  EXPECT_TRUE(Near(p.At(60, 10), RgbOf(kSpriteSceneGrey)));
}

TEST_F(ParticleGeometry, FlippedPicturesAreDrawnMirrored) {
  struct Case {
    int flipVertical, flipHorizontal;
    D3DCOLOR topLeft, bottomRight;
  };
  // A horizontal flip brings the top-right blue to the top-left and the bottom-left green to the
  // bottom-right. A vertical flip brings green up. Both flips show yellow and red.
  const Case cases[] = {{0, 0, kRed, kYellow}, {0, 1, kBlue, kGreen}, {1, 0, kGreen, kBlue}, {1, 1, kYellow, kRed}};
  SpawnAt(sprites_, kTwoPlaces);
  for (const Case& c : cases) {
    sprites_.flipVertical.SetValue(c.flipVertical, nullptr);
    sprites_.flipHorizontal.SetValue(c.flipHorizontal, nullptr);
    sprites_.calls->spawns = 0;  // each runtime spawns at the first place again
    const auto runtime = MakeRuntime(sprites_);
    runtime->Update(0.01f);
    const Pixels p = Draw(*runtime);
    EXPECT_TRUE(Near(p.At(9, 11), RgbOf(c.topLeft))) << c.flipVertical << c.flipHorizontal;
    EXPECT_TRUE(Near(p.At(23, 21), RgbOf(c.bottomRight))) << c.flipVertical << c.flipHorizontal;
  }
}

TEST_F(ParticleGeometry, TintTransparencyAndBlendModeReachThePixels) {
  struct Case {
    unsigned long colour;  // Windows byte order
    unsigned int transparency;
    int blendMode;
    Rgb expected;
  };
  const Case cases[] = {
      {0x0000FF, 0, 0, {255, 0, 0}},       // white picture tinted red
      {0x00FF00, 0, 0, {0, 255, 0}},
      {0x0000FF, 50, 0, {191, 64, 64}},    // alpha 127 over the grey picture
      {0x0000FF, 0, 1, {255, 128, 128}},   // added to the grey picture
      {0x404040, 50, 1, {160, 160, 160}},  // 64 x 127 / 255 added
  };
  // A white picture makes the tint alone the drawn colour.
  PlacePicture(manager_, kImage, {MakeSolidTexture(8, 8, 0xFFFFFFFFu)}, 8, 8);
  SpawnAt(sprites_, kTwoPlaces);
  // Worked: red at alpha 127 over grey 128 gives 255 x 127 / 255 + 128 x 128 / 255, about 191, for
  // red, and 128 x 128 / 255, about 64, for green and blue.
  for (const Case& c : cases) {
    sprites_.colour.SetValue(c.colour, nullptr);
    sprites_.transparency.SetValue(c.transparency, nullptr);
    sprites_.blendMode.SetValue(c.blendMode, nullptr);
    sprites_.calls->spawns = 0;  // each runtime spawns at the first place again
    const auto runtime = MakeRuntime(sprites_);
    runtime->Update(0.01f);
    const Pixels p = Draw(*runtime);
    EXPECT_TRUE(Near(p.At(16, 16), c.expected)) << std::hex << c.colour << " " << std::dec << c.transparency;
    EXPECT_TRUE(Near(p.At(32, 4), RgbOf(kSpriteSceneGrey)));
  }
}

TEST_F(ParticleGeometry, TheGlowPictureIsDrawnOverTheQuads) {
  PlacePicture(manager_, kImage, {MakeSolidTexture(8, 8, kRed)}, 8, 8);
  PlacePicture(manager_, kGlow, {MakeSolidTexture(8, 8, kGreen)}, 8, 8);
  sprites_.glowImage.AssignKey(kGlow);
  SpawnAt(sprites_, kTwoPlaces);
  // Blended, the glow covers the picture; additive, it adds to it.
  const std::pair<int, Rgb> cases[] = {{0, RgbOf(kGreen)}, {1, RgbOf(kYellow)}};
  // Additive red (255, 0, 0) plus green (0, 255, 0) gives yellow (255, 255, 0); blended, the
  // opaque green replaces the red.
  for (const auto& [blendMode, expected] : cases) {
    sprites_.blendMode.SetValue(blendMode, nullptr);
    sprites_.calls->spawns = 0;  // each runtime spawns at the first place again
    const auto runtime = MakeRuntime(sprites_);
    runtime->Update(0.01f);
    const Pixels p = Draw(*runtime);
    EXPECT_TRUE(Near(p.At(16, 16), expected)) << blendMode;
    EXPECT_TRUE(Near(p.At(32, 4), RgbOf(kSpriteSceneGrey)));
  }
}

TEST_F(ParticleGeometry, ALowerCountDrawsOnlyTheFirstParticles) {
  sprites_.count.SetValue(2, nullptr);
  SpawnAt(sprites_, kTwoPlaces);
  const auto runtime = MakeRuntime(sprites_);
  runtime->Update(0.01f);
  // Asserting B is drawn at count 2 first means its later absence comes from the lower count.
  ASSERT_TRUE(Near(Draw(*runtime).At(39, 27), RgbOf(kRed)));
  runtime->Sprite().count.SetValue(1, nullptr);
  runtime->Update(0.02f);
  const Pixels one = Draw(*runtime);
  EXPECT_TRUE(Near(one.At(9, 11), RgbOf(kRed)));
  // Lowering the count keeps the first particle, so A still shows its red corner while B's area
  // turns grey.
  EXPECT_TRUE(Near(one.At(39, 27), RgbOf(kSpriteSceneGrey)));
  runtime->Sprite().count.SetValue(0, nullptr);
  runtime->Update(0.03f);
  EXPECT_TRUE(Near(Draw(*runtime).At(9, 11), RgbOf(kSpriteSceneGrey))) << "count 0 shows nothing";
}

TEST_F(ParticleGeometry, TheSameQuadsAreDrawnAfterTheDeviceWasLostAndReset) {
  sprites_.count.SetValue(2, nullptr);
  SpawnAt(sprites_, kTwoPlaces);
  const auto runtime = MakeRuntime(sprites_);
  runtime->Update(0.01f);
  const Pixels before = Draw(*runtime);
  ASSERT_TRUE(Near(before.At(9, 11), RgbOf(kRed)));
  IDirect3DVertexBuffer9* vertices = runtime->vertexBuffer.Get();

  // Device objects are released before the reset and remade after it in the reverse order; Reset
  // fails while any default-pool object is still alive.
  light_.LostDeviceObjects();
  manager_.OnDeviceLost();
  ASSERT_EQ(device_.Reset(), D3D_OK) << "a default-pool object survived the loss";
  manager_.OnDeviceReset();
  light_.ResetDeviceObjects();

  EXPECT_EQ(runtime->vertexBuffer.Get(), vertices) << "managed buffers are kept";
  // Drawing straight after the reset, with no update, shows that the buffers kept their contents.
  EXPECT_EQ(Draw(*runtime).argb, before.argb) << "drawn before the next update";
  runtime->Update(0.02f);
  EXPECT_EQ(Draw(*runtime).argb, before.argb);
  // The index buffer still holds two quads' worth, the 12 indices for count 2.
  EXPECT_EQ(ReadIndices(*runtime), (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
}

}  // namespace
