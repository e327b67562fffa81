// The records of the sprite base: the exact bytes of the region record and of
// the common sprite settings, reading them back through the scene registry
// (every older version included), writing again the same bytes, and reads of
// damaged records that fail instead of building an object.
#include <gtest/gtest.h>

#include <memory>

#include "ObjectRecords.h"
#include "SpriteTestSupport.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"

namespace {

// Settings that differ from every default, with the bytes they are stored as.
void ChangeEverySetting(TestSprites& s, SpriteFields& f) {
  // Every value assigned here differs from the default that a freshly built TestSprites holds, so
  // each setting's place in the record shows up in the bytes. Each assignment to s has a matching
  // entry in f below, and the two lists must be changed together.
  s.regionLeft = 0.125f;
  s.regionRight = 0.75f;
  s.regionTop = 0.25f;
  s.regionBottom = 0.5f;
  // StoreQuietly is used for the pixel edges, and SetValue with a null second argument for the
  // other settings. The test only relies on the value ending up stored.
  s.pixelRegion.left.StoreQuietly(125);
  s.pixelRegion.right.StoreQuietly(750);
  s.pixelRegion.top.StoreQuietly(-20);
  s.pixelRegion.bottom.StoreQuietly(400);
  s.pixelRegion.x.StoreQuietly(7);
  s.pixelRegion.y.StoreQuietly(9);
  s.movementBounds = true;
  s.speed.SetValue(80, nullptr);
  s.name = L"Fish";
  s.count.SetValue(12, nullptr);
  s.size.SetValue(64, nullptr);
  s.transparency.SetValue(30, nullptr);
  s.blendMode.SetValue(1, nullptr);
  s.colour.SetValue(0x00336699ul, nullptr);
  s.pulseRate = 0.66f;
  s.phaseMin = 0.2f;
  s.phaseMax = 0.9f;
  s.sizeRange = {0.5f, 1.5f};
  s.image.AssignKey(ResourceKey{L"fish.png", 77});
  s.glowImage.AssignKey(ResourceKey{L"Lorvask.dll", 5});
  s.reservedCount = 3;
  s.reservedRate = 2.5f;
  s.stripFrames = 4;
  s.stripRate = 12.0f;
  s.stripMode = true;
  s.imageSource = 1;
  s.flipVertical.SetValue(1, nullptr);
  s.flipHorizontal.SetValue(1, nullptr);
  s.staticGeometry.SetValue(1, nullptr);

  // The region fields in order: the six pixel values, the four fractions, the movement flag, the
  // speed and the name. They must match the s assignments above.
  f.region = {125, 750, -20, 400, 7, 9, {0.125f, 0.75f, 0.25f, 0.5f}, true, 80, L"Fish"};
  f.count = 12;
  f.size = 64;
  f.transparency = 30;
  f.blendMode = 1;
  // The same colour as s.colour, written without the unsigned-long suffix.
  f.colour = 0x00336699;
  f.pulseRate = 0.66f;
  f.phaseMin = 0.2f;
  f.phaseMax = 0.9f;
  f.sizeMin = 0.5f;
  f.sizeMax = 1.5f;
  f.image = L"fish.png";
  f.imageStamp = 77;
  f.glow = L"Lorvask.dll";
  f.glowStamp = 5;
  f.reservedCount = 3;
  f.reservedRate = 2.5f;
  f.stripFrames = 4;
  f.stripRate = 12.0f;
  f.stripMode = true;
  f.imageSource = 1;
  f.flipVertical = 1;
  f.flipHorizontal = 1;
  f.staticGeometry = 1;
}

TEST(SpriteRecord, DefaultObjectIsStoredAsTheDefaults) {
  const TestSprites sprites;
  // A default object must write exactly the bytes that TestSpritesBytes builds from a default
  // SpriteFields. This ties the helper's defaults to the object's.
  EXPECT_EQ(WriteRecord(sprites), TestSpritesBytes(SpriteFields{}));
}

TEST(SpriteRecord, EverySettingIsStoredReadBackAndWrittenAgainByteForByte) {
  TestSprites sprites;
  SpriteFields fields;
  ChangeEverySetting(sprites, fields);
  const Bytes first = WriteRecord(sprites);
  // Stop here if the bytes differ, because the read-back checks below assume the record matched
  // the expected layout.
  ASSERT_EQ(first, TestSpritesBytes(fields));

  // Reads the bytes through the scene registry, so the tag in the header picks the class that is
  // built.
  const auto read = ReadWholeObjectAs<TestSprites>(first);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->pixelRegion.left.Value(), 125);
  EXPECT_EQ(read->pixelRegion.top.Value(), -20);
  EXPECT_EQ(read->pixelRegion.y.Value(), 9);
  EXPECT_FLOAT_EQ(read->regionRight, 0.75f);
  EXPECT_FLOAT_EQ(read->regionBottom, 0.5f);
  EXPECT_TRUE(read->movementBounds);
  EXPECT_EQ(read->speed.Value(), 80u);
  EXPECT_EQ(read->name, L"Fish");
  EXPECT_EQ(read->count.Value(), 12u);
  EXPECT_EQ(read->size.Value(), 64u);
  EXPECT_EQ(read->transparency.Value(), 30u);
  // 178 is 255 × 70 / 100 rounded down. A transparency of 30 leaves 70 per cent of full alpha.
  EXPECT_EQ(read->transparency.Scaled(), 178) << "the alpha byte follows the stored percentage";
  EXPECT_EQ(read->blendMode.Value(), 1);
  EXPECT_EQ(read->colour.Value(), 0x00336699ul);
  EXPECT_FLOAT_EQ(read->pulseRate, 0.66f);
  EXPECT_FLOAT_EQ(read->sizeRange.max, 1.5f);
  EXPECT_EQ(read->image.Key(), (ResourceKey{L"fish.png", 77}));
  EXPECT_EQ(read->glowImage.Key(), (ResourceKey{L"Lorvask.dll", 5}));
  EXPECT_EQ(read->stripFrames, 4u);
  EXPECT_TRUE(read->stripMode);
  EXPECT_EQ(read->imageSource, 1ul);
  EXPECT_EQ(read->flipHorizontal.Value(), 1);
  EXPECT_EQ(read->staticGeometry.Value(), 1);
  // Writing the object again must give the first bytes unchanged. This covers fields that the
  // checks above do not look at one by one.
  EXPECT_EQ(WriteRecord(*read), first);
}

TEST(SpriteRecord, RegionRecordAloneRoundTrips) {
  TestRegion region;
  region.regionLeft = 0.5f;
  // A speed of zero is a boundary value and must survive the round trip.
  region.speed.SetValue(0, nullptr);
  region.name = L"Clock";
  const Bytes first = WriteRecord(region);
  RegionFields fields;
  fields.fractions[0] = 0.5f;
  fields.speed = 0;
  fields.name = L"Clock";
  // A region on its own is its header, with tag TestRegion and version 1, followed by the region
  // record.
  ASSERT_EQ(first, RecordHeaderBytes(L"TestRegion", 1) + RegionRecordBytes(fields));
  const auto read = ReadWholeObjectAs<TestRegion>(first);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->speed.Value(), 0u);
  EXPECT_EQ(WriteRecord(*read), first);
}

// Each older version is read into the current object, which then writes the
// current version with the missing settings at their defaults.
struct OlderVersion {
  // The sprite record's version that the stored bytes are written at.
  int version;
  // The version of the region record nested inside the sprite record.
  int regionVersion;
  // What the current record holds after reading it.
  unsigned int speed;
  unsigned long imageSource;
  unsigned long flips;
  unsigned long staticGeometry;
  // False when the stored image key is not carried over, so the rewritten record holds an empty
  // key with stamp 0.
  bool keys;
};

class SpriteOlderVersion : public ::testing::TestWithParam<OlderVersion> {};

TEST_P(SpriteOlderVersion, IsReadIntoTheCurrentRecord) {
  const OlderVersion& v = GetParam();
  SpriteFields stored;
  // The stored settings are the same for every version. Only the version numbers decide which of
  // them the reader picks up.
  stored.regionVersion = v.regionVersion;
  // Differs from stored.speed, so the expected speed shows which record it was taken from.
  stored.region.speed = 20;
  stored.speed = 35;  // the sprite record's own speed, below version 3
  stored.count = 7;
  stored.image = L"bird.png";
  stored.imageStamp = 3;
  stored.imageSource = 1;
  stored.flipVertical = stored.flipHorizontal = 1;
  stored.staticGeometry = 1;
  const auto read = ReadWholeObjectAs<TestSprites>(TestSpritesBytes(stored, v.version));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->speed.Value(), v.speed);
  EXPECT_EQ(read->count.Value(), 7u);

  // The rewrite is always current. The region record is version 2, the speed sits in the region,
  // and settings that are missing from older versions take the table's values.
  SpriteFields current = stored;
  current.regionVersion = 2;
  current.region.speed = v.speed;
  current.imageSource = v.imageSource;
  current.flipVertical = current.flipHorizontal = v.flips;
  current.staticGeometry = v.staticGeometry;
  if (!v.keys) {
    current.image.clear();
    current.imageStamp = 0;
  }
  EXPECT_EQ(WriteRecord(*read), TestSpritesBytes(current));
}

INSTANTIATE_TEST_SUITE_P(Versions, SpriteOlderVersion,
                         ::testing::Values(OlderVersion{1, 1, 35, 0, 0, 0, false},
                                           OlderVersion{2, 1, 35, 0, 0, 0, true},
                                           OlderVersion{2, 2, 35, 0, 0, 0, true},
                                           OlderVersion{3, 1, 50, 0, 0, 0, true},
                                           OlderVersion{3, 2, 20, 0, 0, 0, true},
                                           OlderVersion{4, 2, 20, 1, 0, 0, true},
                                           OlderVersion{5, 2, 20, 1, 1, 0, true},
                                           OlderVersion{6, 1, 50, 1, 1, 1, true}));

TEST(SpriteRecord, VersionOneKeepsItsFramesAsLegacyLists) {
  SpriteFields stored;
  const Bytes png = Text("frame-bytes");
  // A count of 2 is followed by two frame records: one with embedded file bytes and a file name,
  // one with a resource id and module name but no bytes.
  stored.legacyFrames = Le32(2) + FrameRecordBytes(0, L"", png, L"a.png") + FrameRecordBytes(9, L"Lorvask.dll", {}, L"");
  stored.legacyGlow = FrameRecordBytes(0, L"", Text("glow"), L"glow.png");
  // The frame times are stored as a 32-bit count followed by that many floats.
  stored.legacyTimes = Le32(2) + LeFloat(0.25f) + LeFloat(0.5f);
  const auto read = ReadWholeObjectAs<TestSprites>(TestSpritesBytes(stored, 1));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->legacyFrames.size(), 2u);
  EXPECT_EQ(read->legacyFrames[0].blob.Name(), L"a.png");
  EXPECT_EQ(read->legacyFrames[0].blob.Size(), static_cast<int>(png.size()));
  EXPECT_EQ(read->legacyFrames[1].resourceId, 9);
  EXPECT_EQ(read->legacyFrames[1].moduleName, L"Lorvask.dll");
  EXPECT_EQ(read->legacyGlowFile.blob.Name(), L"glow.png");
  EXPECT_EQ(read->legacyFrameTimes, (std::vector<float>{0.25f, 0.5f}));
  // A version 1 record keeps its frames only in the legacy lists, so the image key stays empty.
  EXPECT_TRUE(read->image.Key().IsEmpty());
}

// --- damaged records ------------------------------------------------------------

Bytes Cut(const Bytes& bytes, std::size_t size) { return Bytes(bytes.begin(), bytes.begin() + size); }

TEST(SpriteRecord, EveryTruncationFailsTheRead) {
  TestSprites sprites;
  SpriteFields fields;
  ChangeEverySetting(sprites, fields);
  for (int version = 1; version <= 6; ++version) {
    const Bytes whole = TestSpritesBytes(fields, version);
    // Every strict prefix is tried, from the empty one up to one byte short. Each must throw
    // QN_StreamError rather than build an object or stop silently.
    for (std::size_t size = 0; size < whole.size(); ++size)
      EXPECT_THROW(ReadWholeObjectAs<TestSprites>(Cut(whole, size)), QN_StreamError) << "version " << version << ", " << size;
  }
}

TEST(SpriteRecord, ForeignTagsAndUnknownVersionsFailTheRead) {
  SpriteFields fields;
  // The sprite record is laid out as its header, then the whole region record with its own header,
  // then the sprite's fields.
  const Bytes sprite = SpriteRecordBytes(fields);
  const Bytes region = RegionRecordBytes(fields.region);
  const std::size_t spriteHeader = RecordHeaderBytes(L"QN_BaseSpriteProp", 6).size();
  const std::size_t regionHeader = RecordHeaderBytes(L"QN_ViewObjCtrl", 2).size();
  // Strips the sprite header and the nested region record, leaving the sprite's own fields.
  const Bytes spriteFields(sprite.begin() + static_cast<std::ptrdiff_t>(spriteHeader + region.size()), sprite.end());
  const Bytes regionFields(region.begin() + static_cast<std::ptrdiff_t>(regionHeader), region.end());
  const Bytes testHeader = RecordHeaderBytes(L"TestSprites", 1);
  const auto withHeaders = [&](const Bytes& spriteHead, const Bytes& regionHead) {
    // Rebuilds the nesting in the same order, so each damaged case below changes only one header.
    return testHeader + spriteHead + regionHead + regionFields + spriteFields;
  };
  // The undamaged build must read. Otherwise the failures below could come from the splicing
  // rather than from the headers.
  const Bytes good = withHeaders(RecordHeaderBytes(L"QN_BaseSpriteProp", 6), RecordHeaderBytes(L"QN_ViewObjCtrl", 2));
  ASSERT_NE(ReadWholeObjectAs<TestSprites>(good), nullptr);
  // Each case breaks exactly one thing: the last letter of a tag, a version above the highest
  // known, version 0, or a negative version.
  const Bytes damaged[] = {
      withHeaders(RecordHeaderBytes(L"QN_BaseSpriteProq", 6), RecordHeaderBytes(L"QN_ViewObjCtrl", 2)),
      withHeaders(RecordHeaderBytes(L"QN_BaseSpriteProp", 7), RecordHeaderBytes(L"QN_ViewObjCtrl", 2)),
      withHeaders(RecordHeaderBytes(L"QN_BaseSpriteProp", 0), RecordHeaderBytes(L"QN_ViewObjCtrl", 2)),
      withHeaders(RecordHeaderBytes(L"QN_BaseSpriteProp", 6), RecordHeaderBytes(L"QN_ViewObjCtrm", 2)),
      withHeaders(RecordHeaderBytes(L"QN_BaseSpriteProp", 6), RecordHeaderBytes(L"QN_ViewObjCtrl", 3)),
      withHeaders(RecordHeaderBytes(L"QN_BaseSpriteProp", 6), RecordHeaderBytes(L"QN_ViewObjCtrl", -1)),
  };
  for (const Bytes& bytes : damaged) EXPECT_THROW(ReadWholeObjectAs<TestSprites>(bytes), QN_StreamError);
}

TEST(SpriteRecord, LegacyListCountsBeyondTheDataFailTheRead) {
  // Each count claims more entries than the data holds: the largest unsigned value, the largest
  // signed one, and 3 when only one entry follows. The read must fail rather than allocate for the
  // claimed count.
  const std::uint32_t counts[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 3u};
  for (std::uint32_t count : counts) {
    SpriteFields frames;
    frames.legacyFrames = Le32(count) + FrameRecordBytes(0, L"", {}, L"");
    EXPECT_THROW(ReadWholeObjectAs<TestSprites>(TestSpritesBytes(frames, 1)), QN_StreamError) << count;
    SpriteFields times;
    times.legacyTimes = Le32(count) + LeFloat(1.0f);
    EXPECT_THROW(ReadWholeObjectAs<TestSprites>(TestSpritesBytes(times, 1)), QN_StreamError) << count;
  }
}

}  // namespace
