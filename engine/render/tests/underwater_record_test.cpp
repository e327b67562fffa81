// The underwater light without a device: its record (bytes, read back through
// the light registry, written again unchanged), the older record whose effect
// speed was stored on twice the scale, and damaged records, which fail the
// read instead of yielding a light.
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LightRecords.h"
#include "TestBytes.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "render/FakeUndervater.h"

namespace {

// {0B1C2D3E-4F50-6172-8394-A5B6C7D8E9FA}
constexpr GUID kMaskId = {0x0B1C2D3E, 0x4F50, 0x6172, {0x83, 0x94, 0xA5, 0xB6, 0xC7, 0xD8, 0xE9, 0xFA}};

// Builds the base light record: its class header at version 3, the picture name and its 64-bit
// stamp, then a version 1 camera record with the three 32-bit values 0, 120 and 50.
Bytes BaseLightRecord(const std::wstring& picture, std::int64_t stamp) {
  return RecordHeaderBytes(L"QN_2D_Light", 3) + StringBytes(picture) + Le64(static_cast<std::uint64_t>(stamp)) +
         RecordHeaderBytes(L"QNM_Camera", 1) + Le32(0) + Le32(120) + Le32(50);
}

// Holds each effect value the record carries, so one table drives Apply, EffectRecord and
// ExpectSettings alike.
struct EffectSettings {
  unsigned amplitude, wavelength, speed;
  unsigned long useBackground;
  unsigned scale;
  const wchar_t* maskName;
  bool maskFlag;
};

// What a fresh light writes once the test has set its mask id.
constexpr EffectSettings kDefaults{50, 50, 25, 0, 50, L"", true};
// Every field differs from kDefaults, so a value read into or written from the wrong field shows
// up as a mismatch.
constexpr EffectSettings kCustom{12, 99, 33, 1, 70, L"waves", false};

// Lays out the order the writer must follow: a version 1 header with amplitude and wavelength, a
// version 2 constructor record with speed, useBackground, the mask id as text, the mask name and a
// one-byte flag, then the link name with stamp 88, the scale, and an empty version 1 ABObj
// constructor record. Moving any field breaks the byte comparisons below.
Bytes EffectRecord(const EffectSettings& s) {
  return RecordHeaderBytes(L"QN_UnderwaterFX", 1) + Le32(s.amplitude) + Le32(s.wavelength) +
         RecordHeaderBytes(L"QN_FX_Constructor", 2) + Le32(s.speed) + Le32(static_cast<std::uint32_t>(s.useBackground)) +
         StringBytes(GuidToText(kMaskId)) + StringBytes(s.maskName) + Bytes{std::byte(s.maskFlag ? 1 : 0)} +
         StringBytes(L"Lorvask.dll") + Le64(88) + Le32(s.scale) + RecordHeaderBytes(L"QN_ABObj_Constructor", 1) +
         StringBytes(L"");
}

// The whole light at version 2: the effect record comes before the base record, here with the
// picture Lorvask.dll and stamp 5.
Bytes LightRecord(const EffectSettings& s) {
  return RecordHeaderBytes(L"FakeUndervater", 2) + EffectRecord(s) + BaseLightRecord(L"Lorvask.dll", 5);
}

void Apply(FakeUndervater& light, const EffectSettings& s) {
  QN_UnderwaterFX& fx = light.effect;
  fx.amplitude.SetValue(s.amplitude, nullptr);
  fx.wavelength.SetValue(s.wavelength, nullptr);
  fx.speed.SetValue(s.speed, nullptr);
  fx.useBackground.SetValue(static_cast<int>(s.useBackground), nullptr);
  fx.scale.SetValue(s.scale, nullptr);
  // The id is kMaskId in every case because EffectRecord writes only that id.
  fx.maskKey = MaskKey{kMaskId, s.maskName, s.maskFlag};
}

// Checks every value except the mask id, which callers compare on their own where it matters.
void ExpectSettings(const FakeUndervater& light, const EffectSettings& s) {
  const QN_UnderwaterFX& fx = light.effect;
  EXPECT_EQ(fx.amplitude.Value(), s.amplitude);
  EXPECT_EQ(fx.wavelength.Value(), s.wavelength);
  EXPECT_EQ(fx.speed.Value(), s.speed);
  EXPECT_EQ(fx.useBackground.Value(), static_cast<int>(s.useBackground));
  EXPECT_EQ(fx.scale.Value(), s.scale);
  EXPECT_EQ(fx.maskKey.name, s.maskName);
  EXPECT_EQ(fx.maskKey.flag, s.maskFlag);
}

TEST(UnderwaterLightRecord, IsRegisteredInTheLightRegistry) {
  EXPECT_EQ(GetLightReaderRegistry().count(L"FakeUndervater"), 1u);
}

TEST(UnderwaterLightRecord, DefaultsAreTheEffectRecordThenTheBaseLight) {
  FakeUndervater light;
  // Set here because the expected bytes carry kMaskId.
  light.effect.maskKey.id = kMaskId;
  EXPECT_EQ(WriteRecord(light), LightRecord(kDefaults));
  EXPECT_TRUE(light.NeedsSceneTexture()) << "always: the light waves the whole finished scene";
}

TEST(UnderwaterLightRecord, ReadBackThroughTheRegistryAndWrittenAgainKeepsEveryByte) {
  FakeUndervater light;
  Apply(light, kCustom);
  light.picture.AssignKey(ResourceKey{L"C:\\pictures\\reef.jpg", 1700000000});
  const Bytes first = WriteRecord(light);
  EXPECT_EQ(first, RecordHeaderBytes(L"FakeUndervater", 2) + EffectRecord(kCustom) +
                       BaseLightRecord(L"C:\\pictures\\reef.jpg", 1700000000));

  // Starts nonzero, so a 0 afterwards shows that the read reported consuming every byte.
  std::uint64_t remaining = 1;
  const auto read = ReadLightThroughMemory(first, &remaining);
  EXPECT_EQ(remaining, 0u);
  // The registry must return this class, not just some light.
  const auto* underwater = dynamic_cast<const FakeUndervater*>(read.get());
  ASSERT_NE(underwater, nullptr);
  ExpectSettings(*underwater, kCustom);
  EXPECT_EQ(underwater->effect.maskKey.id, kMaskId);
  // kCustom's amplitude 12 and wavelength 99 must scale to 0.0015 and 0.199.
  EXPECT_FLOAT_EQ(underwater->effect.amplitude.Scaled(), 0.0015f);
  EXPECT_FLOAT_EQ(underwater->effect.wavelength.Scaled(), 0.199f);
  EXPECT_EQ(underwater->picture.Key(), (ResourceKey{L"C:\\pictures\\reef.jpg", 1700000000}));
  // The rewrite must match byte for byte, so no field is lost or changed on the round trip.
  EXPECT_EQ(WriteRecord(*underwater), first);
}

// The first records kept only the effect's speed, on a scale of twice the
// current one; everything else of the effect keeps its defaults.
TEST(UnderwaterLightRecord, VersionOneHalvesTheStoredSpeed) {
  // Stored speeds map to half, rounded down, and never above 100: 101 gives 50, 1 gives 0, 201
  // gives 100, and the largest 32-bit value also gives 100.
  const struct {
    std::uint32_t stored;
    unsigned speed;
  } cases[] = {{101, 50}, {50, 25}, {1, 0}, {0, 0}, {200, 100}, {201, 100}, {0xFFFFFFFFu, 100}};
  for (const auto& c : cases) {
    // A version 1 light is its header, one 32-bit speed and the base record, with no effect record
    // at all.
    const Bytes v1 =
        RecordHeaderBytes(L"FakeUndervater", 1) + Le32(c.stored) + BaseLightRecord(L"C:\\old.bmp", 3);
    std::uint64_t remaining = 1;
    const auto read = ReadLightThroughMemory(v1, &remaining);
    EXPECT_EQ(remaining, 0u) << c.stored;
    const auto* light = dynamic_cast<const FakeUndervater*>(read.get());
    ASSERT_NE(light, nullptr) << c.stored;
    EffectSettings expected = kDefaults;
    expected.speed = c.speed;
    ExpectSettings(*light, expected);
    // Even without an effect record the link comes back as Lorvask.dll with stamp 88, the key the
    // current record writes.
    EXPECT_EQ(light->effect.effectLink.Key(), (ResourceKey{L"Lorvask.dll", 88}));
    EXPECT_EQ(light->picture.Key(), (ResourceKey{L"C:\\old.bmp", 3}));
  }
}

TEST(UnderwaterLightRecord, DamagedRecordsFailTheRead) {
  const Bytes effect = EffectRecord(kCustom);
  const Bytes base = BaseLightRecord(L"Lorvask.dll", 5);
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"version 0", RecordHeaderBytes(L"FakeUndervater", 0) + effect + base},
      {"version 3", RecordHeaderBytes(L"FakeUndervater", 3) + effect + base},
      {"effect record of another class",
       RecordHeaderBytes(L"FakeUndervater", 2) + RecordHeaderBytes(L"QN_WavesFX", 1) + base},
      {"effect record of a future version",
       RecordHeaderBytes(L"FakeUndervater", 2) + RecordHeaderBytes(L"QN_UnderwaterFX", 2) + base},
      {"base record of another class",
       RecordHeaderBytes(L"FakeUndervater", 2) + effect + RecordHeaderBytes(L"QNM_Camera", 1)},
      {"base record of a future version",
       RecordHeaderBytes(L"FakeUndervater", 2) + effect + RecordHeaderBytes(L"QN_2D_Light", 4)},
  };
  // A wrong version, a wrong class or a future version in the light, the effect or the base record
  // must each end the read with QN_StreamError.
  for (const auto& c : cases) EXPECT_THROW(ReadLightThroughMemory(c.bytes), QN_StreamError) << c.what;

  // Cut anywhere, the record is refused rather than read with made-up fields.
  const Bytes whole = LightRecord(kCustom);
  // Every prefix from empty to one byte short must throw; the loop stops before the full length,
  // which reads successfully.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_THROW(ReadLightThroughMemory(cut), QN_StreamError) << "cut at " << size;
  }
}

}  // namespace
