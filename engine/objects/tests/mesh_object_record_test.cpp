// The records of the 3D objects (butterflies, clock) and of the 3D-in-2D
// arrays: the exact bytes of each class's record with its nested base
// records, reading them back through the scene registry into their classes,
// and writing the same bytes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "ObjectRecords.h"
#include "SpriteTestSupport.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "objects/QN_3D_in_2D_array.h"
#include "objects/QN_ButterflyConstructor.h"
#include "objects/QN_ClockConstructor.h"

namespace {

constexpr std::uint32_t kPictureWidth = 800;
constexpr std::uint32_t kPictureHeight = 600;
const std::wstring kLibrary = L"Lorvask.dll";

// A resource key is written as its name string followed by its stamp as a 64-bit little-endian
// value; the cast keeps a negative stamp's two's-complement bits.
Bytes KeyBytes(const std::wstring& name, std::int64_t stamp) {
  return StringBytes(name) + Le64(static_cast<std::uint64_t>(stamp));
}

// Fields of the shared QN_3D_Obj_Ctrl record that every 3D object class nests after its own
// fields; the defaults are count 1, size 50, empty keys with stamp 0 and a default region.
struct ObjFields {
  unsigned int count = 1;
  unsigned int size = 50;
  std::wstring texture;
  std::int64_t textureStamp = 0;
  std::wstring mesh;
  std::int64_t meshStamp = 0;
  RegionFields region;
};

// Order matters for byte equality: header at version 1, count, size, texture key, mesh key, then
// the nested region record.
Bytes ObjCtrlBytes(const ObjFields& f) {
  return RecordHeaderBytes(L"QN_3D_Obj_Ctrl", 1) + Le32(f.count) + Le32(f.size) + KeyBytes(f.texture, f.textureStamp) +
         KeyBytes(f.mesh, f.meshStamp) + RegionRecordBytes(f.region);
}

// The whole picture as the region, in pixels of the test picture.
RegionFields WholePicture(bool movementBounds, const std::wstring& name) {
  // Only the right and bottom edges, the bounds flag and the name are set; every other region
  // field keeps its RegionFields default.
  RegionFields region;
  region.right = static_cast<int>(kPictureWidth);
  region.bottom = static_cast<int>(kPictureHeight);
  region.movementBounds = movementBounds;
  region.name = name;
  return region;
}

struct ButterflyFields {
  unsigned int setting1 = 50;
  unsigned int setting2 = 50;
  float wingScale = 1.0f;
  // The butterfly's base differs from the ObjFields defaults: size 100, no texture key, a mesh key
  // with stamp 69, and movement bounds on.
  ObjFields base{1, 100, L"", 0, kLibrary, 69, WholePicture(true, L"")};
};

Bytes ButterflyBytes(const ButterflyFields& f, int version = 2) {
  // The two fixed keys with stamps 6 and 68 are the ones read back as bodyTextureLink and
  // bodyMeshLink.
  Bytes bytes = RecordHeaderBytes(L"QN_ButterflyConstructor", version) + KeyBytes(kLibrary, 6) +
                KeyBytes(kLibrary, 68) + Le32(f.setting1) + Le32(f.setting2);
  // The wing scale float exists only from version 2, so a version 1 record is four bytes shorter
  // and goes straight from the settings to the base record.
  if (version >= 2) bytes = bytes + LeFloat(f.wingScale);
  return bytes + ObjCtrlBytes(f.base);
}

struct ClockFields {
  // Stored in the order left, right, top, bottom, x, y; the default is a 400-pixel square centred
  // at (400, 300), the middle of the 800x600 picture.
  int rect[6] = {200, 600, 100, 500, 400, 300};
  std::wstring hands = kLibrary;
  std::int64_t handsStamp = 72;
  ObjFields base{1, 400, kLibrary, 71, kLibrary, 70, WholePicture(false, L"")};
};

Bytes ClockBytes(const ClockFields& f) {
  Bytes bytes = RecordHeaderBytes(L"QN_ClockConstructor", 1);
  // Each value goes in as its 32-bit pattern, so a negative edge such as -50 is written in two's
  // complement.
  for (int value : f.rect) bytes = bytes + Le32(static_cast<std::uint32_t>(value));
  return bytes + KeyBytes(f.hands, f.handsStamp) + ObjCtrlBytes(f.base);
}

struct ArrayFields {
  std::wstring name = L"Leaves";
  unsigned int count = 12;
  // The mesh and picture bytes are arbitrary text; the record only carries them inside frame
  // records and nothing here parses them.
  Bytes mesh = Text("xof 0303txt 0032");
  Bytes picture = Text("PNG bytes");
  unsigned int size = 40, speed = 30, sway = 60, changeRate = 5, spin = 80, direction = 270;
};

Bytes ArrayBytes(const ArrayFields& f) {
  // After the two frame records come the six animation values in the order size, speed, sway,
  // change rate, spin, direction, then the base QN_ABObj_Constructor record, which repeats the
  // name.
  return RecordHeaderBytes(L"QN_3D_in_2D_array_Constructor", 1) + StringBytes(f.name) + Le32(f.count) +
         FrameRecordBytes(0, L"", f.mesh, L"leaf.x") + FrameRecordBytes(0, L"", f.picture, L"leaf.png") +
         Le32(f.size) + Le32(f.speed) + Le32(f.sway) + Le32(f.changeRate) + Le32(f.spin) + Le32(f.direction) +
         RecordHeaderBytes(L"QN_ABObj_Constructor", 1) + StringBytes(f.name);
}

// Builds the same object through the setters, so writing it must give ArrayBytes(f) for the same
// fields.
std::unique_ptr<QN_ABObj_Constructor> MakeArray(const ArrayFields& f) {
  auto array = std::make_unique<QN_3D_in_2D_array_Constructor>();
  array->name = f.name;
  array->SetCount(f.count);
  array->meshRecord.blob = QN_FileLink(L"leaf.x", f.mesh);
  array->textureRecord.blob = QN_FileLink(L"leaf.png", f.picture);
  array->SetSize(f.size);
  array->SetSpeed(f.speed);
  array->SetSway(f.sway);
  array->SetChangeRate(f.changeRate);
  array->SetSpin(f.spin);
  array->SetDirection(f.direction);
  return array;
}

class MeshObjectRecord : public ::testing::Test {
 protected:
  // Regions and the clock's default square are measured against this picture size; TearDown sets
  // it back to 0x0 so no other test inherits it.
  void SetUp() override { SetPictureSize(kPictureWidth, kPictureHeight); }
  void TearDown() override { SetPictureSize(0, 0); }
};

// Both functions are called afresh at each use, so every test gets its own object and byte string.
struct RecordCase {
  const char* what;
  std::function<std::unique_ptr<QN_ABObj_Constructor>()> make;
  std::function<Bytes()> expected;
};

std::vector<RecordCase> RecordCases() {
  return {
      {"butterflies as made", [] { return std::make_unique<QN_ButterflyConstructor>(); },
       [] { return ButterflyBytes({}); }},
      {"butterflies with every setting",
       [] {
         auto b = std::make_unique<QN_ButterflyConstructor>();
         // The object's name is written into its region record, which is why the expected bytes
         // set region.name instead.
         b->name = L"Monarchs";
         b->setting1.SetValue(7, nullptr);
         b->setting2.SetValue(93, nullptr);
         b->wingScale = 1.25f;
         b->count.SetValue(6, nullptr);
         b->size.SetValue(80, nullptr);
         b->textureLink.AssignKey(ResourceKey{kLibrary, 80});
         return b;
       },
       [] {
         ButterflyFields f;
         f.setting1 = 7;
         f.setting2 = 93;
         f.wingScale = 1.25f;
         f.base.count = 6;
         f.base.size = 80;
         f.base.texture = kLibrary;
         f.base.textureStamp = 80;
         f.base.region.name = L"Monarchs";
         return ButterflyBytes(f);
       }},
      {"clock as made, centred in the picture", [] { return std::make_unique<QN_ClockConstructor>(); },
       [] { return ClockBytes({}); }},
      {"clock of size 300 moved to (100, 120)",
       [] {
         auto c = std::make_unique<QN_ClockConstructor>();
         c->name = L"Clock";
         c->rect.x.StoreQuietly(100);
         c->rect.y.StoreQuietly(120);
         c->size.SetValue(300, nullptr);
         // Squares the rect around the stored centre with half the size: 100 ± 150 gives left -50
         // and right 250, 120 ± 150 gives top -30 and bottom 270.
         c->SquareAroundCentre();
         c->handsTextureLink.AssignKey(ResourceKey{L"hands.png", 9});
         return c;
       },
       [] {
         ClockFields f{{-50, 250, -30, 270, 100, 120}, L"hands.png", 9};
         f.base.size = 300;
         f.base.region.name = L"Clock";
         return ClockBytes(f);
       }},
      {"falling leaves", [] { return MakeArray({}); }, [] { return ArrayBytes({}); }},
  };
}

TEST_F(MeshObjectRecord, EachClassStoresItsFieldsThenItsBaseRecords) {
  for (const RecordCase& c : RecordCases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WriteRecord(*c.make()), c.expected());
  }
}

TEST_F(MeshObjectRecord, ReadsBackIntoItsClassAndWritesTheSameBytes) {
  for (const RecordCase& c : RecordCases()) {
    SCOPED_TRACE(c.what);
    const Bytes bytes = c.expected();
    // The registry picks the class from the record header's class name and reads the nested base
    // records into the same object.
    const auto read = ReadWholeObject(bytes);
    ASSERT_NE(read, nullptr);
    const auto made = c.make();
    // A plain base-class object would also write some bytes, so the dynamic type is compared with
    // what the builder makes.
    EXPECT_EQ(typeid(*read), typeid(*made));
    EXPECT_EQ(WriteRecord(*read), bytes);
  }
}

TEST_F(MeshObjectRecord, ButterflyFieldsReadBackWithTheirValues) {
  ButterflyFields f;
  f.setting1 = 11;
  f.setting2 = 22;
  f.wingScale = 0.5f;
  f.base.count = 9;
  f.base.size = 120;
  // The first region fraction reads back as regionLeft.
  f.base.region.fractions[0] = 0.25f;
  f.base.region.speed = 70;
  const auto read = ReadWholeObjectAs<QN_ButterflyConstructor>(ButterflyBytes(f));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->bodyTextureLink.Key(), (ResourceKey{kLibrary, 6}));
  EXPECT_EQ(read->bodyMeshLink.Key(), (ResourceKey{kLibrary, 68}));
  EXPECT_EQ(read->meshLink.Key(), (ResourceKey{kLibrary, 69}));
  EXPECT_EQ(read->setting1.Value(), 11u);
  // The scaled value is derived from the stored setting when read, not stored itself.
  EXPECT_FLOAT_EQ(read->setting2.Scaled(), 22.0f) << "the setting's scaled value follows it";
  EXPECT_FLOAT_EQ(read->wingScale, 0.5f);
  EXPECT_EQ(read->count.Value(), 9u);
  EXPECT_EQ(read->size.Value(), 120u);
  EXPECT_FLOAT_EQ(read->regionLeft, 0.25f);
  EXPECT_EQ(read->speed.Value(), 70u);
  EXPECT_TRUE(read->movementBounds);
}

TEST_F(MeshObjectRecord, ButterflyOfVersionOneReadsWithWingScaleOne) {
  ButterflyFields f;
  f.setting1 = 3;
  const Bytes v1 = ButterflyBytes(f, 1);
  const auto read = ReadWholeObjectAs<QN_ButterflyConstructor>(v1);
  ASSERT_NE(read, nullptr);
  EXPECT_FLOAT_EQ(read->wingScale, 1.0f);
  EXPECT_EQ(read->setting1.Value(), 3u);
  // Reading an old record fills the wing scale with 1.0, and writing always emits version 2, so
  // the bytes now include that float.
  EXPECT_EQ(WriteRecord(*read), ButterflyBytes(f, 2)) << "written again in the current version";
}

TEST_F(MeshObjectRecord, ClockReadsItsSquareAndHandsPicture) {
  ClockFields f{{10, 60, 20, 70, 35, 45}, L"hands.png", 4};
  f.base.size = 50;
  const auto read = ReadWholeObjectAs<QN_ClockConstructor>(ClockBytes(f));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->rect.left.Value(), 10);
  EXPECT_EQ(read->rect.right.Value(), 60);
  EXPECT_EQ(read->rect.top.Value(), 20);
  EXPECT_EQ(read->rect.bottom.Value(), 70);
  EXPECT_EQ(read->rect.x.Value(), 35);
  EXPECT_EQ(read->rect.y.Value(), 45);
  EXPECT_EQ(read->handsTextureLink.Key(), (ResourceKey{L"hands.png", 4}));
  EXPECT_EQ(read->textureLink.Key(), (ResourceKey{kLibrary, 71}));
  EXPECT_EQ(read->size.Value(), 50u);
}

TEST_F(MeshObjectRecord, ArrayReadsItsDataAndDerivesItsDirection) {
  ArrayFields f;
  // 90 degrees is chosen so the derived unit vectors land on axes; they come from trigonometry,
  // hence the 1e-6 tolerance instead of exact equality.
  f.direction = 90;
  const auto read = ReadWholeObjectAs<QN_3D_in_2D_array_Constructor>(ArrayBytes(f));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->name, L"Leaves");
  EXPECT_EQ(read->count.Value(), 12u);
  EXPECT_EQ(read->meshRecord.blob.Name(), L"leaf.x");
  EXPECT_EQ(Bytes(read->meshRecord.blob.Bytes().begin(), read->meshRecord.blob.Bytes().end()), f.mesh);
  EXPECT_EQ(read->textureRecord.blob.Name(), L"leaf.png");
  EXPECT_EQ(read->anim.size.Value(), 40u);
  EXPECT_EQ(read->anim.speed.Value(), 30u);
  EXPECT_EQ(read->anim.sway.Value(), 60u);
  EXPECT_EQ(read->anim.changeRate.Value(), 5u);
  EXPECT_EQ(read->anim.spin.Value(), 80u);
  EXPECT_EQ(read->anim.directionDeg, 90u);
  EXPECT_NEAR(read->anim.along.x, 0.0f, 1e-6f);
  EXPECT_NEAR(read->anim.along.y, -1.0f, 1e-6f) << "90 degrees runs up the picture";
  EXPECT_NEAR(read->anim.across.x, -1.0f, 1e-6f);
  EXPECT_NEAR(read->anim.across.y, 0.0f, 1e-6f);
}


// Every class checks its record version as the others do: a version this
// program does not know has fields it cannot skip, and version 0 was never
// written.
TEST_F(MeshObjectRecord, RecordOfAnUnknownVersionFailsTheRead) {
  // Each case carries its header's length so the version field, the header's last four bytes, can
  // be found.
  const struct {
    const char* what;
    Bytes bytes;
    std::size_t headerSize;
  } cases[] = {
      {"butterfly", ButterflyBytes({}), RecordHeaderBytes(L"QN_ButterflyConstructor", 2).size()},
      {"clock", ClockBytes({}), RecordHeaderBytes(L"QN_ClockConstructor", 1).size()},
      {"falling leaves", ArrayBytes({}), RecordHeaderBytes(L"QN_3D_in_2D_array_Constructor", 1).size()},
  };
  for (const auto& c : cases) {
    // Zero, versions past the current one and a value with the top bit set must all be refused.
    for (const std::uint32_t version : {0u, 3u, 99u, 0x80000000u}) {
      SCOPED_TRACE(testing::Message() << c.what << " version " << version);
      Bytes bytes = c.bytes;
      const Bytes field = Le32(version);
      // Only the version field is overwritten in place; the class name and every later field stay
      // valid, so the failure can come only from the version.
      std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.headerSize - 4));
      // Receives a count from ReadObject that the test does not check, since the read must throw.
      std::uint64_t left = 0;
      EXPECT_THROW(ReadObject(bytes, left), QN_StreamError);
    }
  }
}

}  // namespace
