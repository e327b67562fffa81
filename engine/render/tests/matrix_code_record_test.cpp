// The falling-code light's record: the bytes written, read back through the
// light registry by every reader and written again unchanged, the older
// version without the glyph key, and damaged records that fail the read.
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "core/ReaderRegistry.h"
#include "render/QN_MatrixCodeLight.h"

namespace {

// Two keys with different names and stamps, so the written bytes show which key went into the
// glyph slot and which into the picture slot; a swap would otherwise pass unnoticed.
const ResourceKey kPicture{L"C:\\pictures\\night.jpg", 1700000123};
const ResourceKey kGlyphs{L"C:\\pictures\\glyphs.png", 1700000456};

// Gives every setting a value other than its default (the defaults test writes 16, 20, 50, 0, 0,
// 2, 0, 0, 0), so a field that is written or read in the wrong place changes the bytes.
// NightRecord expects kLuminanceOnBlack to be stored as 1 and kTopEntry as 0.
void SetUpNight(QN_MatrixCodeLight& light) {
  light.cellSize.SetValue(12, nullptr);
  light.density.SetValue(35, nullptr);
  light.spinners.SetValue(120, nullptr);
  light.glints.SetValue(1, nullptr);
  light.background.SetValue(QN_MatrixCodeLight::kLuminanceOnBlack, nullptr);
  light.dropMode.SetValue(GlyphColumns::kTopEntry, nullptr);
  light.normalColour.SetValue(0x00A000, nullptr);
  light.brightColour.SetValue(0x80FF40, nullptr);
  light.opacity.SetValue(30, nullptr);
  light.glyphLink.AssignKey(kGlyphs);
  light.picture.AssignKey(kPicture);
  light.camera.enable.SetValue(1, nullptr);
  light.camera.zoom.SetValue(130, nullptr);
  light.camera.speed.SetValue(40, nullptr);
}

// The base light's record, nested after the subclass fields: its own header, the picture key as
// name then 64-bit stamp, then a version-1 camera record of three 32-bit values. The version
// parameter lets the damaged-record test nest an unknown version.
Bytes PlainLightRecord(const ResourceKey& picture, int cameraEnable, int zoom, int speed, int version = 3) {
  return RecordHeaderBytes(L"QN_2D_Light", version) + StringBytes(picture.name) + Le64(picture.stamp) +
         RecordHeaderBytes(L"QNM_Camera", 1) + Le32(cameraEnable) + Le32(zoom) + Le32(speed);
}

// The same name-then-stamp layout that the plain light record uses for its picture key.
Bytes GlyphKey(const ResourceKey& key) { return StringBytes(key.name) + Le64(key.stamp); }

// The nine settings are 32-bit values in the order SetUpNight assigns them; the nested plain light
// always stays at version 3 whatever this version is.
Bytes NightRecord(int version = 2) {
  Bytes record = RecordHeaderBytes(L"QN_MatrixCodeLight", version) + Le32(12) + Le32(35) + Le32(120) + Le32(1) +
                 Le32(1) + Le32(0) + Le32(0x00A000) + Le32(0x80FF40) + Le32(30);
  // Only version 1 leaves the glyph key out, which is how the older records were laid out.
  if (version >= 2) record = record + GlyphKey(kGlyphs);
  return record + PlainLightRecord(kPicture, 1, 130, 40);
}

Bytes Write(const QN_2D_Light& light) {
  return WriteThroughArchive([&](QN_IOF_Virtual& stream) { light.Write(stream); });
}

// ReadLightRecord picks the class from the record's header name, and the unique_ptr takes
// ownership of what it returns. The remaining byte count is taken inside the callback, while the
// stream still exists; a null pointer skips it.
std::unique_ptr<QN_2D_Light> Read(ReaderKind kind, const Bytes& bytes, std::uint64_t* remaining = nullptr) {
  std::unique_ptr<QN_2D_Light> light;
  ReadThrough(kind, bytes, [&](QN_IOF_Virtual& stream) {
    light.reset(ReadLightRecord(stream));
    if (remaining) *remaining = RemainingOf(stream);
  });
  return light;
}

TEST(MatrixCodeRecord, WritesTheSettingsTheGlyphKeyThenThePlainLight) {
  QN_MatrixCodeLight light;
  SetUpNight(light);
  const Bytes written = Write(light);
  EXPECT_EQ(written, NightRecord()) << Hex(written, 400);
}

TEST(MatrixCodeRecord, DefaultsAreWrittenAsTheyAre) {
  const QN_MatrixCodeLight light;
  // A stored opacity of 0 scales to 1.0 here, and a stored 30 scales to 0.7 after reading, so the
  // scaled value falls as the stored one rises.
  EXPECT_FLOAT_EQ(light.opacity.Scaled(), 1.0f);
  // The default glyph key and the default picture key differ only in their stamps, 40 and 5; the
  // camera is off, with zoom 120 and speed 50.
  const Bytes expected = RecordHeaderBytes(L"QN_MatrixCodeLight", 2) + Le32(16) + Le32(20) + Le32(50) + Le32(0) +
                         Le32(0) + Le32(2) + Le32(0) + Le32(0) + Le32(0) +
                         GlyphKey(ResourceKey{L"Lorvask.dll", 40}) +
                         PlainLightRecord(ResourceKey{L"Lorvask.dll", 5}, 0, 120, 50);
  EXPECT_EQ(Write(light), expected);
}

class MatrixCodeRecordRead : public ::testing::TestWithParam<ReaderKind> {};

TEST_P(MatrixCodeRecordRead, ReadThroughTheLightRegistryAndWrittenAgainGivesTheSameBytes) {
  // Starts non-zero so that a callback that never sets it fails the check instead of passing by
  // chance.
  std::uint64_t remaining = 1;
  const std::unique_ptr<QN_2D_Light> light = Read(GetParam(), NightRecord(), &remaining);
  EXPECT_EQ(remaining, 0u);
  // The cast proves the registry built the subclass from the header name, not a plain QN_2D_Light.
  const auto* night = dynamic_cast<const QN_MatrixCodeLight*>(light.get());
  ASSERT_NE(night, nullptr);
  EXPECT_EQ(night->cellSize.Value(), 12u);
  EXPECT_EQ(night->density.Value(), 35u);
  EXPECT_EQ(night->spinners.Value(), 120u);
  EXPECT_EQ(night->glints.Value(), 1);
  EXPECT_EQ(night->background.Value(), QN_MatrixCodeLight::kLuminanceOnBlack);
  EXPECT_EQ(night->dropMode.Value(), GlyphColumns::kTopEntry);
  EXPECT_EQ(night->normalColour.Value(), 0x00A000u);
  EXPECT_EQ(night->brightColour.Value(), 0x80FF40u);
  EXPECT_EQ(night->opacity.Value(), 30u);
  EXPECT_FLOAT_EQ(night->opacity.Scaled(), 0.7f);
  EXPECT_EQ(night->glyphLink.Key(), kGlyphs);
  EXPECT_EQ(night->picture.Key(), kPicture);
  EXPECT_EQ(night->camera.zoom.Value(), 130u);
  // Writing what was read must give back the exact bytes, so the read neither drops nor reorders
  // any field.
  EXPECT_EQ(Write(*night), NightRecord());
}

TEST_P(MatrixCodeRecordRead, AVersionOneRecordKeepsTheStockGlyphsAndIsWrittenAsVersionTwo) {
  const std::unique_ptr<QN_2D_Light> light = Read(GetParam(), NightRecord(1));
  const auto* night = dynamic_cast<const QN_MatrixCodeLight*>(light.get());
  ASSERT_NE(night, nullptr);
  EXPECT_EQ(night->glyphLink.Key(), QN_MatrixCodeLight::DefaultGlyphKey());
  EXPECT_EQ(night->cellSize.Value(), 12u);
  EXPECT_EQ(night->picture.Key(), kPicture);
  // Built by hand rather than from NightRecord(1), because the write is expected as version 2 with
  // whatever key DefaultGlyphKey returns.
  QN_MatrixCodeLight expected;
  SetUpNight(expected);
  expected.glyphLink.AssignKey(QN_MatrixCodeLight::DefaultGlyphKey());
  EXPECT_EQ(Write(*night), Write(expected));
}

TEST_P(MatrixCodeRecordRead, ReadingRecordsNoUndoStep) {
  const std::unique_ptr<QN_2D_Light> light = Read(GetParam(), NightRecord());
  auto* night = dynamic_cast<QN_MatrixCodeLight*>(light.get());
  ASSERT_NE(night, nullptr);
  // Reading sets each value without adding to the undo history, yet Last already holds the value
  // read, so a later edit undoes back to 12 and not to the default.
  EXPECT_EQ(night->cellSize.UndoController().History().Size(), 0u);
  EXPECT_EQ(night->cellSize.UndoController().Last(), 12u);
  EXPECT_EQ(night->opacity.UndoController().History().Size(), 0u);
  EXPECT_EQ(night->normalColour.UndoController().Last(), 0x00A000u);
}

// Settings are numbers that every use copes with; only the record's shape can
// be wrong: versions that no writer made, a nested light of an unknown
// version, a key whose length runs past the end, and every truncation.
TEST_P(MatrixCodeRecordRead, DamagedRecordsFailTheRead) {
  const Bytes whole = NightRecord();
  // The lambda owns the result and lets it go at once, so a read that returns a light is released
  // rather than leaked.
  const auto read = [](QN_IOF_Virtual& stream) { const std::unique_ptr<QN_2D_Light> light(ReadLightRecord(stream)); };
  // The record minus its header: the body that the wrong-version headers below reuse.
  const Bytes fields(whole.begin() + static_cast<std::ptrdiff_t>(RecordHeaderBytes(L"QN_MatrixCodeLight", 2).size()),
                     whole.end());
  const Bytes settings = Le32(12) + Le32(35) + Le32(120) + Le32(1) + Le32(1) + Le32(0) + Le32(0x00A000) +
                         Le32(0x80FF40) + Le32(30);
  // The first three change only the header's version, to 0, 3 and -1, on either side of the
  // accepted 1 and 2; the fourth keeps a sound outer record but nests a plain light of version 9.
  const Bytes damaged[] = {
      RecordHeaderBytes(L"QN_MatrixCodeLight", 0) + fields,
      RecordHeaderBytes(L"QN_MatrixCodeLight", 3) + fields,
      RecordHeaderBytes(L"QN_MatrixCodeLight", -1) + fields,
      RecordHeaderBytes(L"QN_MatrixCodeLight", 2) + settings + GlyphKey(kGlyphs) +
          PlainLightRecord(kPicture, 1, 130, 40, 9),
      RecordHeaderBytes(L"QN_MatrixCodeLight", 2) + settings + B({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}) +
          Le32(0x7FFFFFFF),
  };
  for (const Bytes& bytes : damaged) EXPECT_TRUE(FailsCleanly(GetParam(), bytes, read)) << Hex(bytes, 80);
  // Every prefix shorter than the whole record, the empty one included, must fail.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_TRUE(FailsCleanly(GetParam(), cut, read)) << "cut at " << size;
  }
}

// Runs each parameterised test once for every reader kind in kAllReaders.
INSTANTIATE_TEST_SUITE_P(EveryReader, MatrixCodeRecordRead, ::testing::ValuesIn(kAllReaders));

TEST(MatrixCodeRecord, TheLightRegistryKnowsTheClass) {
  // The class name is registered exactly once, which is what lets ReadLightRecord find the
  // subclass.
  EXPECT_EQ(GetLightReaderRegistry().count(L"QN_MatrixCodeLight"), 1u);
}

}  // namespace
