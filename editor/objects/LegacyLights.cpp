/*
 * Reads the record of each legacy light kind and converts it into an editor slide.
 * CreateLegacyLight picks the class for the kind. AbstractLight::ReadRecord checks the kind's
 * prologue, reads the common SlideMedia record, and then reads the kind's own fields through
 * ReadOwnFields with the light's own resource manager current; those fields may feed embedded
 * records into the engine light. Convert then builds the editor light from NewLight, fills it
 * through CopySettings and the kind's CopyInto, and wraps it in a slide with the parsed durations
 * and the objects. Many stored numbers are held to a range only at conversion, so the fields keep
 * their values exactly as read.
 */
#include "LegacyLights.h"

#include <algorithm>
#include <climits>
#include <cwctype>

#include "FireLightMedia2.h"
#include "GlobeMedia.h"
#include "LegacyArchive.h"
#include "LegacySpriteMediaCtrls.h"
#include "MatrixMedia.h"
#include "UnderwaterLightMedia.h"
#include "WaterMirrorLightMedia.h"
#include "WaterRingsLightMedia.h"
#include "core/DocPictures.h"
#include "core/ObjectRecord.h"
#include "core/QN_DocResManager.h"
#include "core/ReaderRegistry.h"
#include "core/RecordLists.h"
#include "core/StoredChoice.h"
#include "core/StoredRange.h"
#include "core/StreamChecks.h"
#include "render/GlyphColumns.h"

namespace {

// The least an old object list entry takes: its GUID text count and a version.
constexpr std::size_t kMinOldObjectBytes = 4 + 4;

// These readers go through the typed stream over the same archive, so their reads stay in order
// with the archive's own operators.
unsigned int ReadUInt(LegacyArchive& archive) {
  unsigned int value = 0;
  archive.Stream().ReadUInt(value);
  return value;
}

int ReadInt(LegacyArchive& archive) {
  int value = 0;
  archive.Stream().ReadInt(value);
  return value;
}

// The settings windows' sliders: the current reader's range for them, applied
// as the legacy light is converted.
unsigned int Percent(unsigned int value) { return kPercentRange.Hold(value); }

// A colour is stored as a signed int and converted to the unsigned colour type, which keeps its
// bits.
unsigned long ReadColour(LegacyArchive& archive) { return static_cast<unsigned long>(ReadInt(archive)); }

ResourceFileLink ReadFileLink(LegacyArchive& archive) {
  ResourceFileLink link;
  archive.Stream().ReadFileLink(link);
  return link;
}

// An embedded engine record: its tag (not compared: the place names the
// class) and the version that its fields are read in.
int ReadEmbeddedVersion(LegacyArchive& archive) {
  // The tag is read only to move past it.
  qn_string tag;
  archive.Stream().ReadString(tag);
  return ReadInt(archive);
}

// The unique_ptr takes ownership of what CreateRuntimeObject returns. A null result is dropped, so
// the list gets only objects that were made.
void AppendRuntimeObject(QN_ABObj_Constructor& object, std::vector<SharedRef<QN_ABObj>>& list) {
  std::unique_ptr<QN_ABObj> runtime(object.CreateRuntimeObject());
  if (runtime) list.emplace_back(std::move(runtime));
}

// A scaled setting stored without notification still gets its scaled value.
template <class Scaled>
void StoreScaledQuietly(Scaled& param, unsigned int value) {
  // StoreQuietly sets the raw value without notification. Setting the scale and offset it already
  // has then brings the scaled value in line with the new raw value.
  param.StoreQuietly(value);
  param.SetScale(param.Scale(), param.Offset());
}

// The engine light of a kind, made by its factory (which reads no name).
template <auto Factory>
std::unique_ptr<QN_2D_Light> MakeEngineLight() {
  // Making the factory a template argument gives each kind a capture-free function that fits
  // EngineLightFactory.
  return Factory(qn_string());
}

std::unique_ptr<QN_2D_Light> MakePlainEngineLight() { return CreateDefault2DLight(ResourceFileLink()); }

// Light: the editor's light that the kind becomes; Engine: the engine light
// that the legacy light holds.
template <class Light, class Engine>
class LegacyLightOf : public AbstractLight {
 protected:
  using AbstractLight::AbstractLight;

  // The cast in CopySettings holds because Convert passes it the light that NewLight made, which
  // is a Light.
  std::unique_ptr<QN_2D_Light> NewLight() const final { return std::make_unique<Light>(); }
  void CopySettings(QN_2D_Light& light, QN_DocResManager& manager) const final {
    CopyInto(static_cast<Light&>(light), manager);
  }
  virtual void CopyInto(Light& light, QN_DocResManager& manager) const = 0;

  // This assumes the factory passed to the constructor made an Engine.
  Engine& EngineOfKind() const { return static_cast<Engine&>(EngineLight()); }
};

// Kind 0: the picture alone.
class NoEffectLight final : public LegacyLightOf<QN_2D_Light, QN_2D_Light> {
 public:
  // A version limit of 2 admits versions 0 and 1. This kind reads no fields of its own and copies
  // nothing.
  NoEffectLight()
      : LegacyLightOf(kPlainLight, L"{101835D9-E996-4450-9D4A-D17387E726DE}", 2, &MakePlainEngineLight) {}

 private:
  void ReadOwnFields(LegacyArchive&, int) override {}
  void CopyInto(QN_2D_Light&, QN_DocResManager&) const override {}
};

class FakeUnderwaterLight final : public LegacyLightOf<UnderwaterLightMedia, FakeUndervater> {
 public:
  FakeUnderwaterLight()
      : LegacyLightOf(kUnderwaterLight, L"{EEC95C24-AAC2-4D6F-A94C-DE6C73D6EA84}", 3,
                      &MakeEngineLight<CreateFakeUndervater>) {}

 private:
  // Only the speed is stored, and it is read in every version.
  void ReadOwnFields(LegacyArchive& archive, int) override { speed_ = ReadUInt(archive); }
  // The legacy speed ran twice as fast as the effect's.
  void CopyInto(UnderwaterLightMedia& light, QN_DocResManager&) const override {
    // For example, a legacy speed of 50 becomes 25, and the result is then held to the effect's
    // speed range.
    light.effect.speed.SetValue(QN_FX_Constructor::kSpeedRange.Hold(speed_ / 2), nullptr);
  }

  unsigned int speed_ = 50;
};

class FaleLake2DLight final : public LegacyLightOf<WaterMirrorLightMedia, FakeLake2D> {
 public:
  FaleLake2DLight()
      : LegacyLightOf(kLakeMirrorLight, L"{203E2CAA-3CA2-4F48-94AC-57C4C6D1DEEB}", 4,
                      &MakeEngineLight<CreateFakeLake2D>) {}

  // The water height and wave speed are the first fields of every version's settings, so
  // ReadOwnFields starts with this call.
  void ReadFirstLayoutSettings(LegacyArchive& archive) override {
    waterHeight_ = ReadUInt(archive);
    waveSpeed_ = ReadUInt(archive);
  }

 private:
  // Version 0 or 1 carries only height and speed; version 2 adds the tint, wave and reflection
  // fields; version 3 adds the embedded lake record. Fields a version lacks keep the defaults
  // below.
  void ReadOwnFields(LegacyArchive& archive, int version) override {
    ReadFirstLayoutSettings(archive);
    if (version < 2) return;
    tintColour_ = ReadColour(archive);
    tintOpacity_ = ReadUInt(archive);
    edgeSize_ = ReadUInt(archive);
    tintFade_ = ReadUInt(archive);
    waveAmplitude_ = ReadUInt(archive);
    waveFade_ = ReadUInt(archive);
    waveScale_ = ReadUInt(archive);
    reflectionDetail_ = ReadInt(archive);
    if (version < 3) return;
    const int lakeVersion = ReadEmbeddedVersion(archive);
    // The embedded record is read into the engine light while ReadRecord keeps the light's own
    // manager current.
    FakeLake2D::ReadFields(archive.Stream(), EngineOfKind(), lakeVersion);
  }

  void CopyInto(WaterMirrorLightMedia& light, QN_DocResManager&) const override {
    light.waveScale.SetValue(Percent(waveScale_), nullptr);
    light.waveSpeed.SetValue(Percent(waveSpeed_), nullptr);
    light.waterHeight.SetValue(Percent(waterHeight_), nullptr);
    light.waveFade.SetValue(Percent(waveFade_), nullptr);
    light.tintOpacity.SetValue(Percent(tintOpacity_), nullptr);
    light.tintFade.SetValue(Percent(tintFade_), nullptr);
    light.waveAmplitude.StoreQuietly(Percent(waveAmplitude_));
    light.edgeSize.StoreQuietly(Percent(edgeSize_));
    // Reflection detail is clamped rather than treated as a percent. For example, -3 becomes 0.
    light.reflectionDetail.StoreQuietly(std::clamp(reflectionDetail_, 0, FakeLake2D::kMaxReflectionDetail));
    light.tintColour.StoreQuietly(tintColour_);
    // Of the engine lake only its bump map reaches the new light.
    light.CopyMaskFrom(EngineOfKind());
  }

  unsigned int waterHeight_ = 25;
  unsigned int waveSpeed_ = 50;
  unsigned long tintColour_ = 0x408000;
  unsigned int tintOpacity_ = 31;
  unsigned int edgeSize_ = 7;
  unsigned int tintFade_ = 58;
  unsigned int waveAmplitude_ = 25;
  unsigned int waveFade_ = 100;
  unsigned int waveScale_ = 100;
  int reflectionDetail_ = 1;
};

// Fire on, distortion on and the bump layer live in the engine flame, with its
// defaults until the record says otherwise.
class FireLightEditor final : public LegacyLightOf<FireLightMedia2, QN_FlameLight> {
 public:
  FireLightEditor()
      : LegacyLightOf(kFlameLight, L"{0BB71847-D077-40F3-9E08-26BB99387C86}", 3, &MakeEngineLight<CreateFlameLight>) {}

 private:
  // Version 1 stores one extra int before the fire offset, which is discarded, and it turns
  // distortion off. Version 0 has no such int and keeps the engine flame's defaults.
  void ReadOwnFields(LegacyArchive& archive, int version) override {
    QN_FlameLight& flame = EngineOfKind();
    if (version == 1) {
      ReadInt(archive);
      flame.distortionOn.StoreQuietly(0);
    }
    fireOffset_ = ReadUInt(archive);
    fireSpeed_ = ReadUInt(archive);
    if (version < 2) return;
    QN_IOF_Virtual& stream = archive.Stream();
    // The pictures of an older fire; the new flame keeps its own.
    ReadResourceKey(stream);
    // Both resource keys are still read so that the fields after them line up.
    ReadResourceKey(stream);
    unsigned long distortionOn = 0;
    unsigned long fireOn = 0;
    stream.ReadULong(distortionOn);
    stream.ReadULong(fireOn);
    // The stored unsigned long flags are narrowed to int for the engine's settings.
    flame.distortionOn.StoreQuietly(static_cast<int>(distortionOn));
    flame.fireOn.StoreQuietly(static_cast<int>(fireOn));
    BumpDistortLayer& bump = flame.bumpLayer;
    bump.bumpImage.Read(stream);
    bump.effectLink.Read(stream);
    // The bump sliders go into the engine layer, and CopyInto reads them back from there. Records
    // older than version 2 therefore pass on the engine's defaults.
    bump.bumpScale.SetValue(ReadUInt(archive), nullptr);
    bump.speed.SetValue(ReadUInt(archive), nullptr);
    bump.strength.SetValue(ReadUInt(archive), nullptr);
  }

  void CopyInto(FireLightMedia2& light, QN_DocResManager&) const override {
    const QN_FlameLight& flame = EngineOfKind();
    // Both flags come from the engine flame, whether they were read from the record or left at its
    // defaults.
    light.fireOn.StoreQuietly(flame.fireOn.Value());
    light.distortionOn.StoreQuietly(flame.distortionOn.Value());
    light.fireOffset.StoreQuietly(Percent(fireOffset_));
    light.fire.speed.SetValue(QN_FX_Constructor::kSpeedRange.Hold(fireSpeed_), nullptr);
    const BumpDistortLayer& from = flame.bumpLayer;
    BumpDistortLayer& to = light.bumpLayer;
    to.bumpImage.AssignKey(from.bumpImage);
    to.effectLink.AssignKey(from.effectLink);
    to.speed.SetValue(from.speed.Value(), nullptr);
    // Strength and scale are stored without notification but still get their scaled values.
    StoreScaledQuietly(to.strength, from.strength.Value());
    StoreScaledQuietly(to.bumpScale, from.bumpScale.Value());
  }

  unsigned int fireOffset_ = 0;
  unsigned int fireSpeed_ = 50;
};

// The mode lives in the engine light.
class WaterRingsEditor final : public LegacyLightOf<WaterRingsLightMedia, QN_WaterRingLight> {
 public:
  WaterRingsEditor()
      : LegacyLightOf(kWaterRingsLight, L"{390C6F8E-E78E-499B-BD8A-193867835F8C}", 3,
                      &MakeEngineLight<CreateWaterRingLight>) {}

 private:
  // The nine values are read in the order of this list, which is the order in the record, and
  // every version carries them.
  void ReadOwnFields(LegacyArchive& archive, int version) override {
    for (unsigned int* value : {&rowsFactor_, &waveSpeed_, &density_, &dropRate_, &dropStrength_, &damping_,
                                &refraction_, &specular_, &shininess_})
      *value = ReadUInt(archive);
    if (version < 2) return;
    const int ringsVersion = ReadEmbeddedVersion(archive);
    // From version 2 on, the embedded rings record follows and goes into the engine light; its
    // mode is what CopyInto takes.
    QN_WaterRingLight::ReadFields(archive.Stream(), EngineOfKind(), ringsVersion);
  }

  // Of the engine light only its mode reaches the new one.
  void CopyInto(WaterRingsLightMedia& light, QN_DocResManager&) const override {
    light.mode.StoreQuietly(EngineOfKind().mode.Value());
    light.waveSpeed.StoreQuietly(Percent(waveSpeed_));
    light.rowsFactor.StoreQuietly(Percent(rowsFactor_));
    light.density.StoreQuietly(Percent(density_));
    light.dropStrength.StoreQuietly(Percent(dropStrength_));
    light.damping.StoreQuietly(Percent(damping_));
    light.refraction.StoreQuietly(Percent(refraction_));
    // The drop rate is held to the engine's own range, not to the slider percent range.
    light.dropRate.SetValue(QN_WaterRingLight::kDropRateRange.Hold(dropRate_), nullptr);
    light.specular.SetValue(Percent(specular_), nullptr);
    light.shininess.SetValue(Percent(shininess_), nullptr);
  }

  unsigned int rowsFactor_ = 0;
  unsigned int waveSpeed_ = 0;
  unsigned int density_ = 0;
  unsigned int dropRate_ = 30;
  unsigned int dropStrength_ = 50;
  unsigned int damping_ = 50;
  unsigned int refraction_ = 20;
  unsigned int specular_ = 90;
  unsigned int shininess_ = 50;
};

// Builds a link to a resource id in a library module. The kinds use these as default images that a
// record replaces.
ResourceFileLink LibraryImage(int id) {
  ResourceFileLink link;
  link.resourceId = id;
  link.moduleName = L"Lorvask.dll";
  return link;
}

class MatrixCodeLight final : public LegacyLightOf<MatrixMedia, QN_MatrixCodeLight> {
 public:
  MatrixCodeLight()
      : LegacyLightOf(kFallingCodeLight, L"{3626F43B-7D2E-41A4-B0BA-ADC2A2B8A7D1}", 2,
                      &MakeEngineLight<CreateMatrixCodeLight>) {}

 private:
  // Every version stores all these fields in this order, so the version is ignored.
  void ReadOwnFields(LegacyArchive& archive, int) override {
    glyphImage_ = ReadFileLink(archive);
    cellSize_ = ReadUInt(archive);
    density_ = ReadUInt(archive);
    spinners_ = ReadUInt(archive);
    opacity_ = ReadUInt(archive);
    glints_ = ReadInt(archive);
    normalColour_ = ReadColour(archive);
    brightColour_ = ReadColour(archive);
    dropMode_ = ReadInt(archive);
    background_ = ReadInt(archive);
  }

  void CopyInto(MatrixMedia& light, QN_DocResManager& manager) const override {
    light.cellSize.StoreQuietly(MatrixMedia::kCellSizeRange.Hold(cellSize_));
    light.density.StoreQuietly(MatrixMedia::kDensityRange.Hold(density_));
    light.spinners.StoreQuietly(MatrixMedia::kSpinnersRange.Hold(spinners_));
    // Any nonzero value becomes 1. For example, 5 gives 1.
    light.glints.StoreQuietly(glints_ != 0 ? 1 : 0);
    light.background.StoreQuietly(
        HeldChoice(static_cast<unsigned int>(background_), MatrixMedia::kBackgrounds, MatrixMedia::kPictureUnder));
    light.dropMode.StoreQuietly(
        HeldChoice(static_cast<unsigned int>(dropMode_), GlyphColumns::kDropModes, GlyphColumns::kEither));
    light.normalColour.StoreQuietly(normalColour_);
    light.brightColour.StoreQuietly(brightColour_);
    light.opacity.SetValue(MatrixMedia::kOpacityRange.Hold(opacity_), nullptr);
    // The glyph image is registered in the document's manager, not in the light's own.
    light.glyphLink.AssignKey(MakeImageLinkFromRecord(glyphImage_, manager));
  }

  ResourceFileLink glyphImage_ = LibraryImage(40);
  unsigned int cellSize_ = 16;
  unsigned int density_ = 20;
  unsigned int spinners_ = 50;
  unsigned int opacity_ = 0;
  int glints_ = 0;
  unsigned long normalColour_ = MatrixMedia::kNormalColour;
  unsigned long brightColour_ = MatrixMedia::kBrightColour;
  int dropMode_ = 2;
  int background_ = 0;
};

class GlassBallLight final : public LegacyLightOf<GlobeMedia, QN_GlassBallLight> {
 public:
  GlassBallLight()
      : LegacyLightOf(kGlassBallLight, L"{AA97DE2A-7BCD-4276-8A2A-A736B86A63BF}", 2,
                      &MakeEngineLight<CreateGlassBallLight>) {}

 private:
  // The background picture is the only field stored as a name-first blob. Every other image is a
  // file-link record.
  void ReadOwnFields(LegacyArchive& archive, int) override {
    highlightImage_ = ReadFileLink(archive);
    shadeImage_ = ReadFileLink(archive);
    standImage_ = ReadFileLink(archive);
    size_ = ReadUInt(archive);
    magnification_ = ReadUInt(archive);
    turnSpeed_ = ReadUInt(archive);
    shadeOn_ = ReadInt(archive);
    standOn_ = ReadInt(archive);
    highlightOn_ = ReadInt(archive);
    topColour_ = ReadColour(archive);
    bottomColour_ = ReadColour(archive);
    motion_ = ReadInt(archive);
    backgroundKind_ = ReadInt(archive);
    backgroundPicture_ = archive.ReadBlobNameFirst();
    position_.x = ReadInt(archive);
    position_.y = ReadInt(archive);
  }

  void CopyInto(GlobeMedia& light, QN_DocResManager& manager) const override {
    // The images are registered in the document manager passed to Convert.
    light.backgroundPicture.AssignKey(MakeImageLinkFromBlob(backgroundPicture_, manager));
    light.highlightImage.AssignKey(MakeImageLinkFromRecord(highlightImage_, manager));
    light.shadeImage.AssignKey(MakeImageLinkFromRecord(shadeImage_, manager));
    light.standImage.AssignKey(MakeImageLinkFromRecord(standImage_, manager));
    light.turnSpeed.SetValue(Percent(turnSpeed_), nullptr);
    // Each coordinate is held to the picture pixel range separately.
    light.position.StoreQuietly(POINT{kPicturePixelRange.Hold(position_.x), kPicturePixelRange.Hold(position_.y)});
    light.size.StoreQuietly(Percent(size_));
    light.magnification.StoreQuietly(Percent(magnification_));
    light.highlightOn.StoreQuietly(highlightOn_);
    light.shadeOn.StoreQuietly(shadeOn_);
    light.standOn.StoreQuietly(standOn_);
    light.backgroundKind.StoreQuietly(backgroundKind_);
    light.motion.StoreQuietly(motion_);
    light.topColour.StoreQuietly(topColour_);
    light.bottomColour.StoreQuietly(bottomColour_);
  }

  ResourceFileLink highlightImage_ = LibraryImage(58);
  ResourceFileLink shadeImage_ = LibraryImage(59);
  ResourceFileLink standImage_ = LibraryImage(60);
  unsigned int size_ = 100;
  unsigned int magnification_ = 0;
  unsigned int turnSpeed_ = 0;
  int shadeOn_ = 1;
  int standOn_ = 0;
  int highlightOn_ = 1;
  unsigned long topColour_ = GlobeMedia::kTopColour;
  unsigned long bottomColour_ = GlobeMedia::kBottomColour;
  int motion_ = 3;
  int backgroundKind_ = 0;
  QN_FileLink backgroundPicture_;
  POINT position_{0, 0};
};

}  // namespace

// --- the common record ---------------------------------------------------------------

void SlideMedia::ReadRecord(LegacyArchive& archive) {
  // With kVersionLimit 4, versions 0 to 3 are accepted, and the three duration texts follow in
  // every one of them.
  const int version = archive.ReadPrologue(kGuidText, kVersionLimit);
  QN_IOF_Virtual& stream = archive.Stream();
  stream.ReadString(fadeIn);
  stream.ReadString(fadeOut);
  stream.ReadString(show);
  // Versions 0 and 1 add nothing after the durations. Version 2 makes its objects right away;
  // version 3 only collects them in pending for MakePendingObjects.
  if (version == 2) ReadOldObjectList(archive);
  if (version == 3) pending = ReadRegisteredList<QN_ABObj_Constructor>(stream);
}

// An entry whose class GUID names no legacy object cannot be skipped: its
// record has no length. The object read only serves to make its runtime object.
void SlideMedia::ReadOldObjectList(LegacyArchive& archive) {
  // The least bytes an entry can take is passed along: 4 for its GUID text count and 4 for its
  // version.
  const int count = ReadCount(archive.Stream(), kMinOldObjectBytes);
  std::vector<SharedRef<QN_ABObj>> made;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<QN_ABObj_Constructor> object = CreateLegacyEditorObject(archive.ReadGuidText());
    if (!object) AfxThrowArchiveException(kBadClassCause);
    // Each object reads its own record from the archive, so the entries must be read in order.
    object->SerializeArchive(archive.Archive());
    AppendRuntimeObject(*object, made);
  }
  // The list is replaced only after every entry has been read, so a throw partway through leaves
  // objects unchanged.
  objects = std::move(made);
}

void SlideMedia::MakePendingObjects() {
  // Made objects are appended after any already in the list. Null entries are skipped, and
  // clearing pending means a second call adds nothing.
  for (const auto& object : pending)
    if (object) AppendRuntimeObject(*object, objects);
  pending.clear();
}

void SlideMedia::SyncObjectLayout() {
  for (const auto& object : objects)
    if (object) object->SyncLayout();
}

// --- legacy lights ---------------------------------------------------------------------

AbstractLight::AbstractLight(int kind, std::wstring_view guidText, int versionLimit,
                             EngineLightFactory makeEngineLight)
    : kind_(kind),
      guidText_(guidText),
      versionLimit_(versionLimit),
      engineResources_(std::make_unique<QN_DocResManager>()) {
  // The own manager is current while the factory runs, so whatever the engine light loads as it is
  // made goes into that manager.
  CurrentDocResManagerScope engine(*engineResources_);
  engineLight_ = makeEngineLight();
}

AbstractLight::~AbstractLight() = default;

void AbstractLight::ReadRecord(LegacyArchive& archive) {
  // The order is prologue, common record, then own fields. The common record is read before the
  // scope below, so its objects use the manager that was already current.
  const int version = archive.ReadPrologue(guidText_, versionLimit_);
  media_.ReadRecord(archive);
  // The kind's settings may carry records of the engine light.
  CurrentDocResManagerScope engine(*engineResources_);
  ReadOwnFields(archive, version);
}

void AbstractLight::SetPicture(const QN_FileLink& picture) {
  CurrentDocResManagerScope engine(*engineResources_);
  // The picture is wrapped in a resource link with 0 and an empty module name.
  engineLight_->SetPicture(ResourceFileLink{picture, 0, L""});
}

// The device objects go through a loss and a reset as the legacy editor's
// selection put them, with the document's manager current; the resize
// republishes the picture layout, which the objects' pixel places follow.
void AbstractLight::Select(std::uint32_t outputWidth, std::uint32_t outputHeight) {
  engineLight_->LostDeviceObjects();
  engineLight_->ResetDeviceObjects();
  engineLight_->Resize(outputWidth, outputHeight);
  media_.SyncObjectLayout();
}

// The default reads nothing; only the lake kind overrides it.
void AbstractLight::ReadFirstLayoutSettings(LegacyArchive&) {}

std::unique_ptr<QN_SlideMedia> AbstractLight::Convert(const QN_FileLink& picture, QN_DocResManager& manager) const {
  // The picture is assigned before the kind's settings are copied. The light is then moved into a
  // shared reference that the slide holds.
  std::unique_ptr<QN_2D_Light> light = NewLight();
  light->picture.AssignKey(MakeImageLinkFromBlob(picture, manager));
  CopySettings(*light, manager);
  auto slide = std::make_unique<QN_SlideMedia>(SharedRef<QN_2D_Light>(std::move(light)), kind_);
  slide->lightKind.StoreQuietly(kind_);
  // Held as a saved slide is read, so that the converted slide plays, saves
  // and opens again alike.
  slide->fadeIn.StoreQuietly(QN_SlideMedia::kFadeRange.Hold(ParseLegacyDuration(media_.fadeIn)));
  slide->fadeOut.StoreQuietly(QN_SlideMedia::kFadeRange.Hold(ParseLegacyDuration(media_.fadeOut)));
  slide->show.StoreQuietly(QN_SlideMedia::kShowRange.Hold(ParseLegacyDuration(media_.show)));
  // The legacy list drew its first object last; the slide draws its first on top.
  for (auto object = media_.objects.rbegin(); object != media_.objects.rend(); ++object)
    if (*object && (*object)->Owner()) AppendRuntimeObject(*(*object)->Owner(), slide->objects);
  return slide;
}

// Each kind value names one class, and any value other than these seven gives null.
std::unique_ptr<AbstractLight> CreateLegacyLight(int kind) {
  switch (kind) {
    case kPlainLight: return std::make_unique<NoEffectLight>();
    case kUnderwaterLight: return std::make_unique<FakeUnderwaterLight>();
    case kLakeMirrorLight: return std::make_unique<FaleLake2DLight>();
    case kFlameLight: return std::make_unique<FireLightEditor>();
    case kWaterRingsLight: return std::make_unique<WaterRingsEditor>();
    case kFallingCodeLight: return std::make_unique<MatrixCodeLight>();
    case kGlassBallLight: return std::make_unique<GlassBallLight>();
    default: return nullptr;
  }
}

// Examples: "  -5" gives 0, " 7x" gives 7, "" gives 0, and "99999999999" gives UINT_MAX.
unsigned int ParseLegacyDuration(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
  unsigned long long value = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    value = value * 10 + static_cast<unsigned long long>(text[at] - L'0');
    // Capping after each digit keeps value at or below UINT_MAX, so value * 10 + 9 always fits in
    // unsigned long long.
    if (value > UINT_MAX) value = UINT_MAX;
  }
  return negative ? 0u : static_cast<unsigned int>(value);
}
