// The lake-mirror light without a device: its record (bytes, read back through
// the light registry, written again unchanged, damaged records refused), its
// scaled settings, where its water lies on the picture, and the bump offsets
// made from a height field.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "LightRecords.h"
#include "TestBytes.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "render/FakeLake2D.h"
#include "render/LakeBumpMap.h"
#include "render/LakeGeometry.h"

namespace {

// {4A1B2C3D-0102-0304-0506-0708090A0B0C}
constexpr GUID kMaskId = {0x4A1B2C3D, 0x0102, 0x0304, {0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C}};
// The text form in which a record carries kMaskId. Reading a record built with it must give back
// kMaskId, as VersionOneKeepsTheDefaultSettings checks, so this text and kMaskId have to stay in
// step.
const std::wstring kMaskText = L"{4A1B2C3D-0102-0304-0506-0708090A0B0C}";

// The bytes a base light writes after the lake's own fields: a version-3 header, the picture key's
// name and its stamp in 64 bits, then a version-1 camera record of three 32-bit values. Records
// are compared byte for byte, so any change to how the base light writes must show here too.
Bytes BaseLightRecord(const std::wstring& picture, std::int64_t stamp) {
  return RecordHeaderBytes(L"QN_2D_Light", 3) + StringBytes(picture) + Le64(static_cast<std::uint64_t>(stamp)) +
         RecordHeaderBytes(L"QNM_Camera", 1) + Le32(0) + Le32(120) + Le32(50);
}

// A mask key as written: the id as GUID text, the name, then a single byte that is 1 when the flag
// is set and 0 otherwise.
Bytes MaskKeyBytes(const std::wstring& guid, const std::wstring& name, bool flag) {
  return StringBytes(guid) + StringBytes(name) + Bytes{std::byte(flag ? 1 : 0)};
}

// The lake's ten stored settings, in record order. detail is unsigned long so that a test can
// store values such as 0xFFFFFFFF, which the light's int setting cannot hold.
struct Settings {
  unsigned scale, speed, height, fade, opacity, tintFade, amplitude, edge;
  unsigned long detail;
  int colour;
};

// What a new lake holds and writes. ScaledDefaults expects these to scale to 1.0 for speed 50 and
// scale 100, 0.375 for height 25, and 0.248 for opacity 31.
constexpr Settings kDefaults{100, 50, 25, 100, 31, 58, 25, 7, 1, 0x408000};
// Every field differs from kDefaults (80 against 100, 20 against 50, and so on), so a read that
// leaves any setting at its default fails ExpectSettings.
constexpr Settings kCustom{80, 20, 40, 60, 90, 10, 33, 12, 2, 0x123456};

// Ten 32-bit values in Settings order. The colour is cast to unsigned, so its bit pattern is
// written as it stands.
Bytes SettingsBytes(const Settings& s) {
  return Le32(s.scale) + Le32(s.speed) + Le32(s.height) + Le32(s.fade) + Le32(s.opacity) + Le32(s.tintFade) +
         Le32(s.amplitude) + Le32(s.edge) + Le32(s.detail) + Le32(static_cast<std::uint32_t>(s.colour));
}

// A whole version-2 lake record: header, settings, mask key, then the base light record. The flag
// defaults to true, as a new lake's key has it.
Bytes LakeRecord(const Settings& s, const std::wstring& maskName = L"", bool flag = true) {
  return RecordHeaderBytes(L"FakeLake2D", 2) + SettingsBytes(s) + MaskKeyBytes(kMaskText, maskName, flag) +
         BaseLightRecord(L"Lorvask.dll", 5);
}

// Sets all ten settings, with detail cast to int and the colour to unsigned long, the types the
// lake's settings take.
void Apply(FakeLake2D& lake, const Settings& s) {
  lake.waveScale.SetValue(s.scale, nullptr);
  lake.waveSpeed.SetValue(s.speed, nullptr);
  lake.waterHeight.SetValue(s.height, nullptr);
  lake.waveFade.SetValue(s.fade, nullptr);
  lake.tintOpacity.SetValue(s.opacity, nullptr);
  lake.tintFade.SetValue(s.tintFade, nullptr);
  lake.waveAmplitude.SetValue(s.amplitude, nullptr);
  lake.edgeSize.SetValue(s.edge, nullptr);
  lake.reflectionDetail.SetValue(static_cast<int>(s.detail), nullptr);
  lake.tintColour.SetValue(static_cast<unsigned long>(s.colour), nullptr);
}

// Uses the same casts as Apply, so a setting the reader changes, such as a clamped detail, fails
// here.
void ExpectSettings(const FakeLake2D& lake, const Settings& s) {
  EXPECT_EQ(lake.waveScale.Value(), s.scale);
  EXPECT_EQ(lake.waveSpeed.Value(), s.speed);
  EXPECT_EQ(lake.waterHeight.Value(), s.height);
  EXPECT_EQ(lake.waveFade.Value(), s.fade);
  EXPECT_EQ(lake.tintOpacity.Value(), s.opacity);
  EXPECT_EQ(lake.tintFade.Value(), s.tintFade);
  EXPECT_EQ(lake.waveAmplitude.Value(), s.amplitude);
  EXPECT_EQ(lake.edgeSize.Value(), s.edge);
  EXPECT_EQ(lake.reflectionDetail.Value(), static_cast<int>(s.detail));
  EXPECT_EQ(lake.tintColour.Value(), static_cast<unsigned long>(s.colour));
}

// Reading through memory finds the lake by its class name, so exactly one reader must be
// registered under that name.
TEST(LakeRecord, IsRegisteredInTheLightRegistry) {
  EXPECT_EQ(GetLightReaderRegistry().count(L"FakeLake2D"), 1u);
}

// Each lake gets its own mask id, as the next test shows. Once the id is pinned to kMaskId, a
// default lake must write exactly LakeRecord(kDefaults), with an empty name and the flag set.
TEST(LakeRecord, DefaultsAreTheSettingsThenTheMaskKeyThenTheBaseLight) {
  FakeLake2D lake;
  lake.maskKey.id = kMaskId;
  EXPECT_EQ(lake.maskKey.name, L"");
  EXPECT_TRUE(lake.maskKey.flag);
  EXPECT_EQ(WriteRecord(lake), LakeRecord(kDefaults));
}

TEST(LakeRecord, EveryLightHasAMaskKeyOfItsOwn) {
  FakeLake2D a, b;
  EXPECT_NE(GuidToText(a.maskKey.id), GuidToText(b.maskKey.id));
}

TEST(LakeRecord, ReadBackThroughTheRegistryAndWrittenAgainKeepsEveryByte) {
  FakeLake2D lake;
  Apply(lake, kCustom);
  lake.maskKey = MaskKey{kMaskId, L"ripples", false};
  lake.picture.AssignKey(ResourceKey{L"C:\\pictures\\lake.jpg", 1700000000});
  lake.camera.zoom.SetValue(140, nullptr);
  const Bytes first = WriteRecord(lake);

  // Starts at 1, so reading 0 afterwards shows the reader consumed every byte of the record.
  std::uint64_t remaining = 1;
  const auto light = ReadLightThroughMemory(first, &remaining);
  EXPECT_EQ(remaining, 0u);
  const auto* read = dynamic_cast<const FakeLake2D*>(light.get());
  ASSERT_NE(read, nullptr);
  ExpectSettings(*read, kCustom);
  EXPECT_EQ(read->maskKey, (MaskKey{kMaskId, L"ripples", false}));
  EXPECT_EQ(read->picture.Key(), (ResourceKey{L"C:\\pictures\\lake.jpg", 1700000000}));
  EXPECT_EQ(read->camera.zoom.Value(), 140u);
  // Nothing has built the bump map yet, so it is still pending after a read.
  EXPECT_TRUE(read->bumpPending) << "reading makes no device objects";
  // The read light, written again, must reproduce the first record byte for byte, including the
  // picture stamp and the camera zoom.
  EXPECT_EQ(WriteRecord(*read), first);
}

// The editor offers a reflection detail of 0..3; each step quadruples the
// reflection's texels, so a stored 6 once asked for a 256 MiB texture.
TEST(LakeRecord, ReflectionDetailIsReadIntoTheEditorsRange) {
  // Stored details above 3 are read as 3, up to the largest 32-bit value. A value that already
  // lies in 0..3 is read unchanged.
  const struct {
    unsigned long stored;
    int read;
  } cases[] = {{0, 0}, {3, 3}, {4, 3}, {6, 3}, {0xFFFFFFFFul, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Settings s = kCustom;
    s.detail = c.stored;
    const auto light = ReadLightThroughMemory(LakeRecord(s));
    const auto* read = dynamic_cast<const FakeLake2D*>(light.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->reflectionDetail.Value(), c.read);
  }
}

// Reading sets values without adding to their undo histories. Two settings stand for all ten here.
TEST(LakeRecord, ReadingRecordsNoUndoStep) {
  const auto light = ReadLightThroughMemory(LakeRecord(kCustom));
  auto* read = dynamic_cast<FakeLake2D*>(light.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->waterHeight.UndoController().History().Size(), 0u);
  EXPECT_EQ(read->tintColour.UndoController().History().Size(), 0u);
}

// A version-1 record has no settings block, only the mask key and the base light, so every setting
// stays at its default.
TEST(LakeRecord, VersionOneKeepsTheDefaultSettings) {
  const Bytes v1 = RecordHeaderBytes(L"FakeLake2D", 1) + MaskKeyBytes(kMaskText, L"old", true) +
                   BaseLightRecord(L"C:\\old.bmp", 3);
  std::uint64_t remaining = 1;
  const auto light = ReadLightThroughMemory(v1, &remaining);
  EXPECT_EQ(remaining, 0u);
  const auto* read = dynamic_cast<const FakeLake2D*>(light.get());
  ASSERT_NE(read, nullptr);
  ExpectSettings(*read, kDefaults);
  EXPECT_EQ(read->maskKey, (MaskKey{kMaskId, L"old", true}));
  EXPECT_EQ(read->picture.Key(), (ResourceKey{L"C:\\old.bmp", 3}));
  // Written again, it is a current record.
  EXPECT_EQ(WriteRecord(*read), RecordHeaderBytes(L"FakeLake2D", 2) + SettingsBytes(kDefaults) +
                                MaskKeyBytes(kMaskText, L"old", true) + BaseLightRecord(L"C:\\old.bmp", 3));
}

// Each damaged record, whether by version, key text, base class or base version, must throw
// QN_StreamError rather than return a light.
TEST(LakeRecord, DamagedRecordsFailTheRead) {
  const Bytes settings = SettingsBytes(kCustom);
  const Bytes key = MaskKeyBytes(kMaskText, L"", true);
  const Bytes base = BaseLightRecord(L"Lorvask.dll", 5);
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"version 0", RecordHeaderBytes(L"FakeLake2D", 0) + settings + key + base},
      {"version 3", RecordHeaderBytes(L"FakeLake2D", 3) + settings + key + base},
      {"mask key not a GUID", RecordHeaderBytes(L"FakeLake2D", 2) + settings +
                                  MaskKeyBytes(L"{not-a-guid}", L"", true) + base},
      {"base record of another class", RecordHeaderBytes(L"FakeLake2D", 2) + settings + key +
                                           RecordHeaderBytes(L"QN_2D_Lighx", 3)},
      {"base record of a future version", RecordHeaderBytes(L"FakeLake2D", 2) + settings + key +
                                              RecordHeaderBytes(L"QN_2D_Light", 4)},
  };
  for (const auto& c : cases) EXPECT_THROW(ReadLightThroughMemory(c.bytes), QN_StreamError) << c.what;

  // Cut anywhere, the record is refused rather than read with made-up fields.
  const Bytes whole = LakeRecord(kCustom);
  // Tries every prefix from empty up to one byte short, so each field boundary and the middle of
  // each field is tried.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_THROW(ReadLightThroughMemory(cut), QN_StreamError) << "cut at " << size;
  }
}

// Each setting scales on its own terms: 50 speed and 100 scale both give 1.0, and tintFade 58
// gives 0.58.
TEST(LakeSettings, ScaledDefaults) {
  const FakeLake2D lake;
  EXPECT_FLOAT_EQ(lake.waveSpeed.Scaled(), 1.0f);
  EXPECT_FLOAT_EQ(lake.waveScale.Scaled(), 1.0f);
  EXPECT_FLOAT_EQ(lake.waterHeight.Scaled(), 0.375f);
  EXPECT_FLOAT_EQ(lake.waveFade.Scaled(), 1.0f);
  EXPECT_FLOAT_EQ(lake.tintOpacity.Scaled(), 0.248f);
  EXPECT_FLOAT_EQ(lake.tintFade.Scaled(), 0.58f);
  EXPECT_TRUE(lake.bumpPending);
  EXPECT_EQ(lake.BumpTexture(), nullptr);
}

// --- where the water lies ------------------------------------------------------

TEST(LakeGeometry, WaterHeight25MirrorsTheBandAboveTheWaterline) {
  FakeLake2D lake;
  // A 1000 x 800 picture at height 0.375: the water runs from row 500, which is 800 x 0.625, down
  // to the bottom at 800, across the full width.
  const ScreenQuad water = LakeWaterQuad(1000, 800, lake.waterHeight.Scaled());
  EXPECT_FLOAT_EQ(water.Top(), 500);
  EXPECT_FLOAT_EQ(water.Bottom(), 800);
  EXPECT_FLOAT_EQ(water.Left(), 0);
  EXPECT_FLOAT_EQ(water.Right(), 1000);
  // v = y / H: the waterline shows row 500, the bottom row 200.
  EXPECT_FLOAT_EQ(water.corner[ScreenQuad::kLeftTop].v * 800, 500);
  EXPECT_FLOAT_EQ(water.corner[ScreenQuad::kRightTop].v * 800, 500);
  // The bottom edge samples row 200 = 2 x 500 - 800, so the distance below the waterline is
  // mirrored above it.
  EXPECT_FLOAT_EQ(water.corner[ScreenQuad::kLeftBottom].v * 800, 200);
  EXPECT_FLOAT_EQ(water.corner[ScreenQuad::kRightBottom].v * 800, 200);
  EXPECT_FLOAT_EQ(water.corner[ScreenQuad::kLeftBottom].u, 0);
  EXPECT_FLOAT_EQ(water.corner[ScreenQuad::kRightBottom].u, 1);

  // The soft edge sits directly above the waterline, edgeSize rows tall, 7 by default.
  const ScreenQuad edge = LakeEdgeQuad(1000, 800, lake.waterHeight.Scaled(), lake.edgeSize.Value());
  EXPECT_FLOAT_EQ(edge.Bottom(), 500);
  EXPECT_FLOAT_EQ(edge.Height(), 7);
  EXPECT_FLOAT_EQ(edge.Width(), 1000);
}

// Heights at 100 and above, the largest among them, all give empty water and an empty edge, with
// the water's top at the picture's bottom.
TEST(LakeGeometry, NoWaterAtHeight100OrBeyond) {
  for (unsigned value : {100u, 101u, 4000000000u}) {
    FakeLake2D lake;
    lake.waterHeight.SetValue(value, nullptr);
    const ScreenQuad water = LakeWaterQuad(1000, 800, lake.waterHeight.Scaled());
    EXPECT_FLOAT_EQ(water.Height(), 0) << value;
    EXPECT_FLOAT_EQ(water.Top(), 800) << value;
    EXPECT_FLOAT_EQ(LakeEdgeQuad(1000, 800, lake.waterHeight.Scaled(), 7).Height(), 0) << value;
  }
}

TEST(LakeGeometry, WaveTrianglesCarryTheMirrorAndTheBumpMap) {
  // The writers take a span whose fixed extent is kLakeWaveVertices, two triangles of three
  // vertices each.
  std::vector<DX_V::PT2> v(kLakeWaveVertices);
  const std::span<DX_V::PT2, kLakeWaveVertices> vertices(v.data(), kLakeWaveVertices);
  WriteLakeWaveMirror(vertices, LakeWaterQuad(1000, 800, 0.375f));
  WriteLakeWaveBumpCoordinates(vertices, 1.5f);
  struct Expected {
    float x, y, u0, v0, u1, v1;
  };
  // (left-top, left-bottom, right-bottom), (left-top, right-bottom, right-top)
  const Expected expected[kLakeWaveVertices] = {
      {0, 500, 0.01f, 0.01f, 0, 0.625f},    {0, 800, 0.01f, 1.5f, 0, 0.25f},   {1000, 800, 1.5f, 1.5f, 1, 0.25f},
      {0, 500, 0.01f, 0.01f, 0, 0.625f},    {1000, 800, 1.5f, 1.5f, 1, 0.25f}, {1000, 500, 1.5f, 0.01f, 1, 0.625f},
  };
  // u0/v0 run from 0.01 to the bump scale of 1.5. u1/v1 are screen coordinates of the mirrored
  // picture: v1 is 500/800 = 0.625 at the waterline and 200/800 = 0.25 at the bottom.
  for (unsigned i = 0; i < kLakeWaveVertices; ++i) {
    EXPECT_FLOAT_EQ(v[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(v[i].y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(v[i].z, 0) << i;
    EXPECT_FLOAT_EQ(v[i].u0, expected[i].u0) << i;
    EXPECT_FLOAT_EQ(v[i].v0, expected[i].v0) << i;
    EXPECT_FLOAT_EQ(v[i].u1, expected[i].u1) << i;
    EXPECT_FLOAT_EQ(v[i].v1, expected[i].v1) << i;
  }
}

// --- bump offsets from heights ------------------------------------------------------

std::int8_t U(std::uint16_t texel) { return static_cast<std::int8_t>(texel & 0xFF); }
// A texel packs signed U in its low byte and signed V in its high byte.
std::int8_t V(std::uint16_t texel) { return static_cast<std::int8_t>(texel >> 8); }

TEST(LakeBumpOffsets, FlatHeightsGiveNoOffset) {
  // With equal heights everywhere there is no slope, so every texel is zero.
  const std::vector<std::uint8_t> flat(8 * 4, 128);
  for (std::uint16_t texel : BumpOffsetsFromHeights(flat, 8, 4, 25.0f)) EXPECT_EQ(texel, 0u);
}

TEST(LakeBumpOffsets, SlopesTiltTheNormalAgainstTheRise) {
  // Heights rising by 10 per texel to the right (wrapping at the edges); rows
  // the same, so no tilt along v.
  const std::uint32_t w = 8, h = 4;
  std::vector<std::uint8_t> heights(w * h);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) heights[y * w + x] = static_cast<std::uint8_t>(100 + 10 * x);
  const float amplitude = 25.0f;
  const auto texels = BumpOffsetsFromHeights(heights, w, h, amplitude);
  ASSERT_EQ(texels.size(), heights.size());
  const float slope = amplitude * 10.0f / 255.0f;
  // slope = 25 x 10 / 255 ≈ 0.980, so -0.980 / sqrt(1.961) x 127 ≈ -88.9, which rounds to -89.
  const int expected = static_cast<int>(std::lround(-slope / std::sqrt(slope * slope + 1) * 127));
  // Only interior columns are checked. Column 0's left neighbour wraps to column 7, at height 170,
  // and column 7's right neighbour wraps to column 0, at height 100.
  for (std::uint32_t x = 1; x + 1 < w; ++x) {
    EXPECT_EQ(U(texels[w + x]), expected) << x;
    EXPECT_EQ(V(texels[w + x]), 0) << x;
  }
  // Across the wrap the height falls steeply: the tilt turns the other way.
  EXPECT_GT(U(texels[w]), 0);
  EXPECT_GT(U(texels[w + w - 1]), 0);
}

// There are 12 heights. The sizes 5 x 2, 0 x 12 and 4 x 4 do not multiply to 12 and give an empty
// result; only 4 x 3 gives all 12 texels.
TEST(LakeBumpOffsets, SizesThatDoNotMatchTheHeightsGiveNothing) {
  const std::vector<std::uint8_t> heights(12, 0);
  EXPECT_TRUE(BumpOffsetsFromHeights(heights, 5, 2, 1).empty());
  EXPECT_TRUE(BumpOffsetsFromHeights(heights, 0, 12, 1).empty());
  EXPECT_TRUE(BumpOffsetsFromHeights(heights, 4, 4, 1).empty());
  EXPECT_EQ(BumpOffsetsFromHeights(heights, 4, 3, 1).size(), 12u);
}

}  // namespace
