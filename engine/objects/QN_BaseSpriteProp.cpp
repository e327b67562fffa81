/*
 * Implements the shared sprite settings: reading and writing their record across six versions, the
 * empty per-kind hooks, and finding the textures a runtime object draws. A version-1 record keeps
 * its pictures as frame lists; UpgradeLegacyImages turns them into two image links in the current
 * document. When no upgrade has happened, Write builds the same links as it writes, so the
 * pictures are not lost. Texture lookups need a current document manager and return null without
 * one.
 */
#include "QN_BaseSpriteProp.h"

#include <algorithm>
#include <optional>

#include "core/DocPictures.h"
#include "core/NestedRecord.h"
#include "core/QN_DocResManager.h"
#include "EffectFields.h"
#include "core/StreamChecks.h"
#include "render/QN_2D_Light.h"

namespace {

// A library picture's textures as the document already holds them, else read
// from the library: a library picture is read whole every time it is asked
// for, and a runtime object asks once per particle.
const TextureList* LoadFromModuleOnce(const QN_ImageFileLink& link, QN_DocResManager& manager) {
  const auto& textures = manager.Table().textures;
  // A cached entry counts only when it holds textures; an empty entry falls through to a fresh
  // load from the library.
  if (const auto found = textures.find(link.Key()); found != textures.end() && found->second.HasTextures())
    return &found->second;
  return link.LoadFromModule(manager);
}

}  // namespace

struct QN_BaseSpriteProp::LegacyKeys {
  ResourceKey image;
  std::optional<ResourceKey> glow;
};

void QN_BaseSpriteProp::SpawnParticle(Particle& /*particle*/) {}
void QN_BaseSpriteProp::UpdateParticle(Particle& /*particle*/) {}
void QN_BaseSpriteProp::AcquireResources() {}
void QN_BaseSpriteProp::UpdateEffect(QN_ABRender* /*renderer*/) {}

// A strip without frames has no next frame: it stays at the first.
unsigned int QN_BaseSpriteProp::NextFrame(unsigned int current) {
  // For example, with 4 frames, frame 3 goes back to frame 0.
  return stripFrames == 0 ? 0 : (current + 1) % stripFrames;
}

bool QN_BaseSpriteProp::HasLegacyImages() const { return !legacyFrames.empty(); }

QN_BaseSpriteProp::LegacyKeys QN_BaseSpriteProp::MakeLegacyKeys(QN_DocResManager& manager) const {
  LegacyKeys keys;
  keys.image = MakeImageLinkFromFrames(legacyFrameTimes, manager, legacyFrames).Key();
  // A glow key is made only when the legacy glow file has a name; otherwise the optional stays
  // empty.
  if (!legacyGlowFile.blob.Name().empty()) keys.glow = MakeImageLinkFromRecord(legacyGlowFile, manager).Key();
  return keys;
}

void QN_BaseSpriteProp::UpgradeLegacyImages() {
  // An image that already has a key is never replaced, and the legacy lists stay as they were
  // read.
  if (!image.Key().IsEmpty()) return;
  QN_DocResManager* manager = CurrentDocResManager();
  // Without a document nothing changes, so a later call can still do the upgrade.
  if (!manager) return;
  const LegacyKeys keys = MakeLegacyKeys(*manager);
  image.AssignKey(keys.image);
  if (keys.glow) glowImage.AssignKey(*keys.glow);
  // The legacy data is cleared only after both keys are assigned.
  legacyFrames.clear();
  legacyFrameTimes.clear();
  legacyGlowFile = ResourceFileLink{};
}

const TextureList* QN_BaseSpriteProp::LoadImageTextures() const {
  QN_DocResManager* manager = CurrentDocResManager();
  if (!manager) return nullptr;
  // An unnamed image shows the stock light picture, loaded into the document.
  if (image.Key().IsEmpty()) return LoadPictureIntoDocument(QN_2D_Light::DefaultPictureKey(), *manager);
  if (imageSource == kImageFromModule) return LoadFromModuleOnce(image, *manager);
  return image.LoadIntoDocument(*manager);
}

const TextureList* QN_BaseSpriteProp::LoadGlowTextures() const {
  QN_DocResManager* manager = CurrentDocResManager();
  if (!manager || glowImage.Key().IsEmpty()) return nullptr;
  return glowImage.LoadIntoDocument(*manager);
}

float QN_BaseSpriteProp::FrameAspect() const {
  const TextureList* list = LoadImageTextures();
  const float aspect = list ? list->aspect : 1.0f;
  // For example, a strip 256 wide and 64 high with 4 frames has aspect 0.25, and each frame's
  // aspect is 0.25 × 4 = 1.
  return stripMode ? aspect * static_cast<float>(stripFrames) : aspect;
}

void QN_BaseSpriteProp::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  QN_ViewObjCtrl::Write(stream);
  stream.WriteUInt(count.Value());
  stream.WriteUInt(size.Value());
  stream.WriteUInt(transparency.Value());
  stream.WriteULong(static_cast<unsigned long>(blendMode.Value()));
  stream.WriteInt(static_cast<int>(colour.Value()));
  stream.WriteFloat(pulseRate);
  stream.WriteFloat(phaseMin);
  stream.WriteFloat(phaseMax);
  stream.WriteFloat(sizeRange.min);
  stream.WriteFloat(sizeRange.max);
  // An object read from a version-1 record that never became a runtime
  // object still holds its pictures as legacy frames: they are saved as the
  // links they would have become, not dropped.
  QN_DocResManager* manager = CurrentDocResManager();
  if (image.Key().IsEmpty() && HasLegacyImages() && manager) {
    const LegacyKeys keys = MakeLegacyKeys(*manager);
    QN_ImageFileLink(keys.image).Write(stream);
    if (keys.glow)
      QN_ImageFileLink(*keys.glow).Write(stream);
    else
      glowImage.Write(stream);
  } else {
    image.Write(stream);
    glowImage.Write(stream);
  }
  stream.WriteUInt(reservedCount);
  stream.WriteFloat(reservedRate);
  stream.WriteUInt(stripFrames);
  stream.WriteFloat(stripRate);
  stream.WriteBool(stripMode);
  stream.WriteULong(imageSource);
  stream.WriteULong(static_cast<unsigned long>(flipVertical.Value()));
  stream.WriteULong(static_cast<unsigned long>(flipHorizontal.Value()));
  stream.WriteULong(static_cast<unsigned long>(staticGeometry.Value()));
}

void QN_BaseSpriteProp::ReadBaseRecord(QN_IOF_Virtual& stream, QN_BaseSpriteProp& object) {
  // The returned version decides which of the fields below are present.
  const int version = ReadNestedRecordHeader(stream, kTag, kVersion);
  QN_ViewObjCtrl::ReadBaseRecord(stream, object);
  unsigned int value = 0;
  int colour = 0;
  stream.ReadUInt(value);
  // The count is held to 0..1000.
  object.count.StoreQuietly(kCountRange.Hold(value));
  // Only versions 1 and 2 store a speed here; later records leave speed as it is.
  if (version < 3) {
    stream.ReadUInt(value);
    object.speed.StoreQuietly(kSpeedRange.Hold(value));
  }
  stream.ReadUInt(value);
  object.size.StoreQuietly(kSizeRange.Hold(value));
  // With notification: the alpha byte is derived from it. Beyond 100 the
  // byte would wrap round to opaque again.
  stream.ReadUInt(value);
  // For example, a stored 150 becomes 100, and a stored 40 gives alpha 255 − 102 = 153.
  object.transparency.SetValue(std::min(value, kMaxTransparency), nullptr);
  ReadChoice(stream, object.blendMode, kBlendModes, kBlendNormal);
  stream.ReadInt(colour);
  // The int is converted to the colour's unsigned value, which keeps its 32-bit pattern.
  object.colour.StoreQuietly(static_cast<unsigned long>(colour));
  ReadHeldFloat(stream, object.pulseRate, kPulseRateRange, 0);
  ReadHeldFloat(stream, object.phaseMin, kPhaseRange, 0);
  ReadHeldFloat(stream, object.phaseMax, kPhaseRange, 1);
  ReadHeldFloat(stream, object.sizeRange.min, kSizeFactorRange, 1);
  ReadHeldFloat(stream, object.sizeRange.max, kSizeFactorRange, 1);
  if (version == 1) {
    // Version 1 leaves image and glowImage untouched; the frames wait for UpgradeLegacyImages or
    // Write.
    object.legacyFrames = ReadFrameRecords(stream);
    stream.ReadFileLink(object.legacyGlowFile);
  } else {
    object.image.Read(stream);
    object.glowImage.Read(stream);
  }
  // The reserved count is stored as read, with no range applied.
  stream.ReadUInt(object.reservedCount);
  ReadFiniteFloat(stream, object.reservedRate, 0);
  stream.ReadUInt(value);
  object.stripFrames = kStripFramesRange.Hold(value);
  ReadHeldFloat(stream, object.stripRate, kStripRateRange, 0);
  stream.ReadBool(object.stripMode);
  if (version == 1) {
    object.legacyFrameTimes = ReadFloatList(stream);
    // A version-1 record ends with the frame times, so the fields below keep their current values.
    return;
  }
  // Fields added by later versions are read only when present; a version-4 record leaves the flips
  // and the static-geometry flag unchanged.
  if (version >= 4) stream.ReadULong(object.imageSource);
  if (version >= 5) {
    ReadFlag(stream, object.flipVertical);
    ReadFlag(stream, object.flipHorizontal);
  }
  if (version >= 6) ReadFlag(stream, object.staticGeometry);
}
