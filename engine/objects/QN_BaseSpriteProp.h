// The settings that every sprite and particle object shares: how many
// particles, their size, transparency, blend mode and tint, how they pulse,
// the picture they show (with an optional glow picture drawn over it), strip
// animation and flips. The particle kinds give the particles their start state
// (SpawnParticle) and motion (UpdateParticle); the effect-drawn kinds also load
// an effect (AcquireResources) and upload its parameters (UpdateEffect).
//
// Record "QN_BaseSpriteProp", version 6; unlike most records its base comes
// first: the whole "QN_ViewObjCtrl" record, then count, size, transparency
// (uint each), blend mode (ulong), colour (int), pulse rate, phase minimum,
// phase maximum, size range min, max (floats), image key, glow image key
// (string, int64 each), reserved count (uint), reserved rate (float), strip
// frames (uint), strip rate (float), strip mode (bool), image source (ulong),
// flip vertical, flip horizontal, static geometry (ulong each).
// Older versions: below 3 a speed (uint) follows the count; version 1 has, in
// place of the two keys, a list of frame records (int32 count, the records)
// and one glow frame record, and ends after strip mode with a list of frame
// times (int32 count, the floats); versions 2 and 3 end after strip mode,
// version 4 adds the image source, version 5 the flips, version 6 the static
// geometry flag.
#pragma once

#include <memory>
#include <vector>

#include "QN_ViewObjCtrl.h"
#include "core/MediaColor.h"
#include "core/QN_ImageFileLink.h"
#include "core/RandomRange.h"
#include "core/ResourceTable.h"
#include "core/UINTSclaleTo.h"

class QN_ABRender;
class QN_DocResManager;

class QN_BaseSpriteProp : public QN_ViewObjCtrl {
 public:
  static constexpr int kVersion = 6;
  static constexpr const wchar_t* kTag = L"QN_BaseSpriteProp";
  // Blend modes.
  static constexpr int kBlendNormal = 0;
  static constexpr int kBlendOverlay = 1;
  // Image source: the picture's frames come from its resource library.
  static constexpr unsigned long kImageFromModule = 1;

  // What the particle pages offer (0 is the static objects' own count).
  static constexpr StoredRange<unsigned int> kCountRange{0, 1000};
  // The size box; the slider reaches 500.
  static constexpr StoredRange<unsigned int> kSizeRange{0, 10000};
  // A strip has at most one frame per pixel of the widest picture.
  static constexpr StoredRange<unsigned int> kStripFramesRange{0, kLargestPictureSide};
  // No page edits the pulse, the size factors or the strip rate: they come
  // from the catalogue's templates and from older projects, whose editor gave
  // phases as 0..255 (read as 0..1). The ranges hold every value those give
  // and keep the quads finite: a size factor is at most a hundred sizes.
  static constexpr StoredRange<float> kPulseRateRange{-1000.0f, 1000.0f};
  static constexpr StoredRange<float> kPhaseRange{0.0f, 1.0f};
  static constexpr StoredRange<float> kSizeFactorRange{0.0f, 100.0f};
  static constexpr StoredRange<float> kStripRateRange{0.0f, 1000.0f};
  // The choices of the blend mode's combo box.
  static constexpr int kBlendModes = 2;

  // Number of particles; raising it adds particles, lowering it only limits
  // how many are drawn.
  MediaParamT<unsigned int> count{1};
  // Base particle size in pixels.
  MediaParamT<unsigned int> size{0};
  // Percent 0-100; the derived byte is the alpha, 255 - 2.55 x percent.
  // 0 opaque .. kMaxTransparency invisible.
  static constexpr unsigned int kMaxTransparency = 100;
  UINTSclaleTo<unsigned char> transparency{0, -2.55f, 255.0f};
  // kBlendNormal (alpha blending) or kBlendOverlay (additive).
  MediaParamT<int> blendMode{kBlendNormal};
  // Tint as a Windows colour value (red in the low byte).
  MediaColor colour{0xFFFFFFul};
  // Phase units per second of object time, and the bounds of the phase.
  float pulseRate = 0;
  float phaseMin = 0;
  float phaseMax = 1;
  // Each particle's size factor is drawn from it.
  FloatRange sizeRange{1, 1};
  QN_ImageFileLink image;
  QN_ImageFileLink glowImage;
  // Carried in the record and copied; nothing reads them.
  unsigned int reservedCount = 1;
  float reservedRate = 0;
  // Strip mode: the image is a horizontal strip of stripFrames equal frames,
  // shown at stripRate frames per second.
  unsigned int stripFrames = 1;
  float stripRate = 0;
  bool stripMode = false;
  // kImageFromModule, or 0: the document's tables (or the file).
  unsigned long imageSource = 0;
  // Nonzero: swap the texture's top and bottom, left and right.
  MediaParamT<int> flipVertical{0};
  MediaParamT<int> flipHorizontal{0};
  // Nonzero: the quads are rebuilt only when the image frame changes.
  MediaParamT<int> staticGeometry{0};
  // Only a version-1 record fills these; UpgradeLegacyImages turns them into
  // the two picture links.
  std::vector<float> legacyFrameTimes;
  FrameRecords legacyFrames;
  ResourceFileLink legacyGlowFile;

  QN_BaseSpriteProp() = default;
  QN_BaseSpriteProp(const QN_BaseSpriteProp&) = default;

  void Write(QN_IOF_Virtual& stream) const override;

  // The kind's start state of a particle; nothing here.
  virtual void SpawnParticle(Particle& particle);
  // One frame of the kind's motion; nothing here.
  virtual void UpdateParticle(Particle& particle);
  // The strip frame after current: the next one, round the strip.
  virtual unsigned int NextFrame(unsigned int current);
  // A copy of the most derived class.
  virtual std::unique_ptr<QN_BaseSpriteProp> Clone() const = 0;
  // Effect-drawn kinds load their effect and textures; nothing here.
  virtual void AcquireResources();
  // Effect-drawn kinds upload their effect's parameters before drawing.
  virtual void UpdateEffect(QN_ABRender* renderer);
  // Device objects of the default pool, released before a device reset and
  // made again after it (AcquireResources made them first).
  virtual void LostDeviceResources() {}
  virtual void ResetDeviceResources() {}

  // Gives an object read from a version-1 record its two picture links, made
  // in the current document from the legacy frames, and forgets the legacy
  // lists. Nothing when the image already has a name or there is no document.
  void UpgradeLegacyImages();

  // The image's textures as a runtime object takes them: from the library when
  // the image source says so, else from the document; an image without a name
  // shows the library's stock picture. Null without a document or a picture.
  const TextureList* LoadImageTextures() const;
  // The glow picture's textures in the document; null when it has no name.
  const TextureList* LoadGlowTextures() const;
  // Height / width of one frame of the image (1 when unknown), as the strip
  // divides it.
  float FrameAspect() const;

  // Reads a nested "QN_BaseSpriteProp" record (tag checked, versions 1-6).
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_BaseSpriteProp& object);

 private:
  struct LegacyKeys;
  // The keys that the legacy lists make in the manager (empty when none).
  LegacyKeys MakeLegacyKeys(QN_DocResManager& manager) const;
  bool HasLegacyImages() const;
};
