// The records of the particle kinds (light rays, sparkles, fish, ghosts,
// birds, fog, lightning): the bytes of each kind's defaults and of changed
// settings, reading them back through the scene registry into the same class,
// writing the same bytes again, and damaged records that fail the read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "ObjectRecords.h"
#include "SpriteTestSupport.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "objects/QN_BirdConstructor.h"
#include "objects/QN_FogConstructor.h"
#include "objects/QN_GhostConstructor.h"
#include "objects/QN_GodRayConstructor.h"
#include "objects/QN_LightingConstructor.h"
#include "objects/QN_SparkleConstructor.h"

namespace {

// Two floats, each as little-endian bytes, one after the other.
Bytes Floats(float a, float b) { return LeFloat(a) + LeFloat(b); }
Bytes FishRecordHead(float horizontal, float vertical) {
  // A fish record nested in place of a kind's own fields: its header at version 1, then the
  // horizontal and vertical speeds.
  return RecordHeaderBytes(L"QN_FishConstructor", 1) + Floats(horizontal, vertical);
}

template <class Kind>
Kind& As(QN_BaseSpriteProp& object) {
  // A reference dynamic_cast throws std::bad_cast on the wrong kind, so a mismatched table row
  // fails the test instead of writing through the wrong type.
  return dynamic_cast<Kind&>(object);
}

// One kind: how to make it, the bytes of its own fields (everything between
// its header and the "QN_BaseSpriteProp" record) with its defaults and after
// change, and the common settings that its defaults differ in.
struct KindRecord {
  std::wstring tag;
  std::function<std::unique_ptr<QN_BaseSpriteProp>()> make;
  Bytes ownDefaults;
  // baseDefaults edits a SpriteFields, as built, into the kind's own common defaults; ownChanged
  // is the kind's own bytes after change has run.
  std::function<void(SpriteFields&)> baseDefaults;
  std::function<void(QN_BaseSpriteProp&)> change;
  Bytes ownChanged;
};

// For kinds whose common defaults match SpriteFields as built.
void NoChange(SpriteFields&) {}

// Light rays store one 32-bit field (80 by default, 135 changed). Sparkles and lightning store
// nothing of their own. Fish and fog store two speeds. Ghosts and birds store a whole nested fish
// record, with defaults of 50, 50 and 80, 50.
const KindRecord kKinds[] = {
    {L"QN_GodRayConstructor", [] { return std::make_unique<QN_GodRayConstructor>(); }, Le32(80), NoChange,
     [](QN_BaseSpriteProp& o) { As<QN_GodRayConstructor>(o).rayAngle.SetValue(135, nullptr); }, Le32(135)},
    {L"QN_SparkleConstructor", [] { return std::make_unique<QN_SparkleConstructor>(); }, {},
     [](SpriteFields& f) { f.region.movementBounds = true; }, [](QN_BaseSpriteProp&) {}, {}},
    {L"QN_FishConstructor", [] { return std::make_unique<QN_FishConstructor>(); }, Floats(80, 50), NoChange,
     [](QN_BaseSpriteProp& o) {
       As<QN_FishConstructor>(o).maxHorizontalSpeed = 120.5f;
       As<QN_FishConstructor>(o).maxVerticalSpeed = 0;
     },
     Floats(120.5f, 0)},
    {L"QN_GhostConstructor", [] { return std::make_unique<QN_GhostConstructor>(); }, FishRecordHead(50, 50),
     [](SpriteFields& f) {
       f.pulseRate = 0.66f;
       f.transparency = 50;
     },
     [](QN_BaseSpriteProp& o) { As<QN_GhostConstructor>(o).maxVerticalSpeed = 7.25f; }, FishRecordHead(50, 7.25f)},
    {L"QN_BirdConstructor", [] { return std::make_unique<QN_BirdConstructor>(); }, FishRecordHead(80, 50),
     NoChange, [](QN_BaseSpriteProp& o) { As<QN_BirdConstructor>(o).maxHorizontalSpeed = 300; },
     FishRecordHead(300, 50)},
    {L"QN_FogConstructor", [] { return std::make_unique<QN_FogConstructor>(); }, Floats(40, 40),
     [](SpriteFields& f) {
       f.phaseMin = 0.2f;
       f.transparency = 50;
     },
     [](QN_BaseSpriteProp& o) {
       As<QN_FogConstructor>(o).maxHorizontalSpeed = 12;
       As<QN_FogConstructor>(o).maxVerticalSpeed = 3.5f;
     },
     Floats(12, 3.5f)},
    {L"QN_LightingConstructor", [] { return std::make_unique<QN_LightingConstructor>(); }, {},
     [](SpriteFields& f) {
       f.blendMode = 1;
       f.region.movementBounds = true;
     },
     [](QN_BaseSpriteProp&) {}, {}},
};

// Common settings that a user changes on every kind, with their bytes.
void ChangeCommonSettings(QN_BaseSpriteProp& o, SpriteFields& f) {
  // Each change is made on the object and on the expected fields together, so the bytes the test
  // builds stay in step with what the object writes; kImageFromModule is written as 1.
  o.name = L"Mine";
  o.count.SetValue(9, nullptr);
  o.size.SetValue(48, nullptr);
  o.colour.SetValue(0x00336699ul, nullptr);
  o.image.AssignKey(ResourceKey{L"Lorvask.dll", 1101});
  o.imageSource = QN_BaseSpriteProp::kImageFromModule;
  f.region.name = L"Mine";
  f.count = 9;
  f.size = 48;
  f.colour = 0x00336699;
  f.image = L"Lorvask.dll";
  f.imageStamp = 1101;
  f.imageSource = 1;
}

Bytes KindBytes(const KindRecord& kind, const Bytes& own, const SpriteFields& base) {
  // Every kind record is its header at version 1, then its own bytes, then the common sprite
  // record.
  return RecordHeaderBytes(kind.tag, 1) + own + SpriteRecordBytes(base);
}

class ParticleKindRecord : public ::testing::TestWithParam<KindRecord> {};

TEST_P(ParticleKindRecord, DefaultsAreStoredAsTheKindSetsThem) {
  const KindRecord& kind = GetParam();
  SpriteFields base;
  kind.baseDefaults(base);
  // A fresh object from make, so the kind's constructor alone sets the defaults.
  EXPECT_EQ(WriteRecord(*kind.make()), KindBytes(kind, kind.ownDefaults, base));
}

TEST_P(ParticleKindRecord, ChangedSettingsAreReadBackIntoTheKindAndWrittenAgainByteForByte) {
  const KindRecord& kind = GetParam();
  const auto object = kind.make();
  SpriteFields base;
  kind.baseDefaults(base);
  ChangeCommonSettings(*object, base);
  kind.change(*object);
  const Bytes first = WriteRecord(*object);
  ASSERT_EQ(first, KindBytes(kind, kind.ownChanged, base));

  // Reading goes by the tag through the registry. The typeid check makes sure it gives the kind
  // itself, and writing it again must give the same bytes.
  const auto read = ReadWholeObject(first);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(typeid(*read), typeid(*object));
  EXPECT_EQ(WriteRecord(*read), first);
}

TEST_P(ParticleKindRecord, TruncatedRecordsAndUnknownVersionsFailTheRead) {
  const KindRecord& kind = GetParam();
  const auto object = kind.make();
  const Bytes whole = WriteRecord(*object);
  // Every shorter prefix, down to zero bytes, must throw QN_StreamError rather than give a partial
  // object.
  for (std::size_t size = 0; size < whole.size(); ++size)
    EXPECT_THROW(ReadWholeObject(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size))),
                 QN_StreamError)
        << size;
  SpriteFields base;
  kind.baseDefaults(base);
  // Version 1 is the only one written; 0 and 2, on either side of it, must be refused.
  for (int version : {0, 2})
    EXPECT_THROW(ReadWholeObject(RecordHeaderBytes(kind.tag, version) + kind.ownDefaults + SpriteRecordBytes(base)),
                 QN_StreamError)
        << version;
}

std::string KindName(const ::testing::TestParamInfo<KindRecord>& info) {
  // Drops the first three characters, the "QN_" of each tag, so the instantiated names read as
  // GodRayConstructor and the like.
  return std::string(info.param.tag.begin() + 3, info.param.tag.end());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ParticleKindRecord, ::testing::ValuesIn(kKinds), KindName);

TEST(ParticleKindRecord, GhostsAndBirdsCarryAFishRecordAndNothingElse) {
  SpriteFields base;
  const Bytes sprite = SpriteRecordBytes(base);
  for (const wchar_t* tag : {L"QN_GhostConstructor", L"QN_BirdConstructor"}) {
    const Bytes head = RecordHeaderBytes(tag, 1);
    // A fish record at version 1 is accepted; a fog record with the same two floats, or a fish
    // record at version 2, is refused.
    EXPECT_NE(ReadWholeObject(head + FishRecordHead(1, 2) + sprite), nullptr);
    EXPECT_THROW(ReadWholeObject(head + RecordHeaderBytes(L"QN_FogConstructor", 1) + Floats(1, 2) + sprite),
                 QN_StreamError);
    EXPECT_THROW(ReadWholeObject(head + RecordHeaderBytes(L"QN_FishConstructor", 2) + Floats(1, 2) + sprite),
                 QN_StreamError);
  }
}

}  // namespace
