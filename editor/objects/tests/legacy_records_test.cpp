// The sprite and 3D-in-2D objects of older projects: the GUID-tagged records
// they read and write on the archive, every older form of the sprite record,
// records cut short, and what the legacy objects become.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "FlowMediaCtrls.h"
#include "LegacyArchive.h"
#include "LegacySpriteMediaCtrls.h"
#include "ObjectRecords.h"
#include "QN_3D_in_2D_MediaCtrl.h"
#include "SpriteMediaCtrls.h"
#include "SpriteTestSupport.h"
#include "StaticMediaCtrls.h"
#include "TestBytes.h"
#include "core/EngineMath.h"
#include "mfc/Archive.h"
#include "objects/QN_FlowerConstructor.h"

namespace {


// A single raw byte, used for the record's one-byte flag.
Bytes Byte(unsigned char value) { return {std::byte{value}}; }

// A count of UTF-16 units as a little-endian 32-bit value, then each unit as 16 bits: a
// three-character text takes 4 + 6 bytes.
Bytes GuidBytes(std::wstring_view text) {
  Bytes bytes = Le32(static_cast<std::uint32_t>(text.size()));
  for (wchar_t unit : text) bytes = bytes + Le16(static_cast<std::uint16_t>(unit));
  return bytes;
}

Bytes LinkBytes(const Bytes& data, const std::wstring& name) {
  // A link is a zero 32-bit value and an empty string, then the data length, the data bytes and
  // the name. The version test reads such a link back with resource id 0 and an empty module name.
  return Le32(0) + StringBytes(L"") + Le32(static_cast<std::uint32_t>(data.size())) + data + StringBytes(name);
}

ResourceFileLink Link(const Bytes& data, const std::wstring& name) {
  ResourceFileLink link;
  // The in-memory counterpart of LinkBytes: only the blob is set and the other fields keep their
  // defaults.
  link.blob = QN_FileLink(name, data);
  return link;
}

// A sprite with a distinct value in every field of the record.
void FillSprite(QN_SpriteMediaCtrl& sprite) {
  QN_SpriteDescription& d = sprite.description;
  sprite.name = L"Rain";
  d.count = 7;
  sprite.firstPicture = Link({std::byte{1}, std::byte{2}}, L"a.png");
  d.velocityX = 3;
  d.velocityY = 4;
  d.spareMotionValue = 0.5f;
  d.sizeMinimum = 0.25f;
  d.size = 20;
  d.secondSize = 10;
  d.speedFactor = 2;
  d.kind = 7;
  d.alpha = 128;
  d.variant = 1;
  d.spareValue = 9;
  d.pulseRate = 5;
  d.colour = 0x123456;
  d.spread = 1.5f;
  d.changeRate = 2.5f;
  d.stripLayout = 1;
  d.stripFrames = 4;
  d.stripRate = 8;
  d.reservedCount = 3;
  d.reservedRate = 2;
  d.phaseMinimum = 10;
  d.phaseMaximum = 200;
  sprite.secondPicture = Link({std::byte{7}}, L"second.png");
  d.blendMode = 1;
  d.frameTimes = {100, 200};
  sprite.frameList = {Link({std::byte{9}}, L"frame.png")};
  d.angle = -kPi / 2;
  d.stationary = true;
  d.regionLeft = 0.1f;
  d.regionRight = 0.9f;
  d.regionTop = 0.2f;
  d.regionBottom = 0.8f;
  // A flip of -1 is written as 0xFFFFFFFF, the 32-bit two's complement form.
  d.flipHorizontal = -1;
  d.flipVertical = 1;
}

// FillSprite's record from its version on.
Bytes FilledSpriteBody() {
  // Version 11 first, then every field in archive order. Alpha appears twice as a float, once
  // among the version-3 fields and once among the version-5 fields; the version table shows the
  // later one is kept. Frame times follow their count as 32-bit integers, and the stationary flag
  // is a single byte.
  return Le32(11) + StringBytes(L"Rain") + Le32(7) + LinkBytes({std::byte{1}, std::byte{2}}, L"a.png") + LeFloat(3) +
         LeFloat(4) + LeFloat(0.5f) + LeFloat(0.25f) + Le32(20) + Le32(10) + LeFloat(2) + Le32(7) + LeFloat(128) +
         Le32(1) + Le32(9) + LeFloat(5) + LeFloat(128) + Le32(0x123456) + LeFloat(1.5f) + LeFloat(2.5f) + Le32(1) +
         Le32(4) + Le32(8) + Le32(3) + Le32(2) + Le16(10) + Le16(200) + LinkBytes({std::byte{7}}, L"second.png") +
         Le16(1) + Le32(2) + Le32(100) + Le32(200) + Le32(1) + LinkBytes({std::byte{9}}, L"frame.png") +
         LeFloat(-kPi / 2) + Byte(1) + LeFloat(0.1f) + LeFloat(0.9f) + LeFloat(0.2f) + LeFloat(0.8f) +
         Le32(0xFFFFFFFF) + Le32(1);
}

Bytes Written(QN_ABObj_Constructor& object) {
  // The written bytes start with the class's GUID text, and the record follows it.
  return WriteOnArchive([&](CArchive& archive) { object.SerializeArchive(archive); });
}

// Reads the record from its version on; the bytes left unread.
std::uint64_t ReadBody(QN_ABObj_Constructor& object, const Bytes& body) {
  // The body starts at the version with no GUID text, so a result of 0 means the reader consumed
  // the record exactly.
  return ReadOnArchive(body, [&](CArchive& archive) { object.SerializeArchive(archive); });
}

// Every shorter form of body fails the read with the archive's error.
void ExpectEveryCutFails(const std::function<std::unique_ptr<QN_ABObj_Constructor>()>& make, const Bytes& body) {
  // Every prefix from 0 up to size - 1 bytes is tried, each on a fresh object, so a body of n
  // bytes gives n cases.
  for (std::size_t length = 0; length < body.size(); ++length) {
    const Bytes cut(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
    const auto object = make();
    EXPECT_THROW(ReadBody(*object, cut), CArchiveException) << "cut at " << length;
  }
}

class LegacyRecords : public ::testing::Test {
 protected:
  void SetUp() override { SetPictureSize(200, 100); }
  // Reset so the picture size set for these tests does not reach others.
  void TearDown() override { SetPictureSize(0, 0); }
};

// --- the sprite record ------------------------------------------------------------

TEST_F(LegacyRecords, SpriteWritesEveryFieldOfItsNewestVersion) {
  QN_SpriteMediaCtrl sprite;
  FillSprite(sprite);
  EXPECT_EQ(Written(sprite), GuidBytes(QN_SpriteMediaCtrl::kGuidText) + FilledSpriteBody());
}

TEST_F(LegacyRecords, SpriteReadsItsNewestVersionBackAsWritten) {
  QN_SpriteMediaCtrl sprite;
  // Reading to the end and then writing back the same bytes shows that read and write are exact
  // inverses for the newest version.
  EXPECT_EQ(ReadBody(sprite, FilledSpriteBody()), 0u);
  const QN_SpriteDescription& d = sprite.description;
  EXPECT_EQ(sprite.name, L"Rain");
  EXPECT_EQ(sprite.firstPicture, Link({std::byte{1}, std::byte{2}}, L"a.png"));
  EXPECT_EQ(sprite.secondPicture, Link({std::byte{7}}, L"second.png"));
  ASSERT_EQ(sprite.frameList.size(), 1u);
  EXPECT_EQ(sprite.frameList[0], Link({std::byte{9}}, L"frame.png"));
  EXPECT_EQ(d.frameTimes, (std::vector<float>{100, 200}));
  EXPECT_EQ(d.flipHorizontal, -1);
  EXPECT_EQ(d.colour, 0x123456);
  EXPECT_TRUE(d.stationary);
  EXPECT_EQ(Written(sprite), GuidBytes(QN_SpriteMediaCtrl::kGuidText) + FilledSpriteBody());
}

// A record of version v holds the fields of every version up to v.
Bytes OldSpriteBody(int version, int kind) {
  // Each version adds one block. Versions up to 3 store the picture as a resource id (5) and a
  // name instead of a link, and version 1 stores one float (9) where later versions store size,
  // second size and speed factor. Version 4, for example, has a link, the size triple, the kind
  // and the version-3 block, and nothing after them.
  Bytes b = Le32(static_cast<std::uint32_t>(version)) + StringBytes(L"Old") + Le32(3);
  b = b + (version > 3 ? LinkBytes({}, L"pic.png") : Le32(5) + StringBytes(L"pic.png"));
  b = b + LeFloat(3) + LeFloat(4) + LeFloat(0) + LeFloat(0);
  b = b + (version < 2 ? LeFloat(9) : Le32(20) + Le32(10) + LeFloat(2));
  b = b + Le32(static_cast<std::uint32_t>(kind));
  if (version >= 3) b = b + LeFloat(128) + Le32(1) + Le32(1) + LeFloat(5);
  if (version > 4) b = b + LeFloat(64) + Le32(0x123456) + LeFloat(0.5f) + LeFloat(0.25f);
  if (version > 5) b = b + Le32(1) + Le32(4) + Le32(8) + Le32(3) + Le32(2);
  if (version > 6) b = b + Le16(10) + Le16(200);
  if (version > 7) b = b + LinkBytes({std::byte{7}}, L"second.png") + Le16(1);
  if (version > 8) b = b + Le32(2) + Le32(100) + Le32(200);
  if (version > 9) b = b + Le32(1) + LinkBytes({std::byte{9}}, L"frame.png");
  if (version >= 11)
    b = b + LeFloat(0.5f) + Byte(1) + LeFloat(0.1f) + LeFloat(0.9f) + LeFloat(0.2f) + LeFloat(0.8f) +
        Le32(0xFFFFFFFF) + Le32(1);
  return b;
}

// The values expected after reading OldSpriteBody(version, 7); fields a version lacks keep their
// defaults, such as alpha 255, colour 0xFFFFFF and phase maximum 255.
struct VersionCase {
  int version;
  int size;
  float speedFactor;
  float alpha;
  int variant;
  int colour;
  int stripFrames;
  std::uint16_t phaseMaximum;
  const wchar_t* secondPicture;
  std::size_t frameTimes;
  std::size_t frames;
};

// Each row differs from the one before only in what that version adds. Version 1's size 12 is the
// first-version rule for count 3 and picture 5, as in kOldSizes. Alpha is 128 from version 3 and
// 64 from version 5, where the later float takes over. Version 4 matches version 3 because only
// the picture encoding changes.
const VersionCase kVersions[] = {
    {1, 12, 1, 255, 0, 0xFFFFFF, 0, 255, L"", 0, 0},
    {2, 20, 2, 255, 0, 0xFFFFFF, 0, 255, L"", 0, 0},
    {3, 20, 2, 128, 1, 0xFFFFFF, 0, 255, L"", 0, 0},
    {4, 20, 2, 128, 1, 0xFFFFFF, 0, 255, L"", 0, 0},
    {5, 20, 2, 64, 1, 0x123456, 0, 255, L"", 0, 0},
    {6, 20, 2, 64, 1, 0x123456, 4, 255, L"", 0, 0},
    {7, 20, 2, 64, 1, 0x123456, 4, 200, L"", 0, 0},
    {8, 20, 2, 64, 1, 0x123456, 4, 200, L"second.png", 0, 0},
    {9, 20, 2, 64, 1, 0x123456, 4, 200, L"second.png", 2, 0},
    {10, 20, 2, 64, 1, 0x123456, 4, 200, L"second.png", 2, 1},
    {11, 20, 2, 64, 1, 0x123456, 4, 200, L"second.png", 2, 1},
};

TEST_F(LegacyRecords, EveryOlderSpriteVersionReadsItsOwnFieldsExactly) {
  for (const VersionCase& c : kVersions) {
    SCOPED_TRACE(testing::Message() << "version " << c.version);
    QN_SpriteMediaCtrl sprite;
    EXPECT_EQ(ReadBody(sprite, OldSpriteBody(c.version, 7)), 0u);
    const QN_SpriteDescription& d = sprite.description;
    EXPECT_EQ(sprite.name, L"Old");
    EXPECT_EQ(d.count, 3);
    EXPECT_EQ(sprite.firstPicture.blob.Name(), L"pic.png");
    // The resource id and module name are filled only for versions that stored a picture resource
    // instead of a link.
    EXPECT_EQ(sprite.firstPicture.resourceId, c.version > 3 ? 0 : 5);
    EXPECT_EQ(sprite.firstPicture.moduleName, c.version > 3 ? L"" : L"Lorvask.dll");
    EXPECT_EQ(d.size, c.size);
    EXPECT_EQ(d.speedFactor, c.speedFactor);
    EXPECT_EQ(d.kind, 7);
    EXPECT_EQ(d.alpha, c.alpha);
    EXPECT_EQ(d.variant, c.variant);
    EXPECT_EQ(d.colour, c.colour);
    EXPECT_EQ(d.stripFrames, c.stripFrames);
    EXPECT_EQ(d.phaseMaximum, c.phaseMaximum);
    EXPECT_EQ(sprite.secondPicture.blob.Name(), c.secondPicture);
    EXPECT_EQ(d.frameTimes.size(), c.frameTimes);
    EXPECT_EQ(sprite.frameList.size(), c.frames);
    // Angle and flip are stored only from version 11, so older versions keep 0 and no mirroring.
    EXPECT_EQ(d.angle, c.version >= 11 ? 0.5f : 0.0f);
    EXPECT_EQ(d.flipHorizontal, c.version >= 11 ? -1 : 1);
  }
}

struct OldSizeCase {
  std::uint32_t count;
  std::uint32_t pictureId;
  int size;
  int secondSize;
};

// The first version derives both sizes from count and picture id: count 1 gives 160 for either
// picture, while count 3 gives 120/60 with picture 17 and 12/6 with picture 5.
const OldSizeCase kOldSizes[] = {
    {1, 17, 160, 160},
    {1, 5, 160, 160},
    {3, 17, 120, 60},
    {3, 5, 12, 6},
};

TEST_F(LegacyRecords, TheFirstVersionTakesItsSizesFromCountAndPicture) {
  for (const OldSizeCase& c : kOldSizes) {
    // A version-1 record: an empty name, count, picture id and empty picture name, four floats,
    // the single float 9 in place of the size fields, and kind 0.
    const Bytes body = Le32(1) + StringBytes(L"") + Le32(c.count) + Le32(c.pictureId) + StringBytes(L"") +
                       LeFloat(0) + LeFloat(0) + LeFloat(0) + LeFloat(0) + LeFloat(9) + Le32(0);
    QN_SpriteMediaCtrl sprite;
    EXPECT_EQ(ReadBody(sprite, body), 0u);
    EXPECT_EQ(sprite.description.size, c.size) << c.count << " " << c.pictureId;
    EXPECT_EQ(sprite.description.secondSize, c.secondSize) << c.count << " " << c.pictureId;
    EXPECT_EQ(sprite.description.speedFactor, 1.0f);
  }
}

// Before the stationary flag was stored, kinds 7 and 8 were the stationary
// ones; every other sprite has its turn made from its velocity.
TEST_F(LegacyRecords, OlderRecordsAreStationaryByKindAndOthersTurnWithTheirVelocity) {
  for (int kind : {0, 1, 7, 8, 9}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    QN_SpriteMediaCtrl sprite;
    // Version 10 stores no stationary flag, so the reader has to decide it from the kind.
    ReadBody(sprite, OldSpriteBody(10, kind));
    const QN_SpriteDescription& d = sprite.description;
    const bool stationary = kind == 7 || kind == 8;
    EXPECT_EQ(d.stationary, stationary);
    D3DXMATRIX expected;
    D3DXMatrixIdentity(&expected);
    if (stationary) {
      EXPECT_EQ(d.velocityX, 3.0f);
      EXPECT_EQ(d.velocityY, 4.0f);
    } else {
      // (3, 4) points 306 degrees round; the speed stays 5.
      D3DXMatrixRotationZ(&expected, 306.0f * kPi / 180.0f);
      EXPECT_NEAR(std::hypot(d.velocityX, d.velocityY), 5.0f, 1e-4f);
      EXPECT_EQ(sprite.GetDirectionDegrees(), 306);
    }
    // All 16 elements of the turn are compared: identity for stationary kinds, and a rotation
    // about Z by the velocity's angle for the others.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(d.turn[i], expected[i], 1e-5f) << i;
  }
}

TEST_F(LegacyRecords, CutSpriteRecordsFailAsArchiveErrors) {
  // Both the newest form and the oldest, version 1, must fail at every cut.
  ExpectEveryCutFails([] { return std::make_unique<QN_SpriteMediaCtrl>(); }, FilledSpriteBody());
  ExpectEveryCutFails([] { return std::make_unique<QN_SpriteMediaCtrl>(); }, OldSpriteBody(1, 0));
}

// Counts that claim more than the record holds fail before anything is
// made for them.
TEST_F(LegacyRecords, CountsLargerThanTheRecordFailAtOnce) {
  // A version-8 record runs up to the second picture and blend mode. Relabelled as version 10, the
  // reader then takes its frame-time count and frame-list count from the tail.
  const Bytes head = OldSpriteBody(8, 7);
  // The tails are a huge frame-time count; two valid frame times followed by a huge frame-list
  // count; and a count with its top bit set. Each must throw rather than allocate.
  for (const Bytes& tail : {Le32(0x7FFFFFFF), Le32(2) + Le32(100) + Le32(0x7FFFFFFF), Le32(0x80000000)}) {
    QN_SpriteMediaCtrl sprite;
    // The first four bytes, the version, are replaced with 10.
    const Bytes body = Le32(10) + Bytes(head.begin() + 4, head.end()) + tail;
    EXPECT_THROW(ReadBody(sprite, body), CArchiveException);
  }
  try {
    // The text claims 1000 units but holds only one, so the read must stop with endOfFile.
    ReadOnArchive(Le32(1000) + Le16(L'{'), [](CArchive& archive) { LegacyArchive(archive).ReadGuidText(); });
    ADD_FAILURE() << "a GUID text longer than the data was read";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
}

// --- the stationary record -------------------------------------------------------------

TEST_F(LegacyRecords, StationaryRecordWrapsTheWholeSpriteRecord) {
  QN_Stacionary2DMediaCtrl sprite;
  FillSprite(sprite);
  // The stationary record is its own GUID text and a 32-bit 1, followed by the complete sprite
  // record, including the sprite's GUID text.
  const Bytes expected = GuidBytes(QN_Stacionary2DMediaCtrl::kGuidText) + Le32(1) +
                         GuidBytes(QN_SpriteMediaCtrl::kGuidText) + FilledSpriteBody();
  EXPECT_EQ(Written(sprite), expected);

  // Only the outer GUID text is dropped, so the read starts at the outer 32-bit value, and the
  // cuts below include ones that end inside the inner GUID text.
  const Bytes body(expected.begin() + static_cast<std::ptrdiff_t>(GuidBytes(QN_Stacionary2DMediaCtrl::kGuidText).size()),
                   expected.end());
  QN_Stacionary2DMediaCtrl read;
  EXPECT_EQ(ReadBody(read, body), 0u);
  EXPECT_EQ(Written(read), expected);
  ExpectEveryCutFails([] { return std::make_unique<QN_Stacionary2DMediaCtrl>(); }, body);
}

// --- the 3D-in-2D record -----------------------------------------------------------

void Fill3D(QN_3D_in_2D_MediaCtrl& array) {
  array.name = L"Leaves";
  array.count.StoreQuietly(12);
  array.meshRecord = Link({std::byte{1}}, L"leaf.x");
  array.textureRecord = Link({std::byte{2}, std::byte{3}}, L"leaf.png");
  array.anim.size.StoreQuietly(30);
  array.anim.speed.StoreQuietly(40);
  array.anim.sway.StoreQuietly(5);
  array.anim.changeRate.StoreQuietly(6);
  array.anim.spin.StoreQuietly(70);
  array.anim.directionDeg = 90;
}

Bytes Filled3DBody() {
  // Version 1, the name, the count, the mesh and texture links, then size, speed, sway, change
  // rate, spin and direction as 32-bit values.
  return Le32(1) + StringBytes(L"Leaves") + Le32(12) + LinkBytes({std::byte{1}}, L"leaf.x") +
         LinkBytes({std::byte{2}, std::byte{3}}, L"leaf.png") + Le32(30) + Le32(40) + Le32(5) + Le32(6) + Le32(70) +
         Le32(90);
}

TEST_F(LegacyRecords, ArrayRecordIsWrittenAndReadBack) {
  QN_3D_in_2D_MediaCtrl array;
  Fill3D(array);
  EXPECT_EQ(Written(array), GuidBytes(QN_3D_in_2D_MediaCtrl::kGuidText) + Filled3DBody());

  QN_3D_in_2D_MediaCtrl read;
  EXPECT_EQ(ReadBody(read, Filled3DBody()), 0u);
  EXPECT_EQ(read.count.Value(), 12u);
  EXPECT_EQ(read.meshRecord, array.meshRecord);
  EXPECT_EQ(read.textureRecord, array.textureRecord);
  EXPECT_EQ(read.anim.spin.Value(), 70u);
  EXPECT_EQ(read.anim.directionDeg, 90u);
  // The drift direction is made from the direction read: straight up.
  EXPECT_NEAR(read.anim.along.x, 0.0f, 1e-5f);
  EXPECT_NEAR(read.anim.along.y, -1.0f, 1e-5f);
  EXPECT_EQ(Written(read), GuidBytes(QN_3D_in_2D_MediaCtrl::kGuidText) + Filled3DBody());
}

TEST_F(LegacyRecords, CutArrayRecordsFailAsArchiveErrors) {
  ExpectEveryCutFails([] { return std::make_unique<QN_3D_in_2D_MediaCtrl>(); }, Filled3DBody());
}

// --- making the objects ------------------------------------------------------------

TEST_F(LegacyRecords, EachClassGuidMakesItsObjectAndOthersNone) {
  // Each of the three GUID texts must make an object of exactly its own class, not of a base or
  // derived class.
  const std::pair<std::wstring_view, std::type_index> cases[] = {
      {QN_SpriteMediaCtrl::kGuidText, typeid(QN_SpriteMediaCtrl)},
      {QN_3D_in_2D_MediaCtrl::kGuidText, typeid(QN_3D_in_2D_MediaCtrl)},
      {QN_Stacionary2DMediaCtrl::kGuidText, typeid(QN_Stacionary2DMediaCtrl)},
  };
  for (const auto& [guid, type] : cases) {
    const auto object = CreateLegacyEditorObject(guid);
    ASSERT_TRUE(object);
    EXPECT_EQ(std::type_index(typeid(*object)), type);
  }
  // An empty text, a GUID of no known class and a class name all make nothing.
  for (std::wstring_view other : {L"", L"{5509875d-3719-4dbb-a559-fa6c15b68f53}", L"QN_2D_Sprites_Constructor"})
    EXPECT_FALSE(CreateLegacyEditorObject(other));
}

TEST_F(LegacyRecords, WritingOnALoadingArchiveFails) {
  try {
    // Any write on an archive that is loading must throw with the readOnly cause.
    ReadOnArchive(Le32(0), [](CArchive& archive) { LegacyArchive(archive).WriteIntPair(1, 2); });
    ADD_FAILURE() << "a loading archive was written";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
  }
}

// --- what the legacy sprites become ------------------------------------------------

struct ConversionCase {
  bool stationary;
  int kind;
  int variant;
  std::type_index made;
};

// Each row is (stationary, kind, variant) and the type of the runtime object's owner. The variant
// decides kind 1: variant 0 makes a fish, while stationary variant 1 makes a ghost constructor.
// Kind 8 makes a flower constructor when moving and a flower when stationary.
const ConversionCase kConversions[] = {
    {false, 0, 0, typeid(QN_FlowMediaCtrl)},      {false, 10, 1, typeid(QN_RainMediaCtrl)},
    {false, 1, 0, typeid(QN_FishMediaCtrl)},      {false, 11, 1, typeid(QN_GhostMediaCtrl)},
    {false, 2, 0, typeid(QN_GodRayMediaCtrl)},    {false, 3, 0, typeid(QN_GrassMediaCtrl)},
    {false, 4, 0, typeid(QN_LightingMediaCtrl)},  {false, 6, 0, typeid(QN_FogMediaCtrl)},
    {false, 7, 0, typeid(QN_StatObjMediaCtrl)},   {false, 9, 0, typeid(QN_SparkleMediaCtrl)},
    {false, 12, 0, typeid(QN_BirdMediaCtrl)},     {false, 8, 0, typeid(QN_FlowerConstructor)},
    {true, 7, 0, typeid(QN_StatObjMediaCtrl)},    {true, 8, 0, typeid(QN_FlowerMediaCtrl)},
    {true, 1, 1, typeid(QN_GhostConstructor)},
};

std::unique_ptr<QN_SpriteMediaCtrl> MakeLegacySprite(bool stationary) {
  if (stationary) return std::make_unique<QN_Stacionary2DMediaCtrl>();
  return std::make_unique<QN_SpriteMediaCtrl>();
}

TEST_F(LegacyRecords, EachKindBecomesTheRuntimeObjectOfItsWrapper) {
  for (const ConversionCase& c : kConversions) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.stationary ? " stationary" : ""));
    const auto sprite = MakeLegacySprite(c.stationary);
    sprite->name = L"Old";
    sprite->description.kind = c.kind;
    sprite->description.variant = c.variant;
    sprite->description.count = 4;
    // The runtime object is owned here; the object made from the sprite is reached through
    // Owner(), which also carries the name.
    const std::unique_ptr<QN_ABObj> runtime(sprite->CreateRuntimeObject());
    ASSERT_TRUE(runtime);
    ASSERT_TRUE(runtime->Owner());
    EXPECT_EQ(std::type_index(typeid(*runtime->Owner())), c.made);
    EXPECT_EQ(runtime->Owner()->name, L"Old");
  }
  // Kind 5 has no particle kind at all.
  for (bool stationary : {false, true}) {
    const auto sprite = MakeLegacySprite(stationary);
    sprite->description.kind = 5;
    EXPECT_EQ(sprite->CreateRuntimeObject(), nullptr) << stationary;
  }
}

// The flow's size range takes the record's lower bound only when there is one.
TEST_F(LegacyRecords, AFlowKeepsItsSizeRangeWithoutALowerBound) {
  // With a lower bound of 0 the flow keeps the default range of a new QN_FlowMediaCtrl; 0.25 gives
  // {0.25, 1}.
  const std::pair<float, FloatRange> cases[] = {{0.0f, QN_FlowMediaCtrl().sizeRange}, {0.25f, FloatRange{0.25f, 1.0f}}};
  for (const auto& [minimum, range] : cases) {
    QN_SpriteMediaCtrl sprite;
    sprite.description.kind = 0;
    sprite.description.sizeMinimum = minimum;
    const std::unique_ptr<QN_ABObj> runtime(sprite.CreateRuntimeObject());
    ASSERT_TRUE(runtime);
    const auto& flow = dynamic_cast<const QN_FlowMediaCtrl&>(*runtime->Owner());
    EXPECT_EQ(flow.sizeRange.min, range.min) << minimum;
    EXPECT_EQ(flow.sizeRange.max, range.max) << minimum;
  }
}

TEST_F(LegacyRecords, AStationarySpriteStandsAtItsVelocityTurnedAndFlipped) {
  QN_Stacionary2DMediaCtrl sprite;
  FillSprite(sprite);  // kind 7 at (3, 4), angle -pi/2, mirrored sideways
  const std::unique_ptr<QN_ABObj> runtime(sprite.CreateRuntimeObject());
  ASSERT_TRUE(runtime);
  const auto& placed = dynamic_cast<const QN_StatObjMediaCtrl&>(*runtime->Owner());
  EXPECT_EQ(placed.placement.x.Value(), 3);
  EXPECT_EQ(placed.placement.y.Value(), 4);
  // The angle of -pi/2 becomes a rotation of 90, the flip of -1 becomes mirrored and the flip of 1
  // becomes not mirrored.
  EXPECT_EQ(placed.rotation.Value(), 90u);
  EXPECT_NE(placed.flipHorizontal.Value(), 0);
  EXPECT_EQ(placed.flipVertical.Value(), 0);
  QN_ABObj* target = runtime.get();
  // For this object the edit target is the runtime object it is given.
  EXPECT_EQ(sprite.GetEditTarget(target), target);
}

// Values an older editor's record may hold beyond what the current readers
// keep: the conversion holds them to the readers' ranges, so the converted
// object saves and opens again as the same object.
TEST_F(LegacyRecords, AConvertedSpriteKeepsToTheRangesItIsReadInto) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  for (const int kind : {0, 7}) {
    SCOPED_TRACE(kind);
    const auto sprite = MakeLegacySprite(kind == 7);
    QN_SpriteDescription& d = sprite->description;
    d.kind = kind;
    d.variant = 1;
    d.count = 5000;
    d.size = 50000;
    d.speedFactor = nan;
    d.velocityX = 1e6f;
    d.velocityY = -1e6f;
    d.sizeMinimum = 3e38f;
    d.pulseRate = nan;
    d.phaseMinimum = 300;
    d.phaseMaximum = 65535;
    d.stripFrames = 1 << 20;
    d.stripRate = -5;
    d.reservedRate = nan;
    d.blendMode = 7;
    d.regionLeft = nan;
    d.regionRight = 1e30f;
    const std::unique_ptr<QN_ABObj> runtime(sprite->CreateRuntimeObject());
    ASSERT_TRUE(runtime && runtime->Owner());
    const auto& made = dynamic_cast<const QN_BaseSpriteProp&>(*runtime->Owner());
    // Each expectation answers one input above: count 5000 and size 50000 clamp to the tops of
    // their ranges, and phase bounds of 300 and 65535 both come out as 1.
    EXPECT_EQ(made.count.Value(), QN_BaseSpriteProp::kCountRange.high);
    EXPECT_EQ(made.size.Value(), QN_BaseSpriteProp::kSizeRange.high);
    EXPECT_EQ(made.speed.Value(), 50u) << "a speed factor that is no number takes its default, 1";
    EXPECT_EQ(made.pulseRate, 0.0f);
    EXPECT_EQ(made.phaseMin, 1.0f);
    EXPECT_EQ(made.phaseMax, 1.0f);
    EXPECT_EQ(made.stripFrames, QN_BaseSpriteProp::kStripFramesRange.high);
    EXPECT_EQ(made.stripRate, 0.0f);
    EXPECT_EQ(made.reservedRate, 0.0f);
    EXPECT_EQ(made.blendMode.Value(), QN_BaseSpriteProp::kBlendNormal);
    EXPECT_EQ(made.regionLeft, 0.0f);
    EXPECT_TRUE(QN_ViewObjCtrl::kRegionEdgeRange.Contains(made.regionRight)) << made.regionRight;
    if (kind == 0) {
      const auto& flow = dynamic_cast<const QN_FlowConstructor&>(made);
      // A lower size bound of 3e38 clamps to the top of the size-factor range, and the huge
      // velocities give the top flow speed.
      EXPECT_EQ(flow.sizeRange.min, QN_BaseSpriteProp::kSizeFactorRange.high);
      EXPECT_EQ(flow.flowSpeed, kPictureSpeedRange.high);
    }
    // The clamped object is saved, opened and saved again; the two saves must match byte for byte.
    const Bytes saved = WriteRecord(made);
    const auto reopened = ReadWholeObject(saved);
    ASSERT_TRUE(reopened);
    const Bytes again = WriteRecord(*reopened);
    std::size_t at = 0;
    while (at < again.size() && at < saved.size() && again[at] == saved[at]) ++at;
    EXPECT_TRUE(again == saved) << "the converted object reads back as it was saved; first difference at " << at
                                << " of " << saved.size();
  }
}

}  // namespace
