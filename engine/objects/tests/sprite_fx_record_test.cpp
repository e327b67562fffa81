// The records of the effect-drawn sprite objects (discharge, explosion, text):
// the exact bytes of every layer, reading them back through the scene
// registry into the same class and writing the same bytes again, the older
// stationary-base record without a box size, and damaged records that fail
// the read instead of yielding an object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "ObjectRecords.h"
#include "SpriteTestSupport.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "objects/QN_DischargeFXConstructor.h"
#include "objects/QN_ExplosionConstructor.h"
#include "objects/QN_StaticTextConstructor.h"

namespace {

// The tests write each effect-drawn sprite object with WriteRecord and compare the result with
// bytes built here layer by layer: the class's own header and fields first, then each base class's
// header and fields, ending with the particle-system layer that holds the effect key and the
// sprite fields. Each kRecords case has three parts: a maker that sets values other than the
// defaults and fills a SpriteFields mirror, a byte builder that takes the stationary-base version,
// and a check on the object read back. Reading goes through ReadObject, and writing the result or
// its clone again must give the same bytes. A shortened record or a raised class version must
// throw QN_StreamError.
const ResourceKey kEffect{L"Lorvask.dll", 96};

// A key is its name string followed by its stamp widened to a little-endian 64-bit value.
Bytes KeyBytes(const ResourceKey& key) { return StringBytes(key.name) + Le64(static_cast<std::uint64_t>(key.stamp)); }

// Appends each float's little-endian bytes in order, so Floats({64, 48, 0}) gives the 12 bytes of
// a position vector.
Bytes Floats(std::initializer_list<float> values) {
  Bytes bytes;
  for (float v : values) bytes = bytes + LeFloat(v);
  return bytes;
}

// Each value takes four little-endian bytes, in the order given.
Bytes Uints(std::initializer_list<std::uint32_t> values) {
  Bytes bytes;
  for (std::uint32_t v : values) bytes = bytes + Le32(v);
  return bytes;
}

// Sprite settings that differ from the defaults, and their bytes.
void SetSprite(QN_FXParticleSystemCtrl& s, SpriteFields& f, const wchar_t* name) {
  // The region and speed in the mirror are copied from the object's own current values, so only
  // count, size, colour and image must match what is stored here; the name serves as both the
  // object name and the region name.
  s.name = name;
  s.count.StoreQuietly(3);
  s.size.StoreQuietly(40);
  s.colour.StoreQuietly(0x00224466ul);
  s.image.AssignKey(ResourceKey{L"bolt.png", 12});
  s.effectLink.AssignKey(kEffect);
  f.region.name = name;
  f.region.left = s.pixelRegion.left.Value();
  f.region.right = s.pixelRegion.right.Value();
  f.region.top = s.pixelRegion.top.Value();
  f.region.bottom = s.pixelRegion.bottom.Value();
  f.region.x = s.pixelRegion.x.Value();
  f.region.y = s.pixelRegion.y.Value();
  f.region.speed = s.speed.Value();
  f.count = 3;
  f.size = 40;
  f.colour = 0x00224466;
  // SetSprite leaves the blend mode alone, so the mirror takes each class's default (1 for the
  // discharge, per the defaults test).
  f.blendMode = static_cast<unsigned long>(s.blendMode.Value());
  f.image = L"bolt.png";
  f.imageStamp = 12;
}

// Every case ends with this layer: a version 1 header, the effect link's key, then the sprite
// fields.
Bytes FxBytes(const SpriteFields& f) {
  return RecordHeaderBytes(L"QN_FXParticleSystemCtrl", 1) + KeyBytes(kEffect) + SpriteRecordBytes(f);
}

// Version 2 writes the box as height then width (30 and 120 from SetStat) after the position.
// Version 1 leaves out those eight bytes, which is the case VersionOneHasNoBoxSize reads. No
// fields sit between the QN_BaseFXCtrl header and the particle layer.
Bytes StatBytes(const SpriteFields& f, int version = 2) {
  const Bytes box = version >= 2 ? Uints({30, 120}) : Bytes{};
  return RecordHeaderBytes(L"QN_StatBaseFXCtrl", version) + Floats({64, 48, 0}) + box +
         RecordHeaderBytes(L"QN_BaseFXCtrl", 1) + FxBytes(f);
}

void SetStat(QN_StatBaseFXCtrl& s) {
  s.position.StoreQuietly(D3DXVECTOR3(64, 48, 0));
  s.height.StoreQuietly(30);
  s.width.StoreQuietly(120);
}

// One row per class: make fills the SpriteFields it is given, and bytes must reproduce exactly
// what make's object writes.
struct RecordCase {
  const char* name;
  std::function<std::unique_ptr<QN_BaseSpriteProp>(SpriteFields&)> make;
  std::function<Bytes(const SpriteFields&, int statVersion)> bytes;
  // What a read-back object must hold.
  std::function<void(const QN_BaseSpriteProp&)> check;
};

// Lets gtest name a failing parameter by its case name.
std::ostream& operator<<(std::ostream& out, const RecordCase& c) { return out << c.name; }

// A reference dynamic_cast throws std::bad_cast on a wrong class, so a mismatched read-back fails
// the test instead of being checked as the wrong type.
template <class T>
const T& As(const QN_BaseSpriteProp& object) {
  return dynamic_cast<const T&>(object);
}

// VersionOneHasNoBoxSize takes kRecords[1] and kRecords[2] as the two stationary classes, so the
// order of the rows matters.
const RecordCase kRecords[] = {
    {"Discharge",
     [](SpriteFields& f) {
       auto d = std::make_unique<QN_DischargeFXConstructor>();
       SetSprite(*d, f, L"Bolt");
       d->startPoint.StoreQuietly(D3DXVECTOR3(1, 2, 3));
       d->endPoint.StoreQuietly(D3DXVECTOR3(400, 300, 0));
       // These are stored integers; the check expects them to scale to 80 → 0.8, 50 → 0.05, 20 →
       // 2.0 and 70 → 0.7.
       d->deviation.SetValue(80, nullptr);
       d->fizz.StoreQuietly(0);
       d->fizzSpeed.SetValue(50, nullptr);
       d->stability.SetValue(20, nullptr);
       d->glowColour.StoreQuietly(0x00112233ul);
       d->glowStrength.SetValue(70, nullptr);
       return d;
     },
     [](const SpriteFields& f, int) {
       // The discharge has no stationary base, so the version argument is ignored. The six floats
       // are the start and end points, followed by deviation, fizz, fizz speed and stability, then
       // the glow layer's colour and strength.
       return RecordHeaderBytes(L"QN_DischargeFXConstructor", 1) + Floats({1, 2, 3, 400, 300, 0}) +
              Uints({80, 0, 50, 20}) + RecordHeaderBytes(L"QN_GlowEffectCtrl", 1) + Uints({0x00112233, 70}) +
              FxBytes(f);
     },
     [](const QN_BaseSpriteProp& o) {
       const auto& d = As<QN_DischargeFXConstructor>(o);
       EXPECT_FLOAT_EQ(d.deviation.Scaled(), 0.8f);
       EXPECT_NEAR(d.fizzSpeed.Scaled(), 0.05f, 1e-6f);
       EXPECT_FLOAT_EQ(d.stability.Scaled(), 2.0f);
       EXPECT_FLOAT_EQ(d.glowStrength.Scaled(), 0.7f);
       EXPECT_FLOAT_EQ(d.endPoint.Value().x, 400.0f);
     }},
    {"Explosion",
     [](SpriteFields& f) {
       auto e = std::make_unique<QN_ExplosionConstructor>();
       SetStat(*e);
       SetSprite(*e, f, L"Boom");
       // The check expects the stored 30 to read back as 0.7 and rotation 60 as 0.3: the scaled
       // value is the complement of the stored percentage.
       e->haze.SetValue(30, nullptr);
       e->temperature.SetValue(40, nullptr);
       e->colourBalance.SetValue(50, nullptr);
       e->direction.StoreQuietly(90);
       e->rotation.SetValue(60, nullptr);
       e->stageOne.StoreQuietly(500);
       e->stageTwo.StoreQuietly(1000);
       e->stageThree.StoreQuietly(700);
       e->delay.StoreQuietly(200);
       e->pause.StoreQuietly(800);
       e->seed.StoreQuietly(424);
       e->seedSwitch.StoreQuietly(1);
       e->secondColour.StoreQuietly(0x00ABCDEFul);
       return e;
     },
     [](const SpriteFields& f, int statVersion) {
       // The thirteen values appear in the order the maker stores them, from haze through
       // secondColour, followed by the two stationary-base layers.
       return RecordHeaderBytes(L"QN_ExplosionConstructor", 1) +
              Uints({30, 40, 50, 90, 60, 500, 1000, 700, 200, 800, 424, 1, 0x00ABCDEF}) + StatBytes(f, statVersion);
     },
     [](const QN_BaseSpriteProp& o) {
       const auto& e = As<QN_ExplosionConstructor>(o);
       EXPECT_FLOAT_EQ(e.haze.Scaled(), 0.7f);
       EXPECT_FLOAT_EQ(e.rotation.Scaled(), 0.3f);
       EXPECT_EQ(e.seed.Value(), 424u);
       // The drift axis is never set directly: a direction of 90 must give the axis (0, 1) after
       // reading. The speed stays at its default of 100.
       EXPECT_NEAR(e.DriftAxis().x, 0.0f, 1e-6f) << "the axes follow the direction read";
       EXPECT_NEAR(e.DriftAxis().y, 1.0f, 1e-6f);
       EXPECT_EQ(e.speed.Value(), 100u);
     }},
    {"Text",
     [](SpriteFields& f) {
       auto t = std::make_unique<QN_StaticTextConstructor>();
       SetStat(*t);
       SetSprite(*t, f, L"Words");
       t->verticalAlignment.StoreQuietly(2);
       t->horizontalAlignment.StoreQuietly(1);
       t->text.StoreQuietly(L"Hello");
       t->font.StoreQuietly(FontDescription{24, 400, true, L"Tahoma"});
       t->fadeIn.StoreQuietly(500);
       t->fadeOut.StoreQuietly(1000);
       t->hold.StoreQuietly(2000);
       t->delay.StoreQuietly(250);
       return t;
     },
     [](const SpriteFields& f, int statVersion) {
       // Vertical then horizontal alignment, the text, the font as height, weight, flag (true as
       // 1) and face, then fadeIn, fadeOut, hold and delay.
       return RecordHeaderBytes(L"QN_StaticTextConstructor", 1) + Uints({2, 1}) + StringBytes(L"Hello") +
              Uints({24, 400, 1}) + StringBytes(L"Tahoma") + Uints({500, 1000, 2000, 250}) +
              StatBytes(f, statVersion);
     },
     [](const QN_BaseSpriteProp& o) {
       const auto& t = As<QN_StaticTextConstructor>(o);
       EXPECT_EQ(t.text.Value(), L"Hello");
       EXPECT_EQ(t.font.Value(), (FontDescription{24, 400, true, L"Tahoma"}));
       EXPECT_EQ(t.delay.Value(), 250u);
     }},
};

class SpriteFxRecord : public ::testing::TestWithParam<RecordCase> {};

// Version 2 is the stationary-base version the objects currently write.
TEST_P(SpriteFxRecord, WritesEveryLayerInItsPlace) {
  SpriteFields f;
  const auto object = GetParam().make(f);
  EXPECT_EQ(WriteRecord(*object), GetParam().bytes(f, 2));
}

TEST_P(SpriteFxRecord, ReadsBackThroughTheSceneRegistryAndWritesTheSameBytes) {
  SpriteFields f;
  const auto object = GetParam().make(f);
  const Bytes first = WriteRecord(*object);
  // Starting at 1 makes the later expectation of 0 a real check that ReadObject set it.
  std::uint64_t left = 1;
  const auto read = ReadObject(first, left);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(left, 0u);
  // typeid on the dereferenced objects compares dynamic types, so the registry must build the
  // exact class, not a base.
  ASSERT_EQ(typeid(*read), typeid(*object));
  const auto& sprite = dynamic_cast<const QN_FXParticleSystemCtrl&>(*read);
  EXPECT_EQ(sprite.effectLink.Key(), kEffect);
  EXPECT_EQ(sprite.count.Value(), 3u);
  EXPECT_EQ(sprite.name, object->name);
  GetParam().check(sprite);
  EXPECT_EQ(WriteRecord(*read), first);
  EXPECT_EQ(WriteRecord(*sprite.Clone()), first) << "a clone writes what its original writes";
}

TEST_P(SpriteFxRecord, EveryCutOfTheRecordFailsTheRead) {
  SpriteFields f;
  const Bytes whole = WriteRecord(*GetParam().make(f));
  // Every third prefix length from 0 up to, but not including, the whole record must throw; none
  // may return a partial object.
  for (std::size_t size = 0; size < whole.size(); size += 3) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    std::uint64_t left = 0;
    EXPECT_THROW(ReadObject(cut, left), QN_StreamError) << "cut at " << size << " of " << whole.size();
  }
}

TEST_P(SpriteFxRecord, ANewerVersionOfTheClassFailsTheRead) {
  SpriteFields f;
  const Bytes whole = WriteRecord(*GetParam().make(f));
  RecordHeader header;
  ReadThroughMemory(whole, [&](QN_IOF_Virtual& stream) { header = ReadRecordHeader(stream); });
  // Only the outermost header is replaced, with its version raised by one; the rest of the bytes
  // stay as written.
  const Bytes newer = RecordHeaderBytes(header.tag, header.version + 1) +
                      Bytes(whole.begin() + static_cast<std::ptrdiff_t>(RecordHeaderBytes(header.tag, 1).size()),
                            whole.end());
  std::uint64_t left = 0;
  EXPECT_THROW(ReadObject(newer, left), QN_StreamError);
}

INSTANTIATE_TEST_SUITE_P(Classes, SpriteFxRecord, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

// The first version of the stationary base has no box size: it reads as 0 x 0
// and is written back in the current version.
TEST(StationaryRecord, VersionOneHasNoBoxSize) {
  // Only the explosion and the text have the stationary base.
  for (const RecordCase& c : {kRecords[1], kRecords[2]}) {
    SpriteFields f;
    const auto object = c.make(f);
    std::uint64_t left = 1;
    // These bytes lack the box; width and height must read as 0 while the position still reads as
    // written.
    const auto read = ReadObject(c.bytes(f, 1), left);
    ASSERT_NE(read, nullptr) << c.name;
    EXPECT_EQ(left, 0u);
    const auto& stat = dynamic_cast<const QN_StatBaseFXCtrl&>(*read);
    EXPECT_EQ(stat.width.Value(), 0u) << c.name;
    EXPECT_EQ(stat.height.Value(), 0u) << c.name;
    EXPECT_FLOAT_EQ(stat.position.Value().x, 64.0f);
    c.check(stat);
  }
}

// --- defaults ----------------------------------------------------------------

TEST(SpriteFxDefaults, EachClassStartsWithItsOwnLook) {
  const QN_DischargeFXConstructor discharge;
  EXPECT_EQ(discharge.size.Value(), 50u);
  EXPECT_EQ(discharge.blendMode.Value(), 1);
  EXPECT_EQ(discharge.colour.Value(), 0xFFFFCCul);
  EXPECT_EQ(discharge.glowColour.Value(), 0xFF9900ul);
  // The kRecords cases replace this default key with kEffect, so the records they write never
  // carry it.
  EXPECT_EQ(discharge.effectLink.Key(), (ResourceKey{L"Lorvask.dll", 97}));
  EXPECT_FLOAT_EQ(discharge.deviation.Scaled(), 0.5f);
  EXPECT_FLOAT_EQ(discharge.fizzSpeed.Scaled(), 0.0f);
  EXPECT_FLOAT_EQ(discharge.stability.Scaled(), 5.0f);
  EXPECT_FLOAT_EQ(discharge.glowStrength.Scaled(), 1.0f);

  const QN_ExplosionConstructor explosion;
  EXPECT_EQ(explosion.size.Value(), 250u);
  EXPECT_EQ(explosion.speed.Value(), 100u);
  EXPECT_FLOAT_EQ(explosion.haze.Scaled(), 0.79f);
  EXPECT_FLOAT_EQ(explosion.temperature.Scaled(), 0.15f);
  EXPECT_FLOAT_EQ(explosion.colourBalance.Scaled(), 0.42f);
  EXPECT_FLOAT_EQ(explosion.rotation.Scaled(), 0.25f);

  const QN_StaticTextConstructor text;
  EXPECT_EQ(text.colour.Value(), 0x0000FFul);
  EXPECT_EQ(text.width.Value(), 0u);
}

TEST(SpriteFxDefaults, StationaryObjectsStartAtThePictureCentre) {
  // The picture size is set before construction because the default position is half of it: 1024 x
  // 768 gives (512, 384).
  SetPictureSize(1024, 768);
  const QN_ExplosionConstructor explosion;
  EXPECT_FLOAT_EQ(explosion.position.Value().x, 512.0f);
  EXPECT_FLOAT_EQ(explosion.position.Value().y, 384.0f);
}

}  // namespace
