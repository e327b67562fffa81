// The editor's generic sprite objects of older projects: the record they
// write, and their conversion into the engine's particle kinds with the
// common settings copied.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "QN_2D_Sprites_Constructor.h"
#include "SpriteTestSupport.h"
#include "TestBytes.h"
#include "objects/QN_BirdConstructor.h"
#include "objects/QN_FishConstructor.h"
#include "objects/QN_FlowConstructor.h"
#include "objects/QN_FlowerConstructor.h"
#include "objects/QN_FogConstructor.h"
#include "objects/QN_GhostConstructor.h"
#include "objects/QN_GodRayConstructor.h"
#include "objects/QN_GrassConstructor.h"
#include "objects/QN_LightingConstructor.h"
#include "objects/QN_RainConstructor.h"
#include "objects/QN_SparkleConstructor.h"
#include "objects/QN_StatObjConstructor.h"

namespace {

// Before each test the fixture sets a 200 by 100 picture, against which region fractions turn into
// pixels. After each test it puts the size back to 0 by 0, so no test sees a size left by another.
class Sprites2D : public ::testing::Test {
 protected:
  void SetUp() override { SetPictureSize(200, 100); }
  void TearDown() override { SetPictureSize(0, 0); }
};

// The record is the base's: the tag, version 1 and the name, whatever the
// description holds.
struct RecordCase {
  const wchar_t* name;
  int kind;
  float velocityX;
};

// The cases cover an empty name, a name with non-ASCII letters, a negative velocity, and kind 5,
// which has no particle kind. The written bytes must still match the base record in every case.
const RecordCase kRecords[] = {
    {L"", 0, 0},
    {L"Rain over the lake", 0, 30},
    {L"Fische \u00e4\u00f6\u00fc", 11, -12.5f},
    {L"Unknown", 5, 1},
};

TEST_F(Sprites2D, WritesOnlyTheBaseRecordAndReadsBackAsIt) {
  for (const RecordCase& c : kRecords) {
    QN_2D_Sprites_Constructor sprites;
    sprites.name = c.name;
    sprites.description.kind = c.kind;
    sprites.description.velocityX = c.velocityX;
    // The record carries the base class's tag and version 1, then the name. No field of the
    // description is expected in the bytes.
    const Bytes expected = RecordHeaderBytes(L"QN_ABObj_Constructor", 1) + StringBytes(c.name);
    const Bytes written = WriteRecord(sprites);
    // On failure, the name's length identifies the case.
    EXPECT_EQ(written, expected) << std::wstring(c.name).size();

    QN_2D_Sprites_Constructor read;
    // The return value counts the bytes left unread, so 0 means the base reader consumed exactly
    // what was written.
    const auto left = ReadThroughMemory(
        written, [&](QN_IOF_Virtual& stream) { QN_ABObj_Constructor::ReadBaseRecord(stream, read); });
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(read.name, std::wstring(c.name));
    // Writing the read-back object must give the same bytes again, which closes the round trip.
    EXPECT_EQ(WriteRecord(read), written);
  }
}

// Every setting that the conversion copies, at values unlike the defaults.
void Describe(QN_2D_Sprites_Constructor& sprites, int kind, int variant) {
  sprites.name = L"Old sprite";
  QN_SpriteDescription& d = sprites.description;
  d.kind = kind;
  d.variant = variant;
  d.count = 7;
  d.size = 12;
  d.blendMode = 1;
  d.colour = 0x00336699;
  // 127.5 is half of 255, which the conversion turns into 50 percent transparency.
  d.alpha = 127.5f;
  // A factor of 2 becomes a speed of 100, at 50 per unit of factor.
  d.speedFactor = 2;
  d.reservedCount = 3;
  d.reservedRate = 0.5f;
  // A strip layout of 1 is expected to switch strip mode on in the made kind.
  d.stripLayout = 1;
  d.stripFrames = 4;
  d.stripRate = 8;
  // Against the fixture's 200 by 100 picture, these fractions give the pixel region 50 to 150
  // across and 50 to 100 down.
  d.regionLeft = 0.25f;
  d.regionRight = 0.75f;
  d.regionTop = 0.5f;
  d.regionBottom = 1;
}

// Kinds 10, 11 and 12 switch the movement bounds on; the others keep their
// kind's own setting (on for lightning and sparkles).
struct KindCase {
  int kind;
  int variant;
  std::type_index made;
  bool movementBounds;
};

// Kinds 0 and 1 pick their class by variant. Kind 12 makes a bird for either variant.
const KindCase kKinds[] = {
    {0, 0, typeid(QN_FlowConstructor), false},      {0, 1, typeid(QN_RainConstructor), false},
    {10, 0, typeid(QN_FlowConstructor), true},      {10, 1, typeid(QN_RainConstructor), true},
    {1, 0, typeid(QN_FishConstructor), false},      {1, 1, typeid(QN_GhostConstructor), false},
    {11, 0, typeid(QN_FishConstructor), true},      {11, 1, typeid(QN_GhostConstructor), true},
    {2, 0, typeid(QN_GodRayConstructor), false},    {3, 0, typeid(QN_GrassConstructor), false},
    {4, 0, typeid(QN_LightingConstructor), true},  {6, 0, typeid(QN_FogConstructor), false},
    {7, 0, typeid(QN_StatObjConstructor), false},   {8, 0, typeid(QN_FlowerConstructor), false},
    {9, 0, typeid(QN_SparkleConstructor), true},   {12, 0, typeid(QN_BirdConstructor), true},
    {12, 1, typeid(QN_BirdConstructor), true},
};

TEST_F(Sprites2D, EachKindBecomesItsParticleKindWithTheCommonSettings) {
  for (const KindCase& c : kKinds) {
    // The trace labels every failure inside this iteration with its kind and variant.
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", variant " << c.variant);
    QN_2D_Sprites_Constructor sprites;
    Describe(sprites, c.kind, c.variant);
    const auto made = sprites.MakeParticleKind();
    // The assertion returns from the whole test, so one missing result skips all later cases
    // rather than dereferencing null.
    ASSERT_TRUE(made);
    // On the polymorphic result, typeid gives the most derived class that was actually made.
    EXPECT_EQ(std::type_index(typeid(*made)), c.made);
    EXPECT_EQ(made->movementBounds, c.movementBounds);
    EXPECT_EQ(made->name, L"Old sprite");
    EXPECT_EQ(made->count.Value(), 7u);
    EXPECT_EQ(made->size.Value(), 12u);
    EXPECT_EQ(made->blendMode.Value(), 1);
    EXPECT_EQ(made->colour.Value(), 0x00336699ul);
    // This is the 127.5 alpha from Describe: (255 - 127.5) / 255 is 50 percent.
    EXPECT_EQ(made->transparency.Value(), 50u);
    EXPECT_EQ(made->speed.Value(), 100u);
    EXPECT_EQ(made->reservedCount, 3u);
    EXPECT_EQ(made->reservedRate, 0.5f);
    EXPECT_EQ(made->stripFrames, 4u);
    EXPECT_EQ(made->stripRate, 8.0f);
    EXPECT_TRUE(made->stripMode);
    // The pixel region is the fraction region scaled by the fixture's 200 by 100 picture.
    EXPECT_EQ(made->pixelRegion.left.Value(), 50);
    EXPECT_EQ(made->pixelRegion.right.Value(), 150);
    EXPECT_EQ(made->pixelRegion.top.Value(), 50);
    EXPECT_EQ(made->pixelRegion.bottom.Value(), 100);
    EXPECT_FLOAT_EQ(made->regionLeft, 0.25f);
    EXPECT_FLOAT_EQ(made->regionRight, 0.75f);
    EXPECT_FLOAT_EQ(made->regionTop, 0.5f);
    EXPECT_FLOAT_EQ(made->regionBottom, 1.0f);
  }
}

// Kinds without a particle kind make nothing, and no runtime object.
TEST_F(Sprites2D, KindsWithoutAParticleKindMakeNoRuntimeObject) {
  // The kinds tried are 5, 13 just past the table, and the int extremes. Each must come back empty
  // rather than hit a particle class.
  for (int kind : {5, 13, 100, -1, INT_MIN, INT_MAX}) {
    QN_2D_Sprites_Constructor sprites;
    Describe(sprites, kind, 1);
    EXPECT_FALSE(sprites.MakeParticleKind()) << kind;
    EXPECT_EQ(sprites.CreateRuntimeObject(), nullptr) << kind;
  }
}

TEST_F(Sprites2D, AlphaBecomesTransparencyInPercent) {
  const struct {
    float alpha;
    unsigned int transparency;
  } cases[] = {{255, 0}, {0, 100}, {127.5f, 50}, {200, 21}, {300, 0}, {-10, 100}};
  for (const auto& c : cases) {
    QN_2D_Sprites_Constructor sprites;
    sprites.description.kind = QN_2D_Sprites_Constructor::kSparkles;
    sprites.description.alpha = c.alpha;
    EXPECT_EQ(sprites.MakeParticleKind()->transparency.Value(), c.transparency) << c.alpha;
  }
}

TEST_F(Sprites2D, SpeedFactorBecomesSpeed) {
  const struct {
    float factor;
    unsigned int speed;
  } cases[] = {{1, 50}, {2, 100}, {0.5f, 25}, {0, 0}, {-1, 0}};
  for (const auto& c : cases) {
    QN_2D_Sprites_Constructor sprites;
    sprites.description.kind = QN_2D_Sprites_Constructor::kGrass;
    sprites.description.speedFactor = c.factor;
    EXPECT_EQ(sprites.MakeParticleKind()->speed.Value(), c.speed) << c.factor;
  }
}

TEST_F(Sprites2D, DirectionIsTheVelocitysAngleUpFromTheRight) {
  const struct {
    float vx, vy;
    int degrees;
  } cases[] = {{10, 0, 0}, {0, -10, 90}, {-10, 0, 180}, {0, 10, 270}, {30, -40, 53}, {-1, 1, 225}};
  for (const auto& c : cases) {
    QN_2D_Sprites_Constructor sprites;
    sprites.description.velocityX = c.vx;
    sprites.description.velocityY = c.vy;
    EXPECT_EQ(sprites.GetDirectionDegrees(), c.degrees) << c.vx << ", " << c.vy;
  }
}

TEST_F(Sprites2D, SettingTheDirectionTurnsTheVelocityAndKeepsItsLength) {
  const struct {
    int degrees;
    float vx, vy;
  } cases[] = {{0, 50, 0}, {90, 0, -50}, {180, -50, 0}, {270, 0, 50}};
  for (const auto& c : cases) {
    QN_2D_Sprites_Constructor sprites;
    sprites.description.velocityX = 30;
    sprites.description.velocityY = -40;
    sprites.SetDirectionDegrees(c.degrees);
    EXPECT_NEAR(sprites.description.velocityX, c.vx, 1e-4f) << c.degrees;
    EXPECT_NEAR(sprites.description.velocityY, c.vy, 1e-4f) << c.degrees;
  }
}

// Both variants, flow and rain, must read these settings the same way.
TEST_F(Sprites2D, AFlowTakesSpeedDirectionSpreadChangeRateAndSizeRange) {
  for (int variant : {0, 1}) {
    QN_2D_Sprites_Constructor sprites;
    QN_SpriteDescription& d = sprites.description;
    d.kind = QN_2D_Sprites_Constructor::kFlow;
    d.variant = variant;
    d.velocityX = 30;
    d.velocityY = -40;
    d.spread = 6;      // 3 per step
    d.changeRate = 1;  // 0.25 per step
    d.sizeMinimum = 0.4f;
    const auto made = sprites.MakeParticleKind();
    auto& flow = dynamic_cast<QN_FlowConstructor&>(*made);
    // The flow speed is the length of (30, -40): sqrt(900 + 1600) = 50.
    EXPECT_FLOAT_EQ(flow.flowSpeed, 50.0f);
    EXPECT_EQ(flow.direction.Value(), 53u);
    EXPECT_EQ(flow.spread.Value(), 2u);
    EXPECT_EQ(flow.changeRate.Value(), 4u);
    EXPECT_FLOAT_EQ(flow.sizeRange.min, 0.4f);
    // The size range reaches up to 1 from the given minimum.
    EXPECT_FLOAT_EQ(flow.sizeRange.max, 1.0f);
    // 50 pixels a second, 53 degrees up from the right.
    EXPECT_NEAR(flow.mainDirection.x, 30.09f, 0.05f);
    EXPECT_NEAR(flow.mainDirection.y, -39.93f, 0.05f);
  }
}

TEST_F(Sprites2D, SwimmersTakeTheVelocityAsTheirMaximumSpeeds) {
  // Kind 12 makes a bird, yet the reference cast below must succeed for it too. A failed reference
  // dynamic_cast would throw std::bad_cast.
  for (int kind : {1, 11, 12}) {
    QN_2D_Sprites_Constructor sprites;
    sprites.description.kind = kind;
    sprites.description.velocityX = -60;
    sprites.description.velocityY = 20;
    const auto made = sprites.MakeParticleKind();
    auto& fish = dynamic_cast<QN_FishConstructor&>(*made);
    // The maximum speeds are the absolute values of the velocity components, so -60 becomes 60.
    EXPECT_FLOAT_EQ(fish.maxHorizontalSpeed, 60.0f) << kind;
    EXPECT_FLOAT_EQ(fish.maxVerticalSpeed, 20.0f) << kind;
  }
}

// Kinds 7 and 8 both cast to the static-object class. For these kinds the velocity serves as the
// position, and the angle and flip flags set the pose.
TEST_F(Sprites2D, PlacedKindsStandAtTheVelocityTurnedAndFlipped) {
  const struct {
    int kind;
    float angle;
    int flipH, flipV;
    unsigned int rotation;
    int flippedH, flippedV;
  } cases[] = {
      {7, 0, 1, 1, 0, 0, 0},
      {7, -1.5707964f, -1, 1, 90, 1, 0},
      {8, 1.5707964f, 1, -1, 270, 0, 1},
      {8, -3.1415927f, -1, -1, 180, 1, 1},
  };
  // The angle is in radians and the rotation is its negation in degrees, wrapped into 0 to 359.
  // For example, -pi/2 gives 90, pi/2 gives -90 which becomes 270, and -pi gives 180. A flip flag
  // of -1 becomes flipped (1), and 1 stays unflipped (0).
  for (const auto& c : cases) {
    QN_2D_Sprites_Constructor sprites;
    QN_SpriteDescription& d = sprites.description;
    d.kind = c.kind;
    d.velocityX = 320.7f;
    d.velocityY = 240.2f;
    d.angle = c.angle;
    d.flipHorizontal = c.flipH;
    d.flipVertical = c.flipV;
    const auto made = sprites.MakeParticleKind();
    auto& placed = dynamic_cast<QN_StatObjConstructor&>(*made);
    // The position components are cut down to whole pixels: 320.7 becomes 320 and 240.2 becomes
    // 240.
    EXPECT_EQ(placed.placement.x.Value(), 320);
    EXPECT_EQ(placed.placement.y.Value(), 240);
    EXPECT_EQ(placed.rotation.Value(), c.rotation) << c.angle;
    EXPECT_EQ(placed.flipHorizontal.Value(), c.flippedH);
    EXPECT_EQ(placed.flipVertical.Value(), c.flippedV);
  }
}

// Only variant 1 takes the phase range and pulse rate. Variant 0 gets the full range 0 to 1 and no
// pulse.
TEST_F(Sprites2D, TheVariantBringsThePulse) {
  for (int variant : {0, 1}) {
    QN_2D_Sprites_Constructor sprites;
    QN_SpriteDescription& d = sprites.description;
    d.kind = QN_2D_Sprites_Constructor::kSwimmers;
    d.variant = variant;
    d.phaseMinimum = 51;
    d.phaseMaximum = 204;
    d.pulseRate = 1000;
    const auto made = sprites.MakeParticleKind();
    // Phases are stored as 0 to 255 and made into fractions: 51/255 is 0.2 and 204/255 is 0.8.
    EXPECT_FLOAT_EQ(made->phaseMin, variant ? 0.2f : 0.0f);
    EXPECT_FLOAT_EQ(made->phaseMax, variant ? 0.8f : 1.0f);
    EXPECT_FLOAT_EQ(made->pulseRate, variant ? 3.3f : 0.0f);
  }
}

// The pixel properties are computed from the fractions and the picture size. Setting one writes
// the fraction back: 50 of 200 is 0.25 and 75 of 100 is 0.75.
TEST_F(Sprites2D, RegionPixelsFollowAndDriveTheFractions) {
  QN_2D_Sprites_Constructor sprites;
  EXPECT_EQ(sprites.regionLeftPixels.Value(), 0u);
  EXPECT_EQ(sprites.regionRightPixels.Value(), 200u);
  EXPECT_EQ(sprites.regionTopPixels.Value(), 0u);
  EXPECT_EQ(sprites.regionBottomPixels.Value(), 100u);
  sprites.regionLeftPixels.SetValue(50, nullptr);
  sprites.regionBottomPixels.SetValue(75, nullptr);
  EXPECT_FLOAT_EQ(sprites.description.regionLeft, 0.25f);
  EXPECT_FLOAT_EQ(sprites.description.regionBottom, 0.75f);
}

// With no picture yet, nothing is divided by its size: the fractions stay.
TEST_F(Sprites2D, WithoutAPictureSizeTheFractionsAreKept) {
  // This overrides the fixture's size for this test only. The fixture's TearDown resets it again
  // anyway.
  SetPictureSize(0, 0);
  QN_2D_Sprites_Constructor sprites;
  Describe(sprites, QN_2D_Sprites_Constructor::kFog, 0);
  sprites.regionLeftPixels.SetValue(30, nullptr);
  EXPECT_FLOAT_EQ(sprites.description.regionLeft, 0.25f);
  const auto made = sprites.MakeParticleKind();
  EXPECT_FLOAT_EQ(made->regionLeft, 0.25f);
  EXPECT_FLOAT_EQ(made->regionRight, 0.75f);
  EXPECT_FLOAT_EQ(made->regionTop, 0.5f);
  EXPECT_FLOAT_EQ(made->regionBottom, 1.0f);
}

// This builds a link that names a resource id inside a module, and the module name is what the
// image key later reports.
ResourceFileLink LibraryRecord(int id, const wchar_t* module) {
  ResourceFileLink record;
  record.resourceId = id;
  record.moduleName = module;
  return record;
}

// This builds a link that carries only a blob name, and that name is what the image key later
// reports.
ResourceFileLink NamedRecord(const wchar_t* name) {
  ResourceFileLink record;
  record.blob.SetName(name);
  return record;
}

// A second picture is the picture and the first its glow; else the frame
// list (an animated picture) wins over the first picture.
TEST_F(Sprites2D, PicturesBecomeTheImageAndGlowLinks) {
  // Picture links are converted while this manager is set as current by the scope object.
  QN_DocResManager manager;
  CurrentDocResManagerScope scope(manager);
  const struct {
    const char* what;
    bool second;
    bool frames;
    const wchar_t* image;
    const wchar_t* glow;
  } cases[] = {
      {"first only", false, false, L"first.dll", L""},
      {"second picture", true, false, L"second.png", L"first.dll"},
      {"frame list", false, true, L"frames.dll", L""},
      {"second and frames", true, true, L"second.png", L"first.dll"},
  };
  for (const auto& c : cases) {
    QN_2D_Sprites_Constructor sprites;
    sprites.description.kind = QN_2D_Sprites_Constructor::kSparkles;
    sprites.description.stripLayout = 1;
    sprites.firstPicture = LibraryRecord(3, L"first.dll");
    if (c.second) sprites.secondPicture = NamedRecord(L"second.png");
    if (c.frames) {
      sprites.frameList = {LibraryRecord(4, L"frames.dll"), LibraryRecord(5, L"frames.dll")};
      // The frame list comes with one frame time per frame.
      sprites.description.frameTimes = {0.1f, 0.2f};
    }
    const auto made = sprites.MakeParticleKind();
    EXPECT_EQ(made->image.Key().name, c.image) << c.what;
    EXPECT_EQ(made->glowImage.Key().name, c.glow) << c.what;
    // Strip mode is dropped only when the frame list supplies the picture, that is, frames without
    // a second picture.
    EXPECT_EQ(made->stripMode, !c.frames || c.second) << c.what;
  }
}

TEST_F(Sprites2D, EmptyPicturesLeaveTheLinksEmpty) {
  QN_DocResManager manager;
  CurrentDocResManagerScope scope(manager);
  QN_2D_Sprites_Constructor sprites;
  sprites.description.kind = QN_2D_Sprites_Constructor::kFog;
  const auto made = sprites.MakeParticleKind();
  // With no picture set at all, both keys come out empty rather than pointing at anything.
  EXPECT_TRUE(made->image.Key().IsEmpty());
  EXPECT_TRUE(made->glowImage.Key().IsEmpty());
}

}  // namespace
