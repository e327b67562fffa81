// The records of the flowing and placed particle kinds: the exact bytes of
// each kind (own fields, nested edge and base records), reading them back
// through the scene registry into the same class, writing the same bytes
// again, the older versions of the flow and placed-picture records, and
// damaged nested records that fail the read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ObjectRecords.h"
#include "SpriteTestSupport.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "objects/QN_DischargeConstructor.h"
#include "objects/QN_FlowConstructor.h"
#include "objects/QN_FlowerConstructor.h"
#include "objects/QN_GrassConstructor.h"
#include "objects/QN_RainConstructor.h"

namespace {

// Builds the expected record bytes by hand from a header, little-endian words and floats, and
// compares them with what WriteRecord writes and ReadWholeObject accepts. The field structs feed
// both the byte builders and the setters on live objects, so the two sides can only agree if they
// take the fields in the same order. Each KindCase pairs a factory, its bytes and a field check;
// the main test writes the made object, reads those bytes through the registry, checks the class
// and fields, then writes again and requires identical bytes. Older versions must come back out as
// the current version, and damaged or truncated records must throw QN_StreamError.
struct EdgeFields {
  unsigned long mode = 0;
  unsigned int fadeOut = 0, fadeIn = 0, delayMin = 0, delayMax = 0;
};

// An edge is a nested record with its own header (version 1) and five 32-bit words: mode, fade
// out, fade in, minimum delay, maximum delay. DamagedNestedRecordsFailTheRead cuts this header off
// by its length to splice in a wrong one.
Bytes EdgeBytes(const EdgeFields& e) {
  return RecordHeaderBytes(L"QN_BoundControl", 1) + Le32(e.mode) + Le32(e.fadeOut) + Le32(e.fadeIn) +
         Le32(e.delayMin) + Le32(e.delayMax);
}

// Mirrors EdgeBytes field by field on a live edge, so the object side and the byte side hold the
// same values.
void SetEdge(QN_BoundControl& edge, const EdgeFields& e) {
  edge.mode.SetValue(static_cast<int>(e.mode), nullptr);
  edge.fadeOutMs.SetValue(e.fadeOut, nullptr);
  edge.fadeInMs.SetValue(e.fadeIn, nullptr);
  edge.delayMinMs.SetValue(e.delayMin, nullptr);
  edge.delayMaxMs.SetValue(e.delayMax, nullptr);
}

struct FlowFields {
  unsigned int direction = 0, spread = 0, changeRate = 0;
  float flowSpeed = 0;
  unsigned long rotationMode = 0;
  EdgeFields edges[4];
};

// Flow version 4: header, direction, spread, change rate, speed as a float, rotation mode, then
// the four edge records in array order, then the sprite base record last. Every edge is written,
// so an all-zero edge still costs a full record.
Bytes FlowBytes(const FlowFields& f, const SpriteFields& sprite) {
  Bytes bytes = RecordHeaderBytes(L"QN_FlowConstructor", 4) + Le32(f.direction) + Le32(f.spread) +
                Le32(f.changeRate) + LeFloat(f.flowSpeed) + Le32(f.rotationMode);
  for (const EdgeFields& edge : f.edges) bytes = bytes + EdgeBytes(edge);
  return bytes + SpriteRecordBytes(sprite);
}

struct Placement {
  int left = 0, right = 0, top = 0, bottom = 0, x = 0, y = 0;
  unsigned int rotation = 0;
};

// Placed picture version 2: the six placement values go out as their 32-bit two's-complement
// patterns, so right = -20 is stored as 0xFFFFFFEC; rotation and the sprite base record follow.
Bytes StatObjBytes(const Placement& p, const SpriteFields& sprite) {
  Bytes bytes = RecordHeaderBytes(L"QN_StatObjConstructor", 2);
  for (int value : {p.left, p.right, p.top, p.bottom, p.x, p.y}) bytes = bytes + Le32(static_cast<std::uint32_t>(value));
  return bytes + Le32(p.rotation) + SpriteRecordBytes(sprite);
}

// Takes the fields in the order StatObjBytes writes them: left, right, top, bottom, x, y, then
// rotation.
void SetPlacement(QN_StatObjConstructor& object, const Placement& p) {
  object.placement.left.StoreQuietly(p.left);
  object.placement.right.StoreQuietly(p.right);
  object.placement.top.StoreQuietly(p.top);
  object.placement.bottom.StoreQuietly(p.bottom);
  object.placement.x.StoreQuietly(p.x);
  object.placement.y.StoreQuietly(p.y);
  object.rotation.SetValue(p.rotation, nullptr);
}

// Direction 90, spread 7, change rate 2, speed 120.5, rotation mode 2; edge 1 is left all zero so
// that a default edge sits between edges with values.
const FlowFields kChangedFlow{90, 7, 2, 120.5f, 2, {{1, 10, 20, 30, 40}, {}, {2, 100, 200, 1000, 2000}, {0, 5, 6, 7, 8}}};
// Left 10, right -20, top 30, bottom 40, x 15, y 35, rotation 45; the negative right checks that
// signed values come back signed.
const Placement kPlaced{10, -20, 30, 40, 15, 35, 45};

// Default sprite fields except the count, for cases where only the count has to differ.
SpriteFields CountOf(unsigned int count) {
  SpriteFields fields;
  fields.count = count;
  return fields;
}

// A kind with settings of its own, the bytes it is stored as, and what the
// object read back must hold.
struct KindCase {
  const char* name;
  std::function<std::unique_ptr<QN_BaseSpriteProp>()> make;
  Bytes bytes;
  std::function<void(const QN_ABObj_Constructor&)> check;
};

// The rain record wraps a whole flow record with direction 270, speed 2000, rotation mode 1 and a
// minimum size of 0.5, while its factory makes a default QN_RainConstructor; the first write can
// match only if the rain starts with those settings.
std::vector<KindCase> KindCases() {
  SpriteFields rainSprite;
  rainSprite.sizeMin = 0.5f;
  FlowFields rainFlow;
  rainFlow.direction = 270;
  rainFlow.flowSpeed = 2000;
  rainFlow.rotationMode = 1;
  return {
      {"flow",
       [] {
         auto flow = std::make_unique<QN_FlowConstructor>();
         flow->direction.SetValue(kChangedFlow.direction, nullptr);
         flow->spread.SetValue(kChangedFlow.spread, nullptr);
         flow->changeRate.SetValue(kChangedFlow.changeRate, nullptr);
         flow->flowSpeed = kChangedFlow.flowSpeed;
         flow->rotationMode.SetValue(2, nullptr);
         // The edges are set from the same structs FlowBytes writes, so each edge lands at the
         // index it is written at.
         for (std::size_t i = 0; i < 4; ++i) SetEdge(flow->edges[i], kChangedFlow.edges[i]);
         flow->count.SetValue(9, nullptr);
         return flow;
       },
       FlowBytes(kChangedFlow, CountOf(9)),
       [](const QN_ABObj_Constructor& object) {
         const auto& flow = dynamic_cast<const QN_FlowConstructor&>(object);
         EXPECT_EQ(flow.direction.Value(), 90u);
         // The stored spread 7 must read back as 21.0 scaled, and change rate 2 as 0.5.
         EXPECT_FLOAT_EQ(flow.spread.Scaled(), 21.0f) << "the scaled spread follows the stored value";
         EXPECT_FLOAT_EQ(flow.changeRate.Scaled(), 0.5f);
         EXPECT_EQ(flow.rotationMode.Value(), 2);
         EXPECT_EQ(flow.edges[2].mode.Value(), 2);
         EXPECT_EQ(flow.edges[2].delayMaxMs.Value(), 2000u);
         EXPECT_EQ(flow.edges[3].fadeInMs.Value(), 6u);
         // Reading sets each edge's edgeIndex to its slot, 0 to 3.
         for (int i = 0; i < 4; ++i) EXPECT_EQ(flow.edges[static_cast<std::size_t>(i)].edgeIndex, i);
         // The main direction is derived on read from direction and speed: 90 degrees at 120.5
         // gives y of -120.5, since up is negative y.
         EXPECT_NEAR(flow.mainDirection.y, -120.5f, 1e-3f) << "direction 90 flows up";
       }},
      {"rain", [] { return std::make_unique<QN_RainConstructor>(); },
       RecordHeaderBytes(L"QN_RainConstructor", 1) + FlowBytes(rainFlow, rainSprite),
       [](const QN_ABObj_Constructor& object) {
         const auto& rain = dynamic_cast<const QN_RainConstructor&>(object);
         EXPECT_EQ(rain.direction.Value(), 270u);
         EXPECT_FLOAT_EQ(rain.flowSpeed, 2000.0f);
       }},
      {"grass",
       [] {
         auto grass = std::make_unique<QN_GrassConstructor>();
         grass->sway = 7.5f;
         return grass;
       },
       RecordHeaderBytes(L"QN_GrassConstructor", 1) + LeFloat(7.5f) + SpriteRecordBytes({}),
       [](const QN_ABObj_Constructor& object) {
         EXPECT_FLOAT_EQ(dynamic_cast<const QN_GrassConstructor&>(object).sway, 7.5f);
       }},
      {"placed picture",
       [] {
         auto placed = std::make_unique<QN_StatObjConstructor>();
         SetPlacement(*placed, kPlaced);
         return placed;
       },
       StatObjBytes(kPlaced, {}),
       [](const QN_ABObj_Constructor& object) {
         const auto& placed = dynamic_cast<const QN_StatObjConstructor&>(object);
         EXPECT_EQ(placed.placement.right.Value(), -20);
         EXPECT_EQ(placed.placement.y.Value(), 35);
         EXPECT_EQ(placed.rotation.Value(), 45u);
       }},
      {"flower",
       [] {
         auto flower = std::make_unique<QN_FlowerConstructor>();
         flower->sway = 2.5f;
         SetPlacement(*flower, kPlaced);
         return flower;
       },
       RecordHeaderBytes(L"QN_FlowerConstructor", 1) + LeFloat(2.5f) + StatObjBytes(kPlaced, {}),
       [](const QN_ABObj_Constructor& object) {
         const auto& flower = dynamic_cast<const QN_FlowerConstructor&>(object);
         EXPECT_FLOAT_EQ(flower.sway, 2.5f);
         EXPECT_EQ(flower.placement.x.Value(), 15);
       }},
      {"discharge", [] { return std::make_unique<QN_DischargeConstructor>(); },
       RecordHeaderBytes(L"QN_DischargeConstructor", 1) + StatObjBytes({}, {}),
       [](const QN_ABObj_Constructor&) {}},
  };
}

TEST(ParticleKindRecord, EachKindIsStoredReadBackIntoItsClassAndWrittenAgainByteForByte) {
  for (const KindCase& c : KindCases()) {
    SCOPED_TRACE(c.name);
    const auto made = c.make();
    // The write is asserted first; if the made object does not give these bytes, reading them back
    // would prove nothing about this object.
    ASSERT_EQ(WriteRecord(*made), c.bytes);
    const auto read = ReadWholeObject(c.bytes);
    ASSERT_NE(read, nullptr);
    // Compares dynamic types, so a reader that builds a base or sibling class fails here even if
    // the fields happen to match.
    EXPECT_EQ(typeid(*read), typeid(*made));
    c.check(*read);
    // Writing what was read must give the same bytes, so no field is lost or changed on the way
    // through.
    EXPECT_EQ(WriteRecord(*read), c.bytes);
  }
}

TEST(ParticleKindRecord, TheFlowsDefaultsAreStoredAsTheDefaults) {
  // A default flow writes zeros for its own fields and four all-zero edges; a default flower
  // writes sway 1.5 and default grass writes sway 3.
  EXPECT_EQ(WriteRecord(QN_FlowConstructor{}), FlowBytes({}, {}));
  EXPECT_EQ(WriteRecord(QN_FlowerConstructor{}), RecordHeaderBytes(L"QN_FlowerConstructor", 1) + LeFloat(1.5f) +
                                                 StatObjBytes({}, {}));
  EXPECT_EQ(WriteRecord(QN_GrassConstructor{}), RecordHeaderBytes(L"QN_GrassConstructor", 1) + LeFloat(3) +
                                                SpriteRecordBytes({}));
}

// Older flow records: no rotation mode (1), a turn-with-flow flag in its
// place (2), no edge records (1 to 3). They are written again as version 4.
struct OlderFlow {
  int version;
  // The bytes stored where version 4 keeps the rotation mode; empty for version 1.
  Bytes rotationWord;
  int rotationMode;
};

TEST(ParticleKindRecord, OlderFlowRecordsAreReadIntoTheCurrentOne) {
  // Version 1 has no word and reads as mode 0; in version 2 the word is a flag, so 1 and 7 both
  // give mode 1 and 0 gives 0; version 3 keeps 3 as it is.
  const OlderFlow cases[] = {{1, {}, 0}, {2, Le32(1), 1}, {2, Le32(0), 0}, {2, Le32(7), 1}, {3, Le32(3), 3}};
  for (const OlderFlow& c : cases) {
    SCOPED_TRACE(c.version);
    // None of these versions carries edge records, so the sprite base record follows the rotation
    // word straight away.
    const Bytes stored = RecordHeaderBytes(L"QN_FlowConstructor", c.version) + Le32(180) + Le32(4) + Le32(8) +
                         LeFloat(50) + c.rotationWord + SpriteRecordBytes(CountOf(5));
    const auto read = ReadWholeObject(stored);
    ASSERT_NE(read, nullptr);
    const auto& flow = dynamic_cast<const QN_FlowConstructor&>(*read);
    EXPECT_EQ(flow.rotationMode.Value(), c.rotationMode);
    EXPECT_EQ(flow.count.Value(), 5u);
    FlowFields current;
    current.direction = 180;
    current.spread = 4;
    current.changeRate = 8;
    current.flowSpeed = 50;
    current.rotationMode = static_cast<unsigned long>(c.rotationMode);
    // The rewrite is version 4 with four default edges, as FlowBytes with default edge fields
    // produces.
    EXPECT_EQ(WriteRecord(flow), FlowBytes(current, CountOf(5)));
  }
}

TEST(ParticleKindRecord, APlacedPictureOfVersionOneTakesItsFlipsIntoTheSpriteSettings) {
  Bytes stored = RecordHeaderBytes(L"QN_StatObjConstructor", 1);
  for (int value : {1, 2, 3, 4, 5, 6}) stored = stored + Le32(static_cast<std::uint32_t>(value));
  // Rotation 30 is followed by the words 1 and 0, which must come out as flipVertical 1 and
  // flipHorizontal 0.
  stored = stored + Le32(30) + Le32(1) + Le32(0) + SpriteRecordBytes({}, 4);
  const auto read = ReadWholeObject(stored);
  ASSERT_NE(read, nullptr);
  const auto& placed = dynamic_cast<const QN_StatObjConstructor&>(*read);
  EXPECT_EQ(placed.flipVertical.Value(), 1);
  EXPECT_EQ(placed.flipHorizontal.Value(), 0);
  SpriteFields current;
  current.flipVertical = 1;
  // Written again as version 2: rotation 30 stays in the placement and the vertical flip moves
  // into the sprite fields.
  EXPECT_EQ(WriteRecord(placed), StatObjBytes({1, 2, 3, 4, 5, 6, 30}, current));
}

TEST(ParticleKindRecord, DamagedNestedRecordsFailTheRead) {
  // The flow's five own fields, all zero, for splicing between a header and nested records.
  const Bytes flowTail = Le32(0) + Le32(0) + Le32(0) + LeFloat(0) + Le32(0);
  const Bytes edge = EdgeBytes({});
  const Bytes sprite = SpriteRecordBytes({});
  const Bytes damaged[] = {
      // An edge record of another class, and of an unknown version.
      RecordHeaderBytes(L"QN_FlowConstructor", 4) + flowTail + RecordHeaderBytes(L"QN_BoundControm", 1) +
          Bytes(edge.begin() + static_cast<std::ptrdiff_t>(RecordHeaderBytes(L"QN_BoundControl", 1).size()),
                edge.end()) +
          edge + edge + edge + sprite,
      RecordHeaderBytes(L"QN_FlowConstructor", 4) + flowTail + RecordHeaderBytes(L"QN_BoundControl", 2) +
          Bytes(edge.begin() + static_cast<std::ptrdiff_t>(RecordHeaderBytes(L"QN_BoundControl", 1).size()),
                edge.end()) +
          edge + edge + edge + sprite,
      // A flow of a version this program does not know.
      RecordHeaderBytes(L"QN_FlowConstructor", 5) + flowTail + edge + edge + edge + edge + sprite,
      // Rain and a flower around the wrong base.
      RecordHeaderBytes(L"QN_RainConstructor", 1) + StatObjBytes({}, {}),
      RecordHeaderBytes(L"QN_FlowerConstructor", 1) + LeFloat(1) + FlowBytes({}, {}),
      RecordHeaderBytes(L"QN_StatObjConstructor", 3) + StatObjBytes({}, {}),
  };
  // Each damaged record must throw QN_StreamError; returning null or a partly read object fails
  // the test.
  for (const Bytes& bytes : damaged) EXPECT_THROW(ReadWholeObject(bytes), QN_StreamError);
}

TEST(ParticleKindRecord, EveryTruncationOfAFlowFailsTheRead) {
  const Bytes whole = FlowBytes(kChangedFlow, CountOf(9));
  // Cuts are made every third byte from 0 up to one byte short of the whole, so the empty record
  // and cuts inside the header, the edges and the sprite record are all covered.
  for (std::size_t size = 0; size < whole.size(); size += 3)
    EXPECT_THROW(ReadWholeObject(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size))),
                 QN_StreamError)
        << size;
}

}  // namespace
