/*
 * Implements the test-only sprite and region objects and the byte builders that spell out, field
 * by field, what the base records hold in each version. The two readers at namespace scope tie the
 * test tags to their classes so that records with those tags can be read back. TestSprites passes
 * spawns to spawnRule and counts spawns and updates in the SpriteCalls it shares with its clones.
 * PlacePicture and SetPictureSize set the document and layout state that the objects under test
 * read.
 */
#include "SpriteTestSupport.h"

#include <utility>

#include "core/ObjectRecord.h"
#include "core/ReaderRegistry.h"
#include "render/PictureLayout.h"

namespace {

// These are built before any test runs, so the tags can be read from the first test on.
IOF_Virtual_ReaderT<TestSprites> g_testSpritesReader(L"TestSprites");
IOF_Virtual_ReaderT<TestRegion> g_testRegionReader(L"TestRegion");

// A bool is one byte, 1 or 0.
Bytes BoolByte(bool value) { return {std::byte(value ? 1 : 0)}; }

}  // namespace

void TestSprites::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, 1);
  QN_BaseSpriteProp::Write(stream);
}

void TestSprites::SpawnParticle(Particle& particle) {
  // The number is taken before the count goes up, so the first spawn gets 0; because calls is
  // shared, a clone's spawns raise the original's count too.
  const int number = calls->spawns++;
  if (spawnRule) spawnRule(particle, number);
}

void TestSprites::UpdateParticle(Particle& particle) {
  ++calls->updates;
  // For example, a frame step of 0.5 and a velocity of 4 along one axis move the particle 2 along
  // it.
  particle.position += frameStep * particle.velocity;
}

void TestSprites::ReadFields(QN_IOF_Virtual& stream, TestSprites& object, int /*version*/) {
  // Only version 1 exists, so the version is not looked at.
  ReadBaseRecord(stream, object);
}

void TestRegion::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, L"TestRegion", 1);
  QN_ViewObjCtrl::Write(stream);
}

void TestRegion::ReadFields(QN_IOF_Virtual& stream, TestRegion& object, int /*version*/) {
  ReadBaseRecord(stream, object);
}

std::unique_ptr<QN_SpriteArrayObj> MakeRuntime(QN_BaseSpriteProp& sprites) {
  // The static_cast takes the base's runtime object as a QN_SpriteArrayObj; the unique_ptr makes
  // the caller its owner.
  return std::unique_ptr<QN_SpriteArrayObj>(static_cast<QN_SpriteArrayObj*>(sprites.CreateRuntimeObject()));
}

void SetPictureSize(std::uint32_t w, std::uint32_t h) {
  // This writes into the published layout itself, so the size holds for every later reader until
  // it is set again.
  PictureLayout& layout = PublishedPictureLayout();
  layout.pictureWidth = w;
  layout.pictureHeight = h;
}

void PlacePicture(QN_DocResManager& manager, const ResourceKey& key, std::vector<ComRef<IDirect3DTexture9>> frames,
                  int width, int height, std::vector<float> frameTimes) {
  TextureList list;
  for (ComRef<IDirect3DTexture9>& frame : frames) {
    TextureEntry entry;
    entry.texture = std::move(frame);
    entry.width = width;
    entry.height = height;
    // The aspect is height over width, so frames of 32 x 16 give 0.5.
    entry.aspect = static_cast<float>(height) / static_cast<float>(width);
    list.Append(std::move(entry));
  }
  list.frameTimes = std::move(frameTimes);
  // Any list already under the key is replaced.
  manager.Table().textures.insert_or_assign(key, std::move(list));
}

Bytes RegionRecordBytes(const RegionFields& f, int version) {
  Bytes bytes = RecordHeaderBytes(L"QN_ViewObjCtrl", version);
  // The six ints go out as 32-bit little-endian words; the unsigned cast keeps negatives as their
  // two's-complement bits. The four fractions follow as floats.
  for (int value : {f.left, f.right, f.top, f.bottom, f.x, f.y}) bytes = bytes + Le32(static_cast<std::uint32_t>(value));
  for (float fraction : f.fractions) bytes = bytes + LeFloat(fraction);
  bytes = bytes + BoolByte(f.movementBounds);
  // Only version 2 and later store the speed; every version ends with the constructor header and
  // the name.
  if (version >= 2) bytes = bytes + Le32(f.speed);
  return bytes + RecordHeaderBytes(L"QN_ABObj_Constructor", 1) + StringBytes(f.name);
}

Bytes FrameRecordBytes(int id, const std::wstring& module, const Bytes& bytes, const std::wstring& name) {
  // The blob size counts only the blob's bytes, not the module or the name.
  return Le32(static_cast<std::uint32_t>(id)) + StringBytes(module) + Le32(static_cast<std::uint32_t>(bytes.size())) +
         bytes + StringBytes(name);
}

Bytes SpriteRecordBytes(const SpriteFields& f, int version) {
  // A sprite record holds a whole region record, written in the region's own version.
  Bytes bytes = RecordHeaderBytes(L"QN_BaseSpriteProp", version) + RegionRecordBytes(f.region, f.regionVersion) +
                Le32(f.count);
  // From version 3 on the speed is no longer stored in the sprite record.
  if (version < 3) bytes = bytes + Le32(f.speed);
  bytes = bytes + Le32(f.size) + Le32(f.transparency) + Le32(f.blendMode) + Le32(static_cast<std::uint32_t>(f.colour));
  for (float value : {f.pulseRate, f.phaseMin, f.phaseMax, f.sizeMin, f.sizeMax}) bytes = bytes + LeFloat(value);
  // Version 1 stores frame records instead of image names. An empty field becomes an empty list (a
  // count of 0) or an empty frame record (id 0, empty module, blob size 0, empty name).
  if (version == 1) {
    bytes = bytes + (f.legacyFrames.empty() ? Le32(0) : f.legacyFrames) +
            (f.legacyGlow.empty() ? FrameRecordBytes(0, L"", {}, L"") : f.legacyGlow);
  } else {
    bytes = bytes + StringBytes(f.image) + Le64(static_cast<std::uint64_t>(f.imageStamp)) + StringBytes(f.glow) +
            Le64(static_cast<std::uint64_t>(f.glowStamp));
  }
  bytes = bytes + Le32(f.reservedCount) + LeFloat(f.reservedRate) + Le32(f.stripFrames) + LeFloat(f.stripRate) +
          BoolByte(f.stripMode);
  // Version 1 ends with the frame-time list. Later versions add fields in order: the image source
  // from 4, the two flips from 5 and the static-geometry word from 6.
  if (version == 1) return bytes + (f.legacyTimes.empty() ? Le32(0) : f.legacyTimes);
  if (version >= 4) bytes = bytes + Le32(f.imageSource);
  if (version >= 5) bytes = bytes + Le32(f.flipVertical) + Le32(f.flipHorizontal);
  if (version >= 6) bytes = bytes + Le32(f.staticGeometry);
  return bytes;
}

Bytes TestSpritesBytes(const SpriteFields& f, int version) {
  // The outer header is always version 1, whatever the sprite record's version.
  return RecordHeaderBytes(L"TestSprites", 1) + SpriteRecordBytes(f, version);
}
