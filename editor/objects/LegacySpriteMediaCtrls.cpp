/*
 * Reads and writes the sprite records of older projects, and turns a loaded sprite into a runtime
 * object through the wrapper of its particle kind. ReadRecord takes the version, name and count,
 * then calls ReadPictureAndSizes, ReadLook, ReadAnimation and ReadPlacement in stream order; each
 * reads only the fields its version holds and sets defaults for those it lacks. WriteRecord writes
 * the full version 11 layout in the same order, whatever version was read. CreateRuntimeObject
 * picks a wrapper from the moving or the stationary table and falls back to the engine's own
 * conversion. The stationary class adds its own prologue around the sprite record, and
 * CreateLegacyEditorObject picks a class by its GUID text.
 */
#include "LegacySpriteMediaCtrls.h"

#include <cstdint>

#include "FlowMediaCtrls.h"
#include "LegacyArchive.h"
#include "QN_3D_in_2D_MediaCtrl.h"
#include "SpriteMediaCtrls.h"
#include "StaticMediaCtrls.h"
#include "core/StreamChecks.h"
#include "core/TruncateInto.h"
#include "objects/QN_ParticleSystemCtrl.h"

namespace {

using Sprite = QN_2D_Sprites_Constructor;
using WrapperPtr = std::unique_ptr<QN_ABObj_Constructor>;
using WrapKind = WrapperPtr (*)(const QN_ParticleSystemCtrl& engine, const QN_SpriteDescription& description);

// The picture library that the oldest records name their pictures in.
constexpr const wchar_t* kOldPictureLibrary = L"Lorvask.dll";
// The old picture whose sprites were bigger by default.
constexpr unsigned int kLargeOldPictureId = 17;

// The cast checks that the engine really is the kind's constructor class; on a mismatch the null
// result sends ConvertThroughWrapper to the engine's generic conversion.
template <class Wrapper, class Engine>
std::unique_ptr<Wrapper> Wrap(const QN_ParticleSystemCtrl& engine) {
  // The wrapper is built as a copy of the typed engine, so it carries every setting the engine
  // has.
  const auto* typed = dynamic_cast<const Engine*>(&engine);
  if (!typed) return nullptr;
  return std::make_unique<Wrapper>(*typed);
}

// A record without a lower size bound (0) leaves the flow its own size range.
template <class Wrapper, class Engine>
std::unique_ptr<Wrapper> WrapFlow(const QN_ParticleSystemCtrl& engine, const QN_SpriteDescription& description) {
  std::unique_ptr<Wrapper> flow = Wrap<Wrapper, Engine>(engine);
  // A default-made wrapper supplies the range, so only a minimum of exactly 0.0 is replaced; any
  // other minimum keeps the range copied from the engine.
  if (flow && description.sizeMinimum == 0.0f) flow->sizeRange = Wrapper().sizeRange;
  return flow;
}

// A nonzero variant picks the rain or ghost wrapper over the flow or fish one; bounded and
// unbounded kinds share a wrapper. Flower and any unlisted kind give null.
WrapperPtr WrapMoving(const QN_ParticleSystemCtrl& engine, const QN_SpriteDescription& description) {
  const bool variant = description.variant != 0;
  switch (description.kind) {
    case Sprite::kFlow:
    case Sprite::kBoundedFlow:
      if (variant) return WrapFlow<QN_RainMediaCtrl, QN_RainConstructor>(engine, description);
      return WrapFlow<QN_FlowMediaCtrl, QN_FlowConstructor>(engine, description);
    case Sprite::kSwimmers:
    case Sprite::kBoundedSwimmers:
      if (variant) return Wrap<QN_GhostMediaCtrl, QN_GhostConstructor>(engine);
      return Wrap<QN_FishMediaCtrl, QN_FishConstructor>(engine);
    case Sprite::kLightRays:
      return Wrap<QN_GodRayMediaCtrl, QN_GodRayConstructor>(engine);
    case Sprite::kGrass:
      return Wrap<QN_GrassMediaCtrl, QN_GrassConstructor>(engine);
    case Sprite::kLightning:
      return Wrap<QN_LightingMediaCtrl, QN_LightingConstructor>(engine);
    case Sprite::kFog:
      return Wrap<QN_FogMediaCtrl, QN_FogConstructor>(engine);
    case Sprite::kPlacedPicture:
      return Wrap<QN_StatObjMediaCtrl, QN_StatObjConstructor>(engine);
    case Sprite::kSparkles:
      return Wrap<QN_SparkleMediaCtrl, QN_SparkleConstructor>(engine);
    case Sprite::kBirds:
      return Wrap<QN_BirdMediaCtrl, QN_BirdConstructor>(engine);
    default:
      return nullptr;
  }
}

// Only placed pictures and flowers have stationary wrappers; every other kind gives null.
WrapperPtr WrapStationary(const QN_ParticleSystemCtrl& engine, const QN_SpriteDescription& description) {
  switch (description.kind) {
    case Sprite::kPlacedPicture:
      return Wrap<QN_StatObjMediaCtrl, QN_StatObjConstructor>(engine);
    case Sprite::kFlower:
      return Wrap<QN_FlowerMediaCtrl, QN_FlowerConstructor>(engine);
    default:
      return nullptr;
  }
}

// The particle kind's constructor carries the kind's settings and the common
// ones; the wrapper copied from it makes the runtime object (over its own
// clone) and is then thrown away with it. A kind without a wrapper keeps the
// generic conversion.
QN_ABObj* ConvertThroughWrapper(const Sprite& sprite, WrapKind wrap) {
  // The engine lives only in this call; the wrapper or the engine makes the runtime object, and
  // both are destroyed on return.
  const std::unique_ptr<QN_ParticleSystemCtrl> engine = sprite.MakeParticleKind();
  if (!engine) return nullptr;
  const WrapperPtr wrapper = wrap(*engine, sprite.description);
  return wrapper ? wrapper->CreateRuntimeObject() : engine->CreateRuntimeObject();
}

// Signed fields stored as uint keep their bits both ways.
int ReadUIntAsInt(QN_IOF_Virtual& stream) {
  unsigned int value = 0;
  stream.ReadUInt(value);
  return static_cast<int>(value);
}

void WriteIntAsUInt(QN_IOF_Virtual& stream, int value) { stream.WriteUInt(static_cast<unsigned int>(value)); }

float ReadFloat(QN_IOF_Virtual& stream) {
  float value = 0;
  stream.ReadFloat(value);
  return value;
}

// The oldest records name their picture by its id in the picture library.
unsigned int ReadOldPicture(QN_IOF_Virtual& stream, ResourceFileLink& picture) {
  unsigned int id = 0;
  qn_string name;
  stream.ReadUInt(id);
  stream.ReadString(name);
  picture.resourceId = static_cast<int>(id);
  picture.moduleName = kOldPictureLibrary;
  picture.blob = QN_FileLink(name);
  return id;
}

// Sizes of records from before the sizes were stored.
void SetOldSizes(QN_SpriteDescription& description, unsigned int oldPictureId) {
  // Count is tested first, so a single sprite gets 160 by 160 even with picture 17; five sprites
  // of picture 17 get 120 and 60, and five of any other picture get 12 and 6.
  if (description.count == 1) {
    description.size = 160;
    description.secondSize = 160;
  } else if (oldPictureId == kLargeOldPictureId) {
    description.size = 120;
    description.secondSize = 60;
  } else {
    description.size = 12;
    description.secondSize = 6;
  }
  description.speedFactor = 1.0f;
}

}  // namespace

// ---------------------------------------------------------------------------
// QN_SpriteMediaCtrl

QN_SpriteMediaCtrl::~QN_SpriteMediaCtrl() = default;

QN_ABObj* QN_SpriteMediaCtrl::CreateRuntimeObject() { return ConvertThroughWrapper(*this, &WrapMoving); }

// Loading reads from the version onward, but storing writes the GUID text as well, because
// WriteRecord begins with the prologue.
void QN_SpriteMediaCtrl::SerializeArchive(CArchive& archive) {
  LegacyArchive legacy(archive);
  if (legacy.IsLoading())
    ReadRecord(legacy);
  else
    WriteRecord(legacy);
}

// Kind is read after the sizes, and ReadPlacement needs it for records older than version 11, so
// the helpers must run in this order.
void QN_SpriteMediaCtrl::ReadRecord(LegacyArchive& archive) {
  QN_IOF_Virtual& stream = archive.Stream();
  int version = 0;
  stream.ReadInt(version);
  stream.ReadString(name);
  description.count = ReadUIntAsInt(stream);
  ReadPictureAndSizes(archive, version);
  description.kind = ReadUIntAsInt(stream);
  ReadLook(archive, version);
  ReadAnimation(archive, version);
  ReadPlacement(archive, version);
  // A moving sprite's turn follows its velocity.
  if (!description.stationary) SetDirectionDegrees(GetDirectionDegrees());
}

void QN_SpriteMediaCtrl::ReadPictureAndSizes(LegacyArchive& archive, int version) {
  QN_IOF_Virtual& stream = archive.Stream();
  unsigned int oldPictureId = 0;
  // Versions up to 3 hold an old picture id and a name in place of a file link; newer records
  // leave oldPictureId at 0.
  if (version > 3)
    stream.ReadFileLink(firstPicture);
  else
    oldPictureId = ReadOldPicture(stream, firstPicture);
  description.velocityX = ReadFloat(stream);
  description.velocityY = ReadFloat(stream);
  description.spareMotionValue = ReadFloat(stream);
  description.sizeMinimum = ReadFloat(stream);
  // Records before version 2 store an extra float and no sizes, so their sizes come from
  // SetOldSizes and the size reads below are skipped.
  if (version < 2) {
    ReadFloat(stream);  // a value no version uses
    SetOldSizes(description, oldPictureId);
    return;
  }
  description.size = ReadUIntAsInt(stream);
  description.secondSize = ReadUIntAsInt(stream);
  description.speedFactor = ReadFloat(stream);
}

void QN_SpriteMediaCtrl::ReadLook(LegacyArchive& archive, int version) {
  QN_IOF_Virtual& stream = archive.Stream();
  // Before version 3 the alpha is fully opaque (255) and the variant is 0, so WrapMoving then
  // takes the flow or fish wrapper.
  if (version >= 3) {
    description.alpha = ReadFloat(stream);
    description.variant = ReadUIntAsInt(stream);
    description.spareValue = ReadUIntAsInt(stream);
    description.pulseRate = ReadFloat(stream);
  } else {
    description.alpha = 255.0f;
    description.variant = 0;
  }
  // From version 5 the alpha appears a second time and replaces the value read just above;
  // WriteLook writes both.
  if (version > 4) {
    description.alpha = ReadFloat(stream);
    description.colour = ReadUIntAsInt(stream);
    description.spread = ReadFloat(stream);
    description.changeRate = ReadFloat(stream);
  }
}

void QN_SpriteMediaCtrl::ReadAnimation(LegacyArchive& archive, int version) {
  QN_IOF_Virtual& stream = archive.Stream();
  // Rates are stored as ints and become floats here, so a record never holds a fractional rate.
  if (version > 5) {
    description.stripLayout = ReadUIntAsInt(stream);
    int stripRate = 0;
    int reservedRate = 0;
    archive.ReadIntPair(description.stripFrames, stripRate);
    archive.ReadIntPair(description.reservedCount, reservedRate);
    description.stripRate = static_cast<float>(stripRate);
    description.reservedRate = static_cast<float>(reservedRate);
  }
  if (version > 6) archive.ReadShortPair(description.phaseMinimum, description.phaseMaximum);
  if (version > 7) {
    stream.ReadFileLink(secondPicture);
    std::int16_t blend = 0;
    archive.Archive() >> blend;
    // The blend is stored as a signed short; a stored -1 becomes 65535.
    description.blendMode = static_cast<std::uint16_t>(blend);
  }
  if (version > 8) {
    // The list is cleared first so that the read times replace any already held instead of being
    // appended.
    description.frameTimes.clear();
    for (int time : archive.ReadIntList()) description.frameTimes.push_back(static_cast<float>(time));
  }
  if (version > 9) {
    frameList = ReadFrameRecords(stream);
  }
}

void QN_SpriteMediaCtrl::ReadPlacement(LegacyArchive& archive, int version) {
  QN_IOF_Virtual& stream = archive.Stream();
  // Before version 11 only the kind decides whether the sprite is stationary, and the angle,
  // region and flip fields keep their defaults.
  if (version < 11) {
    description.stationary = description.kind == kPlacedPicture || description.kind == kFlower;
    return;
  }
  description.angle = ReadFloat(stream);
  stream.ReadBool(description.stationary);
  description.regionLeft = ReadFloat(stream);
  description.regionRight = ReadFloat(stream);
  description.regionTop = ReadFloat(stream);
  description.regionBottom = ReadFloat(stream);
  description.flipHorizontal = ReadUIntAsInt(stream);
  description.flipVertical = ReadUIntAsInt(stream);
}

// The kind is written after the speed factor to match ReadRecord. The picture is always written as
// a file link, so an old id-based picture is read back as a link.
void QN_SpriteMediaCtrl::WriteRecord(LegacyArchive& archive) const {
  QN_IOF_Virtual& stream = archive.Stream();
  archive.WritePrologue(kGuidText, kVersion);
  stream.WriteString(name);
  WriteIntAsUInt(stream, description.count);
  stream.WriteFileLink(firstPicture);
  for (float value : {description.velocityX, description.velocityY, description.spareMotionValue,
                      description.sizeMinimum})
    stream.WriteFloat(value);
  WriteIntAsUInt(stream, description.size);
  WriteIntAsUInt(stream, description.secondSize);
  stream.WriteFloat(description.speedFactor);
  WriteIntAsUInt(stream, description.kind);
  WriteLook(archive);
  WriteAnimation(archive);
  WritePlacement(archive);
}

// The alpha is written twice, matching the version 5 reader, which reads it twice and keeps the
// second.
void QN_SpriteMediaCtrl::WriteLook(LegacyArchive& archive) const {
  QN_IOF_Virtual& stream = archive.Stream();
  stream.WriteFloat(description.alpha);
  WriteIntAsUInt(stream, description.variant);
  WriteIntAsUInt(stream, description.spareValue);
  stream.WriteFloat(description.pulseRate);
  stream.WriteFloat(description.alpha);
  WriteIntAsUInt(stream, description.colour);
  stream.WriteFloat(description.spread);
  stream.WriteFloat(description.changeRate);
}

// Rates and frame times go out as ints, so a fractional value does not come back unchanged when
// the record is read again.
void QN_SpriteMediaCtrl::WriteAnimation(LegacyArchive& archive) const {
  QN_IOF_Virtual& stream = archive.Stream();
  WriteIntAsUInt(stream, description.stripLayout);
  archive.WriteIntPair(description.stripFrames, TruncateInto<int>(description.stripRate));
  archive.WriteIntPair(description.reservedCount, TruncateInto<int>(description.reservedRate));
  archive.WriteShortPair(description.phaseMinimum, description.phaseMaximum);
  stream.WriteFileLink(secondPicture);
  archive.Archive() << static_cast<std::int16_t>(description.blendMode);
  std::vector<int> times;
  for (float time : description.frameTimes) times.push_back(TruncateInto<int>(time));
  archive.WriteIntList(times);
  // The frame links are preceded by their count.
  WriteCount(stream, frameList.size());
  for (const ResourceFileLink& frame : frameList) stream.WriteFileLink(frame);
}

void QN_SpriteMediaCtrl::WritePlacement(LegacyArchive& archive) const {
  QN_IOF_Virtual& stream = archive.Stream();
  stream.WriteFloat(description.angle);
  stream.WriteBool(description.stationary);
  for (float edge : {description.regionLeft, description.regionRight, description.regionTop,
                     description.regionBottom})
    stream.WriteFloat(edge);
  WriteIntAsUInt(stream, description.flipHorizontal);
  WriteIntAsUInt(stream, description.flipVertical);
}

// ---------------------------------------------------------------------------
// QN_Stacionary2DMediaCtrl

QN_Stacionary2DMediaCtrl::~QN_Stacionary2DMediaCtrl() = default;

QN_ABObj* QN_Stacionary2DMediaCtrl::CreateRuntimeObject() {
  return ConvertThroughWrapper(*this, &WrapStationary);
}

// Storing writes two prologues, first the stationary one and then the sprite one from WriteRecord.
void QN_Stacionary2DMediaCtrl::SerializeArchive(CArchive& archive) {
  LegacyArchive legacy(archive);
  if (legacy.IsLoading()) {
    // The version read here is not used.
    int version = 0;
    legacy.Stream().ReadInt(version);
    legacy.ReadGuidText();
    ReadRecord(legacy);
  } else {
    legacy.WritePrologue(kGuidText, kVersion);
    WriteRecord(legacy);
  }
}

// The texts are compared exactly. The stationary class derives from the sprite class but is
// matched by its own text.
std::unique_ptr<QN_ABObj_Constructor> CreateLegacyEditorObject(std::wstring_view guidText) {
  if (guidText == QN_SpriteMediaCtrl::kGuidText) return std::make_unique<QN_SpriteMediaCtrl>();
  if (guidText == QN_3D_in_2D_MediaCtrl::kGuidText) return std::make_unique<QN_3D_in_2D_MediaCtrl>();
  if (guidText == QN_Stacionary2DMediaCtrl::kGuidText) return std::make_unique<QN_Stacionary2DMediaCtrl>();
  return nullptr;
}
