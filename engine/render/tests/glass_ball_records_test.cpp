// The glass ball's record, its defaults and the numbers behind its view, none
// of which needs a device: the exact bytes, a record read back through the
// light registry and written again, damaged records that fail the read, and
// the texels and formulas that the drawing relies on.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/ReaderRegistry.h"
#include "render/GlassBallMath.h"
#include "render/GlassBallTextures.h"
#include "render/QN_GlassBallLight.h"

namespace {

using namespace glass_ball;

// A resource key is written as its name string followed by the stamp as 8 little-endian bytes.
// Negative stamps go through the unsigned cast in two's complement.
Bytes KeyBytes(const std::wstring& name, std::int64_t stamp) {
  return StringBytes(name) + Le64(static_cast<std::uint64_t>(stamp));
}

// This is the nested base record: the QN_2D_Light header at version 3, the picture key, then a
// camera record at version 1 holding enable, zoom and speed as 32-bit values.
Bytes BaseLightBytes(const std::wstring& picture, std::int64_t stamp) {
  return RecordHeaderBytes(L"QN_2D_Light", 3) + KeyBytes(picture, stamp) + RecordHeaderBytes(L"QNM_Camera", 1) +
         Le32(1) + Le32(135) + Le32(45);
}

// A light whose every stored field differs from its default.
std::unique_ptr<QN_GlassBallLight> Configured() {
  auto light = std::make_unique<QN_GlassBallLight>();
  light->highlightImage.AssignKey(ResourceKey{L"C:\\glass\\high.png", 11});
  light->shadeImage.AssignKey(ResourceKey{L"C:\\glass\\shade.png", 12});
  light->standImage.AssignKey(ResourceKey{L"Lorvask.dll", 13});
  light->backgroundPicture.AssignKey(ResourceKey{L"C:\\glass\\room.jpg", 1700000014});
  light->turnSpeed.SetValue(50, nullptr);
  light->position.SetValue(POINT{-120, 75}, nullptr);
  light->size.SetValue(80, nullptr);
  light->magnification.SetValue(40, nullptr);
  // ballHidden is set here but has no field in the bytes below, so a record read back holds 0.
  light->ballHidden.SetValue(1, nullptr);
  light->highlightOn.SetValue(0, nullptr);
  light->shadeOn.SetValue(0, nullptr);
  light->standOn.SetValue(1, nullptr);
  light->backgroundKind.SetValue(1, nullptr);
  light->motion.SetValue(2, nullptr);
  light->topColour.SetValue(0x00FFFFFFul, nullptr);
  light->bottomColour.SetValue(0x00808080ul, nullptr);
  light->picture.AssignKey(ResourceKey{L"C:\\glass\\scene.png", 99});
  light->camera.enable.SetValue(1, nullptr);
  light->camera.zoom.SetValue(135, nullptr);
  light->camera.speed.SetValue(45, nullptr);
  return light;
}

// After the header come the four keys (highlight, shade, stand, background). Then come twelve
// 32-bit fields: turn speed, x, y, size, magnification, highlight on, shade on, stand on,
// background kind, motion, top colour and bottom colour, followed by the base record. Only the
// header's version depends on the parameter.
Bytes ConfiguredBytes(int version = 1) {
  return RecordHeaderBytes(L"QN_GlassBallLight", version) + KeyBytes(L"C:\\glass\\high.png", 11) +
         KeyBytes(L"C:\\glass\\shade.png", 12) + KeyBytes(L"Lorvask.dll", 13) +
         KeyBytes(L"C:\\glass\\room.jpg", 1700000014) + Le32(50) + Le32(static_cast<std::uint32_t>(-120)) + Le32(75) +
         Le32(80) + Le32(40) + Le32(0) + Le32(0) + Le32(1) + Le32(1) + Le32(2) + Le32(0x00FFFFFF) +
         Le32(0x00808080) + BaseLightBytes(L"C:\\glass\\scene.png", 99);
}

// The light is written through its QN_2D_Light interface. The round-trip test expects a light read
// back as QN_2D_Light to yield the full glass ball bytes.
Bytes Written(const QN_2D_Light& light) {
  return WriteThroughArchive([&](QN_IOF_Virtual& s) { light.Write(s); });
}

// Takes ownership of whatever ReadLightRecord returns and checks that the record consumed every
// byte.
std::unique_ptr<QN_2D_Light> ReadLight(ReaderKind kind, const Bytes& bytes) {
  std::unique_ptr<QN_2D_Light> light;
  ReadThrough(kind, bytes, [&](QN_IOF_Virtual& s) {
    light.reset(ReadLightRecord(s));
    EXPECT_EQ(RemainingOf(s), 0u);
  });
  return light;
}

// Exactly one reader is registered under the class tag; ReadLightRecord picks its reader by that
// tag.
TEST(GlassBallRecord, IsRegisteredInTheLightRegistry) {
  EXPECT_EQ(GetLightReaderRegistry().count(L"QN_GlassBallLight"), 1u);
}

TEST(GlassBallRecord, StoresEveryFieldButTheHiddenFlagInItsPlace) {
  // On mismatch, up to 400 bytes of the written record are printed in hex.
  EXPECT_EQ(Written(*Configured()), ConfiguredBytes()) << Hex(Written(*Configured()), 400);
}

TEST(GlassBallRecord, DefaultsAreTheLibraryImagesAndASwingingBall) {
  const QN_GlassBallLight light;
  EXPECT_EQ(light.highlightImage.Key(), (ResourceKey{L"Lorvask.dll", 58}));
  EXPECT_EQ(light.shadeImage.Key(), (ResourceKey{L"Lorvask.dll", 59}));
  EXPECT_EQ(light.standImage.Key(), (ResourceKey{L"Lorvask.dll", 60}));
  EXPECT_EQ(light.backgroundPicture.Key(), (ResourceKey{L"Lorvask.dll", 5}));
  EXPECT_EQ(light.turnSpeed.Value(), 0u);
  // A stored turn speed of 0 scales to 1.0, while the round-trip test reads 50 as 2.0.
  EXPECT_FLOAT_EQ(light.turnSpeed.Scaled(), 1.0f);
  EXPECT_EQ(light.position.Value().x, 0);
  EXPECT_EQ(light.position.Value().y, 0);
  EXPECT_EQ(light.size.Value(), 100u);
  EXPECT_EQ(light.magnification.Value(), 0u);
  EXPECT_EQ(light.ballHidden.Value(), 0);
  EXPECT_EQ(light.highlightOn.Value(), 1);
  EXPECT_EQ(light.shadeOn.Value(), 1);
  EXPECT_EQ(light.standOn.Value(), 0);
  EXPECT_EQ(light.backgroundKind.Value(), 0);
  EXPECT_EQ(light.motion.Value(), 3);
  EXPECT_EQ(light.topColour.Value(), 0u);
  EXPECT_EQ(light.bottomColour.Value(), 0u);

  // In the default bytes the base record's picture key equals the background picture key, and the
  // camera writes 0, 120 and 50.
  const Bytes defaults = RecordHeaderBytes(L"QN_GlassBallLight", 1) + KeyBytes(L"Lorvask.dll", 58) +
                         KeyBytes(L"Lorvask.dll", 59) + KeyBytes(L"Lorvask.dll", 60) + KeyBytes(L"Lorvask.dll", 5) +
                         Le32(0) + Le32(0) + Le32(0) + Le32(100) + Le32(0) + Le32(1) + Le32(1) + Le32(0) + Le32(0) +
                         Le32(3) + Le32(0) + Le32(0) + RecordHeaderBytes(L"QN_2D_Light", 3) +
                         KeyBytes(L"Lorvask.dll", 5) + RecordHeaderBytes(L"QNM_Camera", 1) + Le32(0) + Le32(120) +
                         Le32(50);
  EXPECT_EQ(Written(light), defaults);
}

// Each test below runs once for every reader kind in kAllReaders.
class GlassBallReaders : public ::testing::TestWithParam<ReaderKind> {};

TEST_P(GlassBallReaders, ReadBackThroughTheRegistryAndWrittenAgainGivesTheSameBytes) {
  const Bytes first = ConfiguredBytes();
  const std::unique_ptr<QN_2D_Light> read = ReadLight(GetParam(), first);
  const auto* ball = dynamic_cast<const QN_GlassBallLight*>(read.get());
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->backgroundPicture.Key(), (ResourceKey{L"C:\\glass\\room.jpg", 1700000014}));
  EXPECT_FLOAT_EQ(ball->turnSpeed.Scaled(), 2.0f);
  EXPECT_EQ(ball->position.Value().x, -120);
  EXPECT_EQ(ball->position.Value().y, 75);
  EXPECT_EQ(ball->size.Value(), 80u);
  EXPECT_EQ(ball->magnification.Value(), 40u);
  EXPECT_EQ(ball->ballHidden.Value(), 0);  // never stored
  EXPECT_EQ(ball->standOn.Value(), 1);
  EXPECT_EQ(ball->backgroundKind.Value(), 1);
  EXPECT_EQ(ball->motion.Value(), 2);
  EXPECT_EQ(ball->topColour.Value(), 0x00FFFFFFu);
  EXPECT_EQ(ball->picture.Key(), (ResourceKey{L"C:\\glass\\scene.png", 99}));
  EXPECT_EQ(ball->camera.zoom.Value(), 135u);
  EXPECT_EQ(ball->camera.mode.Value(), 0);
  EXPECT_EQ(Written(*read), first);
}

// The layout has never changed, so any version reads as version 1 (and is
// written back as version 1).
TEST_P(GlassBallReaders, EveryVersionReadsTheSameFields) {
  // Versions below and above 1 alike must read, and each is written back with the version-1
  // header.
  for (int version : {0, 2, 7}) {
    const std::unique_ptr<QN_2D_Light> read = ReadLight(GetParam(), ConfiguredBytes(version));
    ASSERT_NE(dynamic_cast<const QN_GlassBallLight*>(read.get()), nullptr) << version;
    EXPECT_EQ(Written(*read), ConfiguredBytes()) << version;
  }
}

TEST_P(GlassBallReaders, TruncatedRecordFailsCleanlyWhereverItEnds) {
  const Bytes whole = ConfiguredBytes();
  // Every prefix from 0 bytes up to one short of the whole record must fail through FailsCleanly
  // and leave no light, wherever the cut falls within a field.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    std::unique_ptr<QN_2D_Light> read;
    EXPECT_TRUE(FailsCleanly(GetParam(), cut, [&](QN_IOF_Virtual& s) { read.reset(ReadLightRecord(s)); }))
        << "cut at " << length;
    EXPECT_FALSE(read);
  }
}

// Overwrites the first UTF-16 occurrence of from with to and leaves the bytes unchanged if it is
// absent. The single use swaps one 17-character tag for another, so the length stays the same.
Bytes ReplacedText(Bytes bytes, const std::wstring& from, const std::wstring& to) {
  const Bytes a = Utf16(from), b = Utf16(to);
  const auto at = std::search(bytes.begin(), bytes.end(), a.begin(), a.end());
  if (at != bytes.end()) std::copy(b.begin(), b.end(), at);
  return bytes;
}

TEST_P(GlassBallReaders, DamagedBaseRecordFailsTheRead) {
  const Bytes good = ConfiguredBytes();
  // The nested base record: its version is the 4 bytes after its tag.
  Bytes badVersion = good;
  const Bytes tag = StringBytes(L"QN_2D_Light");
  const auto at = std::search(badVersion.begin(), badVersion.end(), tag.begin(), tag.end());
  ASSERT_NE(at, badVersion.end());
  *(at + static_cast<std::ptrdiff_t>(tag.size())) = std::byte{9};
  // A string length beyond the record's end.
  Bytes badLength = good;
  const Bytes name = StringBytes(L"C:\\glass\\room.jpg");
  const auto nameAt = std::search(badLength.begin(), badLength.end(), name.begin(), name.end());
  ASSERT_NE(nameAt, badLength.end());
  *(nameAt + 3) = std::byte{0xFE};
  for (const Bytes* bad : {&badVersion, &badLength}) {
    std::unique_ptr<QN_2D_Light> read;
    EXPECT_TRUE(FailsCleanly(GetParam(), *bad, [&](QN_IOF_Virtual& s) { read.reset(ReadLightRecord(s)); }));
    EXPECT_FALSE(read);
  }
  // An unknown class tag yields no light at all.
  std::unique_ptr<QN_2D_Light> unknown;
  // A tag with no registered reader is not run through FailsCleanly; the read only has to return
  // no light.
  ReadThrough(GetParam(), ReplacedText(good, L"QN_GlassBallLight", L"QN_GlassBallLighX"),
              [&](QN_IOF_Virtual& s) { unknown.reset(ReadLightRecord(s)); });
  EXPECT_FALSE(unknown);
}

// Instantiates the reader tests over every entry of kAllReaders.
INSTANTIATE_TEST_SUITE_P(Readers, GlassBallReaders, ::testing::ValuesIn(kAllReaders));

// --- the numbers -------------------------------------------------------------

struct ScaleCase {
  // Inputs are size, magnification, sx and fy; the expected outputs are eye distance,
  // magnification factor and swing amplitude.
  unsigned size, magnification;
  float sx, fy;
  float eye, factor, amplitude;
};

TEST(GlassBallScale, FollowsSizeMagnificationAndZoom) {
  // Size 100 gives eye −600, and size 50 halves the 1.105 term while moving the eye to −960.
  // Magnification 100 multiplies both the factor and the amplitude by 1.5, taking 0.125 to 0.1875.
  // An sx of 2 changes nothing, and an fy of 0.5 doubles the eye distance and matches the factor
  // of size 50.
  const ScaleCase cases[] = {
      {100, 0, 1, 1, -600.0f, (1.105f + 0.385f) * 1.05f, 0.125f},
      {50, 0, 1, 1, -960.0f, (0.5525f + 0.385f) * 1.05f, 0.125f},
      {0, 0, 1, 1, -2400.0f, 0.385f * 1.05f, 0.125f},
      {100, 100, 1, 1, -600.0f, (1.105f + 0.385f) * 1.05f * 1.5f, 0.1875f},
      {100, 0, 2, 0.5f, -600.0f, (1.105f + 0.385f) * 1.05f, 0.125f},
      {100, 0, 1, 0.5f, -1200.0f, (0.5525f + 0.385f) * 1.05f, 0.125f},
  };
  for (const ScaleCase& c : cases) {
    const BallScale s = ComputeBallScale(c.size, c.magnification, c.sx, c.fy);
    EXPECT_NEAR(s.eyeDistance, c.eye, 1e-3f) << c.size << " " << c.sx << " " << c.fy;
    EXPECT_NEAR(s.magnificationFactor, c.factor, 1e-5f) << c.size << " " << c.magnification;
    EXPECT_FLOAT_EQ(s.swingAmplitude, c.amplitude);
  }
  // A collapsed zoom keeps the eye where size 100 puts it instead of at infinity.
  EXPECT_TRUE(std::isfinite(ComputeBallScale(100, 0, 0, 1).eyeDistance));
}

TEST(GlassBallMotion, SwingIsATriangleWaveOverTwoUnitsOfPhase) {
  // The swing has period 2 and is linear between its peaks: 1 at phase 0, 0 at 0.5, −1 at 1 and
  // back to 1 at 2. Phase −1 also gives −1.
  const float cases[][2] = {{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, -1.0f}, {1.5f, 0.0f}, {2.0f, 1.0f}, {-1.0f, -1.0f}};
  for (const auto& c : cases) EXPECT_NEAR(SwingValue(c[0]), c[1], 1e-6f) << c[0];
}

TEST(GlassBallMotion, SpinsScrollInOppositeDirections) {
  // Phase 0.125 (one second at turn speed 50): a sixteenth of the width.
  EXPECT_NEAR(ScrollFraction(0.125f, 2), 0.0625f, 1e-6f);
  EXPECT_NEAR(ScrollFraction(0.125f, 1), 0.9375f, 1e-6f);
  EXPECT_NEAR(ScrollFraction(3.0f, 2), 0.5f, 1e-6f);
  EXPECT_NEAR(ScrollFraction(0.0f, 1), 0.0f, 1e-6f);
}

TEST(GlassBallMotion, CoveredFractionLeavesAPixelBeyondTheMargin) {
  // Size 64 at scale 1 with no margin covers 64 of 66, one spare on each side. Size 0 covers
  // nothing and does not divide by zero.
  EXPECT_FLOAT_EQ(CoveredFraction(64, 1, 0), 64.0f / 66.0f);
  EXPECT_FLOAT_EQ(CoveredFraction(100, 2, 10.7f), 200.0f / (200.0f + 2 * 22));
  EXPECT_FLOAT_EQ(CoveredFraction(0, 1, 0), 0.0f);
}

TEST(GlassBallView, TextureMatrixProjectsFromTheEyeDistance) {
  D3DXMATRIX view;
  const D3DXVECTOR3 eye(0, 0, -600), at(0, 0, 0), up(0, 1, 0);
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  const D3DXMATRIX m = BallTextureMatrix(view, 4.0f / 3.0f, 1.5f, 1.25f, 0.1f);
  // The expected scale uses the cotangent of π/8, that is of half a π/4 field of view. _11 and _22
  // carry the 0.5 texture scale, and _22 is negated.
  const float cot = 1.0f / std::tan(D3DX_PI / 8);
  const float depth = 3000.0f / 2999.0f * 600.0f * 1.5f + 1.0f;
  EXPECT_NEAR(m._11, cot / (4.0f / 3.0f) / depth * 0.5f, 1e-7f);
  EXPECT_NEAR(m._22, -cot / depth * 0.5f, 1e-7f);
  // _41 is 0.5 plus the part of u0 above its floor. For 1.25 that is 0.5 + 0.25 = 0.75, and for
  // −0.25 it is 0.5 + 0.75 = 1.25. _42 here is 0.5 + 0.1.
  EXPECT_FLOAT_EQ(m._41, 0.75f);  // only the fraction of u0 counts
  EXPECT_FLOAT_EQ(m._42, 0.6f);
  EXPECT_EQ(m._12, 0.0f);
  EXPECT_EQ(m._33, 0.0f);
  EXPECT_EQ(m._44, 0.0f);
  EXPECT_FLOAT_EQ(BallTextureMatrix(view, 1, 1, -0.25f, 0)._41, 1.25f);
}

// --- the computed textures ----------------------------------------------------

TEST(GlassBallTexels, GradientRunsFromTheTopColourToTheBottomOne) {
  // COLORREF stores red in the low byte, while the texel puts red in bits 16–23. Row 51 of 255
  // gives red 255 − 51 = 204 (0xCC) and blue 51 (0x33).
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  EXPECT_EQ(GradientTexel(red, blue, 0), 0x00FF0000u);
  EXPECT_EQ(GradientTexel(red, blue, 255), 0x000000FFu);
  EXPECT_EQ(GradientTexel(red, blue, 51), 0x00CC0033u);
  EXPECT_EQ(GradientTexel(RGB(10, 20, 30), RGB(10, 20, 30), 128), 0x000A141Eu);
}

TEST(GlassBallTexels, DiscMaskCoversOnlyOutsideTheRadius) {
  // Texels inside the disc are 0 and those outside are 255. Around centre (512, 512), an offset of
  // 508 along x is still inside and 509 is not, and (512, 3) lies 509 above the centre.
  EXPECT_EQ(DiscMaskTexel(512, 512), 0);
  EXPECT_EQ(DiscMaskTexel(0, 0), 255);
  EXPECT_EQ(DiscMaskTexel(512 + 508, 512), 0);
  EXPECT_EQ(DiscMaskTexel(512 + 509, 512), 255);
  EXPECT_EQ(DiscMaskTexel(512, 3), 255);
}

TEST(GlassBallTexels, SphereBendsTowardsItsRim) {
  // Each texel packs du in the low 16 bits and dv in the high 16 bits as signed values; these
  // lambdas split and sign them.
  auto du = [](unsigned x, unsigned y) { return static_cast<std::int16_t>(SphereBumpTexel(x, y) & 0xFFFF); };
  auto dv = [](unsigned x, unsigned y) { return static_cast<std::int16_t>(SphereBumpTexel(x, y) >> 16); };
  // Flat outside the sphere and at the edge columns.
  EXPECT_EQ(SphereBumpTexel(0, 0), 0u);
  EXPECT_EQ(SphereBumpTexel(255, 255), 0u);
  // The height falls away from the centre: towards the right, du grows
  // positive; towards the left it is negative; dv likewise down the rows.
  EXPECT_GT(du(200, 128), 0);
  EXPECT_LT(du(56, 128), 0);
  EXPECT_GT(dv(128, 200), 0);
  EXPECT_LT(dv(128, 56), 0);
  EXPECT_GT(du(240, 128), du(200, 128));
  // At half the radius the slope is 1/sqrt(3), atan of which is 30 degrees.
  EXPECT_NEAR(du(192, 128), std::atan(std::sqrt(16384.0 - 64.0 * 64.0) - std::sqrt(16384.0 - 65.0 * 65.0)) * 16297.466,
              1.0);
  // A right angle stays inside 16 bits.
  for (unsigned x = 0; x < kBumpSide; ++x) EXPECT_LE(std::abs(du(x, 128)), 25600);
}

}  // namespace
