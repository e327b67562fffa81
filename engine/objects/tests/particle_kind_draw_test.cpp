// The particle kinds on a real device: each kind's runtime object, updated
// once and drawn through a 2D light over a grey picture, puts its particle's
// picture where the particle is (pixels read back from the back buffer), and a
// fish swimming left shows its picture mirrored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "SlideTestSupport.h"
#include "SpriteDrawing.h"
#include "SpriteTestSupport.h"
#include "TestDevice.h"
#include "objects/QN_BirdConstructor.h"
#include "objects/QN_FogConstructor.h"
#include "objects/QN_GhostConstructor.h"
#include "objects/QN_GodRayConstructor.h"
#include "objects/QN_LightingConstructor.h"
#include "objects/QN_SparkleConstructor.h"
#include "render/QN_2D_Light.h"

namespace {

// Scene size, used to clamp probe points and to pick a probe far from the particle.
constexpr UINT kWidth = kSpriteSceneWidth;
constexpr UINT kHeight = kSpriteSceneHeight;
const ResourceKey kWhite{L"white.png", 1};
const ResourceKey kQuarters{L"quarters.png", 2};


// Truncates toward zero, then clamps into 0..size - 1, so a particle near an edge is still probed
// on the back buffer. With size 64, 70.9 gives 63 and -3 gives 0.
UINT PixelAt(float value, UINT size) {
  return static_cast<UINT>(std::clamp(static_cast<int>(value), 0, static_cast<int>(size) - 1));
}

class KindDrawing : public SpriteDrawingTest {
 protected:
  void SetUp() override {
    SpriteDrawingTest::SetUp();
    if (HasFatalFailure()) return;
    // A white picture makes each kind's drawn colour its tint alone.
    PlacePicture(manager_, kWhite, {MakeSolidTexture(8, 8, 0xFFFFFFFFu)}, 8, 8);
    // Left half red over green, right half blue over yellow.
    PlacePicture(manager_, kQuarters,
                 {MakeTexture(8, 8,
                              [](UINT x, UINT y) {
                                if (y < 4) return x < 4 ? 0xFFFF0000u : 0xFF0000FFu;
                                return x < 4 ? 0xFF00FF00u : 0xFFFFFF00u;
                              })},
                 8, 8);
    // Seeds the runtime library's generator so the kinds' random places are the same in every run.
    std::srand(7);
  }

};

// One row per kind: a label, a factory for a fresh object, and the colour expected at the
// particle's centre.
struct KindCase {
  const char* name;
  std::function<std::unique_ptr<QN_BaseSpriteProp>()> make;
  Rgb centre;  // a red tint at full alpha, blended as the kind blends
};

const Rgb kRedOver{255, 0, 0};
// Red added onto the grey picture: 128 + 255 clamps to 255 for red, while green and blue stay at
// 128.
const Rgb kRedAdded{255, 128, 128};

const KindCase kKinds[] = {
    {"light rays", [] { return std::make_unique<QN_GodRayConstructor>(); }, kRedOver},
    {"sparkles", [] { return std::make_unique<QN_SparkleConstructor>(); }, kRedOver},
    {"fish", [] { return std::make_unique<QN_FishConstructor>(); }, kRedOver},
    {"ghosts", [] { return std::make_unique<QN_GhostConstructor>(); }, kRedOver},
    {"birds", [] { return std::make_unique<QN_BirdConstructor>(); }, kRedOver},
    {"fog", [] { return std::make_unique<QN_FogConstructor>(); }, kRedOver},
    {"lightning", [] { return std::make_unique<QN_LightingConstructor>(); }, kRedAdded},
};

TEST_F(KindDrawing, EveryKindDrawsItsParticleWhereItIs) {
  for (const KindCase& kind : kKinds) {
    auto object = kind.make();
    object->image.AssignKey(kWhite);
    object->size.SetValue(16, nullptr);
    object->colour.SetValue(0x0000FFul, nullptr);  // red in Windows order
    object->transparency.SetValue(0, nullptr);
    object->pulseRate = 0;
    // The region 0.25..0.75 on both axes keeps the spawned particle within the middle half of the
    // picture.
    object->regionLeft = object->regionTop = 0.25f;
    object->regionRight = object->regionBottom = 0.75f;
    const auto runtime = MakeRuntime(*object);
    ASSERT_EQ(runtime->Particles().size(), 1u) << kind.name;
    runtime->ParticleAt(0).phase = 1;  // lit: lightning starts dark
    runtime->Update(0.01f);
    const Particle& p = runtime->ParticleAt(0);
    const Pixels pixels = Draw(*runtime);
    const UINT x = PixelAt(p.position.x, kWidth);
    const UINT y = PixelAt(p.position.y, kHeight);
    EXPECT_TRUE(Near(pixels.At(x, y), kind.centre, 4)) << kind.name << " at " << x << ", " << y;
    // The far probe sits on the same row near the opposite side, at 1 or width - 2, and must show
    // the grey picture, so a kind that floods the whole scene does not pass.
    const UINT farX = x < kWidth / 2 ? kWidth - 2 : 1;
    EXPECT_TRUE(Near(pixels.At(farX, y), {128, 128, 128}, 4)) << kind.name << " away from it";
  }
}

TEST_F(KindDrawing, AFishSwimmingLeftShowsItsPictureMirrored) {
  struct Case {
    float velocity;
    Rgb topLeft, bottomRight;
  };
  // Moving right shows the picture as it is, red top-left and yellow bottom-right. Moving left
  // with a negative half width shows it mirrored, blue top-left and green bottom-right.
  const Case cases[] = {{40, {255, 0, 0}, {255, 255, 0}}, {-40, {0, 0, 255}, {0, 255, 0}}};
  for (const Case& c : cases) {
    QN_FishConstructor fish;
    fish.image.AssignKey(kQuarters);
    fish.size.SetValue(16, nullptr);
    const auto runtime = MakeRuntime(fish);
    Particle& p = runtime->ParticleAt(0);
    p.position = {32, 24, 0};
    p.velocity = {c.velocity, 0, 0};
    // The half width's sign is set to match the velocity, as the fish rules keep it.
    p.halfWidth = c.velocity < 0 ? -8.0f : 8.0f;
    runtime->Update(0.01f);  // moves 0.4 pixels
    const Pixels pixels = Draw(*runtime);
    // Size 16 puts the quad over 24..40 x 16..32. (28, 20) and (36, 28) are in its top-left and
    // bottom-right quarters, and the 0.4 pixel move keeps them there.
    EXPECT_TRUE(Near(pixels.At(28, 20), c.topLeft, 4)) << c.velocity;
    EXPECT_TRUE(Near(pixels.At(36, 28), c.bottomRight, 4)) << c.velocity;
  }
}

}  // namespace
