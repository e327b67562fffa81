// The water-rings light's record: its exact bytes, read back through the
// light registry by every reader and written again unchanged, the older
// version with the mode alone, and damaged records that fail the read
// cleanly. Also the conversions of its settings.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/ReaderRegistry.h"
#include "render/QN_WaterRingLight.h"

namespace {

// The stamp's eight bytes all differ, so a wrong byte order or a truncation to 32 bits changes the
// written bytes.
const ResourceKey kPicture{L"C:\\pictures\\pond.jpg", 0x0102030405060708LL};

// The camera's 1, 140 and 60 are the enable, zoom and speed that SetUpPond sets.
Bytes BaseRecord() {
  return RecordHeaderBytes(L"QN_2D_Light", 3) + StringBytes(kPicture.name) + Le64(kPicture.stamp) +
         RecordHeaderBytes(L"QNM_Camera", 1) + Le32(1) + Le32(140) + Le32(60);
}

// Wave speed, rows factor, density, drop strength, damping, refraction, drop
// rate, specular, shininess, then the mode.
Bytes PondRecord() {
  // Every value differs from its default, so a setting written in the wrong place or left out
  // changes the bytes.
  return RecordHeaderBytes(L"QN_WaterRingLight", 2) + Le32(11) + Le32(22) + Le32(33) + Le32(44) + Le32(55) +
         Le32(66) + Le32(120) + Le32(80) + Le32(25) + Le32(1) + BaseRecord();
}

// Sets the light so that it writes exactly PondRecord; each value here must match its place there.
void SetUpPond(QN_WaterRingLight& light) {
  light.waveSpeed.SetValue(11, nullptr);
  light.rowsFactor.SetValue(22, nullptr);
  light.density.SetValue(33, nullptr);
  light.dropStrength.SetValue(44, nullptr);
  light.damping.SetValue(55, nullptr);
  light.refraction.SetValue(66, nullptr);
  light.dropRate.SetValue(120, nullptr);
  light.specular.SetValue(80, nullptr);
  light.shininess.SetValue(25, nullptr);
  light.mode.SetValue(1, nullptr);
  light.picture.AssignKey(kPicture);
  light.camera.enable.SetValue(1, nullptr);
  light.camera.zoom.SetValue(140, nullptr);
  light.camera.speed.SetValue(60, nullptr);
}

Bytes Written(const QN_2D_Light& light) {
  return WriteThroughArchive([&](QN_IOF_Virtual& stream) { light.Write(stream); });
}

// Reads one light with the given reader kind and fails the test if any bytes are left after the
// record.
std::unique_ptr<QN_2D_Light> ReadLight(ReaderKind kind, const Bytes& bytes) {
  std::unique_ptr<QN_2D_Light> light;
  ReadThrough(kind, bytes, [&](QN_IOF_Virtual& stream) {
    light.reset(ReadLightRecord(stream));
    EXPECT_EQ(RemainingOf(stream), 0u);
  });
  return light;
}

TEST(WaterRingsRecord, IsTheNineSettingsTheModeAndTheBaseRecord) {
  QN_WaterRingLight light;
  SetUpPond(light);
  // On a mismatch, prints the first 200 written bytes as hex.
  EXPECT_EQ(Written(light), PondRecord()) << Hex(Written(light), 200);
}

TEST(WaterRingsRecord, DefaultsAreTheStockWater) {
  const QN_WaterRingLight light;
  // Fresh-light values in record order: wave speed, rows factor and density 0, drop strength and
  // damping 50, refraction 20, drop rate 30, specular 90, shininess 50, mode 0, then a base record
  // with picture Lorvask.dll, stamp 5 and camera 0, 120, 50.
  const Bytes expected = RecordHeaderBytes(L"QN_WaterRingLight", 2) + Le32(0) + Le32(0) + Le32(0) + Le32(50) +
                         Le32(50) + Le32(20) + Le32(30) + Le32(90) + Le32(50) + Le32(0) +
                         RecordHeaderBytes(L"QN_2D_Light", 3) + StringBytes(L"Lorvask.dll") + Le64(5) +
                         RecordHeaderBytes(L"QNM_Camera", 1) + Le32(0) + Le32(120) + Le32(50);
  EXPECT_EQ(Written(light), expected);
  // A drop rate of 30 gives 0.5, as 120 gives 2.0 below; specular 90 gives 0.9, and shininess 50
  // gives 40, as 25 gives 20.
  EXPECT_FLOAT_EQ(light.dropRate.Scaled(), 0.5f);
  EXPECT_FLOAT_EQ(light.specular.Scaled(), 0.9f);
  EXPECT_FLOAT_EQ(light.shininess.Scaled(), 40.0f);
}

// Each test below runs once for every reader kind in kAllReaders.
class WaterRingsReaders : public ::testing::TestWithParam<ReaderKind> {};

TEST_P(WaterRingsReaders, ReadThroughTheLightRegistryAndWrittenAgainGivesTheSameBytes) {
  const std::unique_ptr<QN_2D_Light> read = ReadLight(GetParam(), PondRecord());
  auto* water = dynamic_cast<QN_WaterRingLight*>(read.get());
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->waveSpeed.Value(), 11u);
  EXPECT_EQ(water->rowsFactor.Value(), 22u);
  EXPECT_EQ(water->density.Value(), 33u);
  EXPECT_EQ(water->dropStrength.Value(), 44u);
  EXPECT_EQ(water->damping.Value(), 55u);
  EXPECT_EQ(water->refraction.Value(), 66u);
  EXPECT_EQ(water->mode.Value(), 1);
  // The scaled settings follow their values.
  EXPECT_FLOAT_EQ(water->dropRate.Scaled(), 2.0f);
  EXPECT_FLOAT_EQ(water->specular.Scaled(), 0.8f);
  EXPECT_FLOAT_EQ(water->shininess.Scaled(), 20.0f);
  EXPECT_EQ(water->picture.Key(), kPicture);
  EXPECT_EQ(water->camera.zoom.Value(), 140u);
  // The record carries no camera mode, and the read leaves it at 0.
  EXPECT_EQ(water->camera.mode.Value(), 0);
  // Mode 1 is the mode that needs the scene texture.
  EXPECT_TRUE(water->NeedsSceneTexture());

  EXPECT_EQ(Written(*water), PondRecord());
}

// The first version stored the mode alone before the base record.
TEST_P(WaterRingsReaders, VersionOneKeepsTheDefaultSettings) {
  // Version 1: header, the mode as one 32-bit value, then the base record.
  const Bytes old = RecordHeaderBytes(L"QN_WaterRingLight", 1) + Le32(1) + BaseRecord();
  const std::unique_ptr<QN_2D_Light> read = ReadLight(GetParam(), old);
  auto* water = dynamic_cast<QN_WaterRingLight*>(read.get());
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->mode.Value(), 1);
  EXPECT_EQ(water->dropStrength.Value(), 50u);
  EXPECT_FLOAT_EQ(water->dropRate.Scaled(), 0.5f);
  EXPECT_EQ(water->picture.Key(), kPicture);

  // The pond with its nine settings put back to their defaults, so only the mode, picture and
  // camera come from the old record.
  QN_WaterRingLight expected;
  SetUpPond(expected);
  for (auto* setting : {&expected.waveSpeed, &expected.rowsFactor, &expected.density})
    setting->SetValue(0, nullptr);
  expected.dropStrength.SetValue(50, nullptr);
  expected.damping.SetValue(50, nullptr);
  expected.refraction.SetValue(20, nullptr);
  expected.dropRate.SetValue(30, nullptr);
  expected.specular.SetValue(90, nullptr);
  expected.shininess.SetValue(50, nullptr);
  EXPECT_EQ(Written(*water), Written(expected)) << "rewritten as the current version";
}

// Every cut of the record, a version that no writer made and a base record
// of an unknown version end the read with the stream's own failure and leave
// no light behind.
TEST_P(WaterRingsReaders, DamagedRecordsFailCleanly) {
  const Bytes good = PondRecord();
  std::vector<Bytes> damaged;
  // Every cut through memory; through the file-backed readers every fourth,
  // which still ends inside each field once.
  const std::size_t stride = GetParam() == ReaderKind::Memory ? 1 : 4;
  for (std::size_t cut = 0; cut < good.size(); cut += stride) damaged.emplace_back(good.begin(), good.begin() + cut);
  // Length of the version 2 header, so the next case puts a version 3 header in front of an
  // otherwise good body.
  const std::size_t header = RecordHeaderBytes(L"QN_WaterRingLight", 2).size();
  damaged.push_back(RecordHeaderBytes(L"QN_WaterRingLight", 3) + Bytes(good.begin() + header, good.end()));
  damaged.push_back(RecordHeaderBytes(L"QN_WaterRingLight", 0) + Le32(0) + BaseRecord());
  damaged.push_back(RecordHeaderBytes(L"QN_WaterRingLight", -1) + Le32(0) + BaseRecord());
  // A good version 1 body whose base record is version 4 must fail inside the base read.
  damaged.push_back(RecordHeaderBytes(L"QN_WaterRingLight", 1) + Le32(0) + RecordHeaderBytes(L"QN_2D_Light", 4));
  for (const Bytes& bytes : damaged) {
    SCOPED_TRACE(Hex(bytes, 80));
    std::unique_ptr<QN_2D_Light> light;
    EXPECT_TRUE(FailsCleanly(GetParam(), bytes, [&](QN_IOF_Virtual& s) { light.reset(ReadLightRecord(s)); }));
    // Stays empty, since it is set only once ReadLightRecord returns.
    EXPECT_FALSE(light);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, WaterRingsReaders, ::testing::ValuesIn(kAllReaders));

TEST(WaterRingsRecord, TheLightRegistryKnowsTheClass) {
  EXPECT_EQ(GetLightReaderRegistry().count(L"QN_WaterRingLight"), 1u);
}

// --- the settings' conversions ----------------------------------------------------

struct Conversion {
  const char* what;
  float (*convert)(unsigned int);
  unsigned int value;
  float expected;
};

// Damping rises 0.0018 per step up to 50 (25 gives 0.945) and only 0.009 over the next 50; drop
// strength rises 0.007 per step from 0.1.
const Conversion kConversions[] = {
    {"damping 0", &QN_WaterRingLight::DampingFor, 0, 0.9f},
    {"damping 25", &QN_WaterRingLight::DampingFor, 25, 0.945f},
    {"damping 50", &QN_WaterRingLight::DampingFor, 50, 0.99f},
    {"damping 100", &QN_WaterRingLight::DampingFor, 100, 0.999f},
    {"wave speed 0", &QN_WaterRingLight::WaveFactorFor, 0, 1.0f},
    {"wave speed 100", &QN_WaterRingLight::WaveFactorFor, 100, 3.0f},
    {"rows factor 0", &QN_WaterRingLight::RowsScaleFor, 0, 1.0f},
    {"density 100", &QN_WaterRingLight::DensityFor, 100, 2.0f},
    {"drop strength 0", &QN_WaterRingLight::DropStrengthFor, 0, 0.1f},
    {"drop strength 50", &QN_WaterRingLight::DropStrengthFor, 50, 0.45f},
    {"drop strength 100", &QN_WaterRingLight::DropStrengthFor, 100, 0.8f},
    {"refraction 20", &QN_WaterRingLight::RefractionScaleFor, 20, 0.2f},
};

TEST(WaterRingsSettings, ConvertAsTheSlidersPromise) {
  // Each conversion must land within 1e-6 of its expected value; c.what names the failing case.
  for (const Conversion& c : kConversions) EXPECT_NEAR(c.convert(c.value), c.expected, 1e-6) << c.what;
}

TEST(WaterRingsSettings, ReachTheSimulation) {
  QN_WaterRingLight light;
  light.waveSpeed.SetValue(50, nullptr);
  light.dropStrength.SetValue(100, nullptr);
  light.damping.SetValue(0, nullptr);
  light.refraction.SetValue(40, nullptr);
  // The settings reach the simulation only through ApplySimulationSettings; wave speed 50 gives
  // 2.0, halfway between the 1 at 0 and the 3 at 100.
  light.ApplySimulationSettings();
  const RippleSettings& s = light.Simulation().Settings();
  EXPECT_FLOAT_EQ(s.waveFactor, 2.0f);
  EXPECT_FLOAT_EQ(s.dropStrength, 0.8f);
  EXPECT_FLOAT_EQ(s.damping, 0.9f);
  EXPECT_FLOAT_EQ(s.refractionScale, 0.4f);
  light.specular.SetValue(50, nullptr);
  light.shininess.SetValue(100, nullptr);
  // The material is refreshed through ApplyWaterMaterial: specular 50 gives 0.5 and shininess 100
  // gives a power of 80.
  light.ApplyWaterMaterial();
  EXPECT_FLOAT_EQ(light.Material().Specular.r, 0.5f);
  // The test also expects a specular alpha of 0 and a diffuse with alpha 1 and red 0.
  EXPECT_FLOAT_EQ(light.Material().Specular.a, 0.0f);
  EXPECT_FLOAT_EQ(light.Material().Diffuse.a, 1.0f);
  EXPECT_FLOAT_EQ(light.Material().Diffuse.r, 0.0f);
  EXPECT_FLOAT_EQ(light.Material().Power, 80.0f);
}

}  // namespace
