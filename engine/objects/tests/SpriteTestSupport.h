// What the tests of the sprite base share: a particle kind that exists only
// in the tests, an object with a region and nothing else, the picture size
// that regions are measured against, pictures placed in a document, and the
// expected bytes of the base records.
#pragma once

#include <d3d9.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestBytes.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_ParticleSystemCtrl.h"
#include "objects/QN_SpriteArrayObj.h"

// What the runtime clone of a TestSprites was asked; shared with the object
// it was cloned from, so that a test sees the calls of the clone.
struct SpriteCalls {
  int spawns = 0;
  int updates = 0;
};

// Record "TestSprites", version 1: the "QN_BaseSpriteProp" record only.
// Spawning hands the particle and its spawn number (0, 1, ...) to spawnRule;
// an update moves a particle by its velocity times the frame step.
class TestSprites : public QN_ParticleSystemCtrl {
 public:
  static constexpr const wchar_t* kTag = L"TestSprites";

  std::function<void(Particle&, int)> spawnRule;
  std::shared_ptr<SpriteCalls> calls = std::make_shared<SpriteCalls>();

  void Write(QN_IOF_Virtual& stream) const override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override { return std::make_unique<TestSprites>(*this); }
  void SpawnParticle(Particle& particle) override;
  void UpdateParticle(Particle& particle) override;
  static void ReadFields(QN_IOF_Virtual& stream, TestSprites& object, int version);
};

// Record "TestRegion", version 1: the "QN_ViewObjCtrl" record only.
class TestRegion : public QN_ViewObjCtrl {
 public:
  void Write(QN_IOF_Virtual& stream) const override;
  QN_ABObj* CreateRuntimeObject() override { return nullptr; }
  static void ReadFields(QN_IOF_Virtual& stream, TestRegion& object, int version);
};

// The runtime object of a sprite object (owned by the caller).
std::unique_ptr<QN_SpriteArrayObj> MakeRuntime(QN_BaseSpriteProp& sprites);

// Publishes a picture of w x h pixels for the region conversions.
void SetPictureSize(std::uint32_t w, std::uint32_t h);

// The texture list of a key in the document, as a loaded picture would be.
void PlacePicture(QN_DocResManager& manager, const ResourceKey& key, std::vector<ComRef<IDirect3DTexture9>> frames,
                  int width, int height, std::vector<float> frameTimes = {});

// The expected bytes of the base records, field by field, of each version.
struct RegionFields {
  int left = 0, right = 0, top = 0, bottom = 0, x = 0, y = 0;
  float fractions[4] = {0, 1, 0, 1};
  bool movementBounds = false;
  unsigned int speed = 50;
  std::wstring name;
};
Bytes RegionRecordBytes(const RegionFields& f, int version = 2);

struct SpriteFields {
  RegionFields region;
  int regionVersion = 2;
  unsigned int count = 1;
  unsigned int speed = 50;  // in the sprite record below version 3
  unsigned int size = 0;
  unsigned int transparency = 0;
  unsigned long blendMode = 0;
  int colour = 0xFFFFFF;
  float pulseRate = 0, phaseMin = 0, phaseMax = 1, sizeMin = 1, sizeMax = 1;
  std::wstring image;
  std::int64_t imageStamp = 0;
  std::wstring glow;
  std::int64_t glowStamp = 0;
  unsigned int reservedCount = 1;
  float reservedRate = 0;
  unsigned int stripFrames = 1;
  float stripRate = 0;
  bool stripMode = false;
  unsigned long imageSource = 0;
  unsigned long flipVertical = 0, flipHorizontal = 0, staticGeometry = 0;
  // Version 1 only: the frame-record list, the glow frame record and the
  // frame-time list as stored; empty stands for an empty list or record.
  Bytes legacyFrames;
  Bytes legacyGlow;
  Bytes legacyTimes;
};
Bytes SpriteRecordBytes(const SpriteFields& f, int version = 6);
// A whole "TestSprites" record around the sprite record.
Bytes TestSpritesBytes(const SpriteFields& f, int version = 6);

// A frame record as the stream stores it: id, module, then the blob (size,
// bytes, name).
Bytes FrameRecordBytes(int id, const std::wstring& module, const Bytes& bytes, const std::wstring& name);
