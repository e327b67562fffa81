// Every number that a project stores, at the values the editor never writes:
// for one object of every scene class (the library's catalogue templates) and
// every light, each numeric field of its record (found by writing it) is set to
// 0, -1, its type's largest value and, for floats, NaN and the infinities. The
// record is read by the editor's stream (the archive) and by the players'
// (memory block and file); each read ends whole or in the stream's own failure,
// all three make the same object, and every value it holds is within the range
// that the editor offers. The object is then played and drawn for 100 frames
// within a time and a memory limit.
//
// ctest runs the table in a few entries (scene objects in shards, the lights in
// one), each through a filter in the environment.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "EveryClassDeviceTest.h"
#include "EveryClassScene.h"
#include "StoredFieldList.h"
#include "TemplateMakers.h"
#include "TestDevice.h"
#include "TestSupport.h"
#include "core/QN_DocResManager.h"
#include "core/ReaderRegistry.h"
#include "objects/EffectFields.h"
#include "objects/QN_3D_Obj_Ctrl.h"
#include "objects/QN_3D_in_2D_array.h"
#include "objects/QN_BaseSpriteProp.h"
#include "objects/QN_BackgroundCopy.h"
#include "objects/QN_ButterflyConstructor.h"
#include "objects/QN_CentralBased.h"
#include "objects/QN_DirectionBased.h"
#include "objects/QN_ExpandFX.h"
#include "objects/QN_ExplosionConstructor.h"
#include "objects/QN_FX_Constructor.h"
#include "objects/QN_FireFX.h"
#include "objects/QN_FishConstructor.h"
#include "objects/QN_FlowConstructor.h"
#include "objects/QN_FlowerConstructor.h"
#include "objects/QN_FogConstructor.h"
#include "objects/QN_GrassConstructor.h"
#include "objects/QN_LightFX.h"
#include "objects/QN_MoveFX.h"
#include "objects/QN_PatternBrush.h"
#include "objects/QN_RadialWaveFX.h"
#include "objects/QN_Sound.h"
#include "objects/QN_StatBaseFXCtrl.h"
#include "objects/QN_StaticTextConstructor.h"
#include "objects/QN_ViewObjCtrl.h"
#include "objects/QN_WaterFX.h"
#include "objects/QN_WavesFX.h"
#include "render/CoreConnection.h"
#include "render/FakeLake2D.h"
#include "render/FakeUndervater.h"
#include "render/GlyphColumns.h"
#include "render/QN_FlameLight.h"
#include "render/QN_GlassBallLight.h"
#include "render/QN_MatrixCodeLight.h"
#include "render/QN_SlideShow_Light.h"
#include "render/QN_WaterRingLight.h"
#include "render/ScreenLayout.h"

namespace {

// The device size that every subject is drawn at.
constexpr UINT kWidth = 64;
constexpr UINT kHeight = 48;
constexpr int kFrames = 100;
// The time passed to FrameMove for frame n is n × 0.1, so 100 frames cover 0 to 9.9.
constexpr double kFrameStep = 0.1;
// Generous for a loaded machine that draws in software: the water rings'
// densest grid the editor offers takes about 40 s there; an unbounded value
// took hours.
constexpr auto kDrawingTimeLimit = std::chrono::seconds(90);
// The largest single block, and the growth of the process's private memory,
// that reading and playing one object may cost.
constexpr std::size_t kLargestBlock = 64u << 20;
// 512 MiB. The growth is measured across PlayAndDraw, from before the show is built to after it is
// destroyed.
constexpr std::size_t kPrivateGrowthLimit = 512u << 20;

// One object of a scene class, or a light of one kind.
struct Subject {
  // Also used as the test's name in the INSTANTIATE call at the end.
  std::string name;
  // The recipe's slot id, found again with FindTemplateRecipe when the subject is written.
  int templateSlot = 0;  // scene objects
  // -1 marks a scene object. Any kind from zero up marks a light.
  int lightKind = -1;    // lights
  bool IsLight() const { return lightKind >= 0; }
};

// The first template of each engine class, then every light.
std::vector<Subject> EverySubject() {
  std::vector<Subject> subjects;
  std::set<std::string> classes;
  for (const TemplateRecipe& recipe : TemplateRecipes()) {
    const std::string engineClass(SlotById(recipe.slotId).engineClass);
    // The set insert succeeds only the first time an engine class is seen, so later templates of
    // the same class are skipped.
    if (classes.insert(engineClass).second) subjects.push_back({engineClass, recipe.slotId});
  }
  // Lights keep templateSlot 0, and their names are prefixed with Light_ so they stay apart from
  // class names.
  for (int kind : kEveryLightKind) subjects.push_back({std::string("Light_") + LightKindName(kind), 0, kind});
  return subjects;
}

// --- the editor's ranges ---------------------------------------------------------

template <class T>
void ExpectIn(const char* what, T value, const StoredRange<T>& range) {
  // The message gives the field's label, its value and the range, so a failure names the number at
  // fault.
  EXPECT_TRUE(range.Contains(value)) << what << " = " << value << ", not in " << range.low << ".." << range.high;
}

void ExpectFinite(const char* what, float value) { EXPECT_TRUE(std::isfinite(value)) << what << " = " << value; }

// One of a list's choices.
void ExpectChoice(const char* what, int value, int choices) {
  // A valid choice is an index from 0 up to one less than the number of choices.
  EXPECT_TRUE(0 <= value && value < choices) << what << " = " << value << ", not one of " << choices << " choices";
}

void ExpectFlag(const char* what, int value) { ExpectChoice(what, value, 2); }

void ExpectHeldFloat(const char* what, float value, const StoredRange<float>& range) {
  // Checks finiteness first, so a NaN or an infinity fails with its own message as well as any
  // range failure.
  ExpectFinite(what, value);
  ExpectIn(what, value, range);
}

void ExpectPicturePoint(const char* what, const D3DXVECTOR3& point) {
  for (float value : {point.x, point.y, point.z}) {
    ExpectFinite(what, value);
    ExpectIn(what, value, kPicturePixelRangeF);
  }
}

void ExpectRegion(const QN_ViewObjCtrl& object) {
  ExpectIn("speed", object.speed.Value(), QN_ViewObjCtrl::kSpeedRange);
  const MediaRectangle& region = object.pixelRegion;
  // All six pixel values of the region share the picture's pixel range.
  for (int edge : {region.left.Value(), region.right.Value(), region.top.Value(), region.bottom.Value(),
                   region.x.Value(), region.y.Value()})
    ExpectIn("region", edge, kPicturePixelRange);
  // The fractions are only required to be finite. No range is checked for them.
  for (float fraction : {object.regionLeft, object.regionRight, object.regionTop, object.regionBottom})
    ExpectFinite("region fraction", fraction);
}

void ExpectSprite(const QN_BaseSpriteProp& sprite) {
  ExpectIn("count", sprite.count.Value(), QN_BaseSpriteProp::kCountRange);
  ExpectIn("size", sprite.size.Value(), QN_BaseSpriteProp::kSizeRange);
  ExpectIn("transparency", sprite.transparency.Value(), kPercentRange);
  ExpectIn("strip frames", sprite.stripFrames, QN_BaseSpriteProp::kStripFramesRange);
  // Like the fractions, the reserved rate has no range here, only finiteness.
  ExpectFinite("reserved rate", sprite.reservedRate);
  ExpectHeldFloat("pulse rate", sprite.pulseRate, QN_BaseSpriteProp::kPulseRateRange);
  ExpectHeldFloat("phase minimum", sprite.phaseMin, QN_BaseSpriteProp::kPhaseRange);
  ExpectHeldFloat("phase maximum", sprite.phaseMax, QN_BaseSpriteProp::kPhaseRange);
  ExpectHeldFloat("size factor", sprite.sizeRange.min, QN_BaseSpriteProp::kSizeFactorRange);
  ExpectHeldFloat("size factor", sprite.sizeRange.max, QN_BaseSpriteProp::kSizeFactorRange);
  ExpectHeldFloat("strip rate", sprite.stripRate, QN_BaseSpriteProp::kStripRateRange);
  ExpectChoice("blend mode", sprite.blendMode.Value(), QN_BaseSpriteProp::kBlendModes);
  ExpectFlag("flip vertical", sprite.flipVertical.Value());
  ExpectFlag("flip horizontal", sprite.flipHorizontal.Value());
  ExpectFlag("static geometry", sprite.staticGeometry.Value());
}

// Each dynamic_cast adds the checks of one more class the effect may be. An object that matches
// several classes gets all of their checks. Lights reuse this function for the effects they hold.
void ExpectEffect(const QN_FX_Constructor& fx) {
  ExpectIn("effect speed", fx.speed.Value(), QN_FX_Constructor::kSpeedRange);
  ExpectFlag("use background", fx.useBackground.Value());
  ExpectIn("effect scale", fx.scale.Value(), QN_FX_Constructor::kScaleRange);
  if (auto* central = dynamic_cast<const QN_CentralBased*>(&fx)) ExpectPicturePoint("centre", central->center.Value());
  if (auto* directed = dynamic_cast<const QN_DirectionBased*>(&fx)) {
    ExpectIn("amplitude", directed->amplitude.Value(), kPercentRange);
    ExpectIn("direction", directed->directionDeg.Value(), kAngleRange);
  }
  if (auto* brush = dynamic_cast<const QN_PatternBrush*>(&fx)) {
    ExpectIn("pattern zoom", brush->zoom.Value(), QN_PatternBrush::kZoomRange);
    ExpectIn("pattern direction", brush->directionDeg.Value(), kAngleRange);
    ExpectFlag("pattern flip", brush->flipVertical.Value());
    ExpectFlag("pattern flip", brush->flipHorizontal.Value());
  }
  if (auto* copy = dynamic_cast<const QN_BackgroundCopy*>(&fx)) {
    ExpectFlag("copy flip", copy->flipVertical.Value());
    ExpectFlag("copy flip", copy->flipHorizontal.Value());
  }
  if (auto* move = dynamic_cast<const QN_MoveFX*>(&fx)) ExpectChoice("move mode", move->mode.Value(), QN_MoveFX::kModes);
  if (auto* light = dynamic_cast<const QN_LightFX*>(&fx))
    ExpectChoice("light mode", light->mode.Value(), QN_LightFX::kModes);
  if (auto* expand = dynamic_cast<const QN_ExpandFX*>(&fx)) ExpectFlag("harmonic", expand->harmonic.Value());
  if (auto* fire = dynamic_cast<const QN_FireFX*>(&fx)) {
    ExpectIn("fire stretch", fire->stretch.Value(), QN_FireFX::kStretchRange);
    ExpectIn("fire density", fire->density.Value(), QN_FireFX::kDensityRange);
    ExpectIn("fire brightness", fire->brightness.Value(), QN_FireFX::kBrightnessRange);
    ExpectChoice("fire shape", fire->shape.Value(), QN_FireFX::kShapes);
    ExpectChoice("fire quad mode", fire->quadMode.Value(), QN_FireFX::kQuadModes);
    for (const auto& corner : fire->area.corners) ExpectPicturePoint("fire corner", corner.Value());
  }
  if (auto* water = dynamic_cast<const QN_WaterFX*>(&fx)) {
    ExpectIn("water wavelength", water->wavelength.Value(), QN_WaterFX::kWavelengthRange);
    // The water perspective has no range constant of its own, so one is built from its minimum and
    // maximum.
    ExpectIn("water perspective", water->perspective.Value(),
             StoredRange<unsigned int>{QN_WaterFX::kMinPerspective, QN_WaterFX::kMaxPerspective});
  }
  if (auto* waves = dynamic_cast<const QN_WavesFX*>(&fx)) {
    ExpectIn("waves wavelength", waves->wavelength.Value(), QN_WavesFX::kWavelengthRange);
    ExpectFlag("longitudinal", waves->longitudinal.Value());
  }
  if (auto* radial = dynamic_cast<const QN_RadialWaveFX*>(&fx)) {
    ExpectIn("radial wavelength", radial->wavelength.Value(), QN_RadialWaveFX::kWavelengthRange);
    ExpectFlag("reverse", radial->reverse.Value());
  }
}

void ExpectEffectSprite(const QN_StatBaseFXCtrl& object) {
  ExpectPicturePoint("position", object.position.Value());
  ExpectIn("box width", object.width.Value(), QN_StatBaseFXCtrl::kBoxRange);
  ExpectIn("box height", object.height.Value(), QN_StatBaseFXCtrl::kBoxRange);
  if (auto* explosion = dynamic_cast<const QN_ExplosionConstructor*>(&object)) {
    for (const auto* stage : {&explosion->stageOne, &explosion->stageTwo, &explosion->stageThree})
      ExpectIn("explosion stage", stage->Value(), QN_ExplosionConstructor::kStageRange);
    ExpectIn("explosion delay", explosion->delay.Value(), QN_ExplosionConstructor::kWaitRange);
    ExpectIn("explosion pause", explosion->pause.Value(), QN_ExplosionConstructor::kWaitRange);
    ExpectIn("explosion seed", explosion->seed.Value(), QN_ExplosionConstructor::kSeedRange);
    ExpectFlag("seed switch", explosion->seedSwitch.Value());
  }
  if (auto* text = dynamic_cast<const QN_StaticTextConstructor*>(&object)) {
    for (const auto* time : {&text->fadeIn, &text->fadeOut, &text->hold, &text->delay})
      ExpectIn("text timing", time->Value(), QN_StaticTextConstructor::kTimingRange);
    ExpectChoice("vertical alignment", text->verticalAlignment.Value(), QN_StaticTextConstructor::kAlignments);
    ExpectChoice("horizontal alignment", text->horizontalAlignment.Value(), QN_StaticTextConstructor::kAlignments);
    // The text is bounded by length, not by a range.
    EXPECT_LE(text->text.Value().size(), QN_StaticTextConstructor::kMaxTextLength) << "text length";
    ExpectIn("font height", text->font.Value().height, QN_StaticTextConstructor::kFontHeightRange);
  }
}

// The casts are independent rather than exclusive. An object is checked against every base and
// class it matches, such as the region and the sprite settings together.
void ExpectSceneObject(const QN_ABObj_Constructor& object) {
  if (auto* view = dynamic_cast<const QN_ViewObjCtrl*>(&object)) ExpectRegion(*view);
  if (auto* sprite = dynamic_cast<const QN_BaseSpriteProp*>(&object)) ExpectSprite(*sprite);
  if (auto* fxSprite = dynamic_cast<const QN_StatBaseFXCtrl*>(&object)) ExpectEffectSprite(*fxSprite);
  if (auto* fx = dynamic_cast<const QN_FX_Constructor*>(&object)) ExpectEffect(*fx);
  if (auto* mesh = dynamic_cast<const QN_3D_Obj_Ctrl*>(&object)) {
    ExpectIn("3D count", mesh->count.Value(), QN_3D_Obj_Ctrl::kCountRange);
    ExpectIn("3D size", mesh->size.Value(), QN_3D_Obj_Ctrl::kSizeRange);
  }
  if (auto* butterfly = dynamic_cast<const QN_ButterflyConstructor*>(&object))
    ExpectIn("wing scale", butterfly->wingScale, QN_ButterflyConstructor::kWingScaleRange);
  if (auto* array = dynamic_cast<const QN_3D_in_2D_array_Constructor*>(&object)) {
    ExpectIn("array count", array->count.Value(), QN_3D_in_2D_array_Constructor::kCountRange);
    ExpectIn("array size", array->anim.size.Value(), QN_3D_in_2D_array_Constructor::kSizeRange);
    ExpectIn("array direction", array->anim.directionDeg, kAngleRange);
  }
  if (auto* fish = dynamic_cast<const QN_FishConstructor*>(&object))
    for (float speed : {fish->maxHorizontalSpeed, fish->maxVerticalSpeed}) ExpectIn("swim speed", speed, kPictureSpeedRange);
  if (auto* fog = dynamic_cast<const QN_FogConstructor*>(&object))
    for (float speed : {fog->maxHorizontalSpeed, fog->maxVerticalSpeed}) ExpectIn("fog speed", speed, kPictureSpeedRange);
  if (auto* flow = dynamic_cast<const QN_FlowConstructor*>(&object)) {
    ExpectIn("flow speed", flow->flowSpeed, kPictureSpeedRange);
    ExpectChoice("rotation mode", flow->rotationMode.Value(), QN_FlowConstructor::kRotationModes);
    for (const QN_BoundControl& edge : flow->edges) {
      ExpectChoice("edge mode", edge.mode.Value(), QN_BoundControl::kModes);
      for (const auto* time : {&edge.fadeOutMs, &edge.fadeInMs, &edge.delayMinMs, &edge.delayMaxMs})
        ExpectIn("edge time", time->Value(), QN_BoundControl::kTimeRange);
    }
  }
  if (auto* flower = dynamic_cast<const QN_FlowerConstructor*>(&object)) ExpectIn("sway", flower->sway, kSwayDegreesRange);
  if (auto* grass = dynamic_cast<const QN_GrassConstructor*>(&object)) ExpectIn("sway", grass->sway, kSwayDegreesRange);
  if (auto* sound = dynamic_cast<const QN_Sound_Ctrl*>(&object)) {
    for (const auto* value : {&sound->volume, &sound->pan, &sound->intervalMin, &sound->intervalMax})
      ExpectIn("sound setting", value->Value(), kPercentRange);
    ExpectFlag("play mode", sound->playMode.Value());
  }
}

void ExpectLight(const QN_2D_Light& light) {
  ExpectIn("camera zoom", light.camera.zoom.Value(), QNM_Camera::kZoomRange);
  ExpectIn("camera speed", light.camera.speed.Value(), QNM_Camera::kSpeedRange);
  ExpectFlag("camera motion", light.camera.enable.Value());
  if (auto* code = dynamic_cast<const QN_MatrixCodeLight*>(&light)) {
    ExpectIn("cell size", code->cellSize.Value(), QN_MatrixCodeLight::kCellSizeRange);
    ExpectIn("density", code->density.Value(), QN_MatrixCodeLight::kDensityRange);
    ExpectIn("spinners", code->spinners.Value(), QN_MatrixCodeLight::kSpinnersRange);
    ExpectFlag("glints", code->glints.Value());
    ExpectChoice("background", code->background.Value(), QN_MatrixCodeLight::kBackgrounds);
    ExpectChoice("drop mode", code->dropMode.Value(), GlyphColumns::kDropModes);
  }
  if (auto* lake = dynamic_cast<const FakeLake2D*>(&light))
    for (const auto* value : {&lake->waveAmplitude, &lake->edgeSize}) ExpectIn("lake setting", value->Value(), kPercentRange);
  if (auto* flame = dynamic_cast<const QN_FlameLight*>(&light)) {
    ExpectIn("fire offset", flame->fireOffset.Value(), kPercentRange);
    ExpectFlag("fire on", flame->fireOn.Value());
    ExpectFlag("distortion on", flame->distortionOn.Value());
    // The flame's fire effect is checked with the same rules as a scene effect.
    ExpectEffect(flame->fire);
  }
  if (auto* water = dynamic_cast<const FakeUndervater*>(&light)) ExpectEffect(water->effect);
  if (auto* rings = dynamic_cast<const QN_WaterRingLight*>(&light)) {
    for (const auto* value : {&rings->waveSpeed, &rings->rowsFactor, &rings->density, &rings->dropStrength,
                              &rings->damping, &rings->refraction})
      ExpectIn("rings setting", value->Value(), kPercentRange);
    ExpectIn("drop rate", rings->dropRate.Value(), QN_WaterRingLight::kDropRateRange);
    ExpectChoice("rings mode", rings->mode.Value(), QN_WaterRingLight::kModes);
  }
  if (auto* ball = dynamic_cast<const QN_GlassBallLight*>(&light)) {
    for (const auto* value : {&ball->size, &ball->magnification}) ExpectIn("ball setting", value->Value(), kPercentRange);
    ExpectIn("ball position", static_cast<int>(ball->position.Value().x), kPicturePixelRange);
    ExpectIn("ball position", static_cast<int>(ball->position.Value().y), kPicturePixelRange);
  }
}

// --- reading, drawing ------------------------------------------------------------

std::size_t PrivateBytes() {
  // Zero-initialised, so PrivateUsage stays 0 if GetProcessMemoryInfo fails.
  PROCESS_MEMORY_COUNTERS_EX counters{};
  // cb must hold the size of the extended structure, so the call fills in PrivateUsage. The
  // structure is passed under the base type that the function takes.
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  return counters.PrivateUsage;
}

class StoredValueTable : public EveryClassDeviceTest<Subject, kWidth, kHeight> {
 protected:
  // Builds a fresh subject from its recipe or light kind and writes it. The result holds the bytes
  // and the list of numeric fields found while writing.
  WrittenRecord WriteSubject() {
    const Subject& subject = GetParam();
    if (subject.IsLight()) {
      const auto light = MakeLightOfKind(subject.lightKind);
      return WriteListingFields([&](QN_IOF_Virtual& stream) { light->Write(stream); });
    }
    const auto object = FindTemplateRecipe(subject.templateSlot)->make();
    return WriteListingFields([&](QN_IOF_Virtual& stream) { object->Write(stream); });
  }

  // What one reader makes of the bytes: the object (null when the read
  // failed in the stream's own way) and what it writes again.
  struct Reading {
    std::unique_ptr<QN_ABObj_Constructor> object;
    std::unique_ptr<QN_2D_Light> light;
    Bytes rewritten;
    // True when either pointer is set. A failed read leaves both null.
    bool Read() const { return object || light; }
  };

  Reading ReadSubject(ReaderKind kind, const Bytes& bytes) {
    Reading reading;
    try {
      // Runs the read through the stream of the given kind over the same bytes, with the light or
      // scene reader chosen by the subject.
      ReadThrough(kind, bytes, [&](QN_IOF_Virtual& stream) {
        if (GetParam().IsLight())
          reading.light.reset(ReadLightRecord(stream));
        else
          reading.object.reset(ReadSceneObject(stream));
        // A read that succeeds must use up exactly the record, with nothing left over.
        EXPECT_EQ(RemainingOf(stream), 0u) << "bytes left after the record";
      });
    } catch (...) {
      // Only the stream's own failure counts as a clean rejection. Any other exception is thrown
      // again and fails the test.
      if (!IsStreamFailure(std::current_exception())) throw;
      return {};
    }
    if (!reading.Read()) {
      // A null object without an exception is treated as a failure, not as a clean rejection.
      ADD_FAILURE() << NameOf(kind) << ": the read made nothing and did not fail";
      return {};
    }
    // Every reader's object is written again through the archive. Equal rewritten bytes then mean
    // the readers built the same object.
    reading.rewritten = WriteThroughArchive([&](QN_IOF_Virtual& stream) {
      if (reading.light)
        reading.light->Write(stream);
      else
        reading.object->Write(stream);
    });
    return reading;
  }

  // The object in a slide of its own under the plain light (a light alone in
  // its slide), played and drawn.
  void PlayAndDraw(Reading reading) {
    const std::size_t privateBefore = PrivateBytes();
    const auto started = std::chrono::steady_clock::now();
    {
      QN_SlideShow_Light show;
      SharedRef<QN_SlideContainer> slide(std::make_unique<QN_SlideContainer>());
      if (reading.light) {
        slide->light = SharedRef<QN_2D_Light>(std::move(reading.light));
      } else {
        // Kind 0 is the plain light that carries a lone scene object.
        slide->light = SharedRef<QN_2D_Light>(MakeLightOfKind(0));
        // Sound objects go to the slide's sound list. Every other object goes to the object list.
        auto& list = dynamic_cast<QN_Sound_Ctrl*>(reading.object.get()) ? slide->soundRecords : slide->objectRecords;
        list.emplace_back(std::move(reading.object));
      }
      show.slides.push_back(slide);
      // Rebuilds after the slide is added and before the first FrameMove.
      show.RebuildSlides();
      for (int frame = 0; frame < kFrames; ++frame) {
        show.FrameMove(frame * kFrameStep);
        DrawnFrame(0xFF000000u, [&] { show.Render(); });
      }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, kDrawingTimeLimit);
    const std::size_t privateAfter = PrivateBytes();
    // If memory shrank, the growth counts as zero, which avoids an unsigned wrap-around.
    EXPECT_LT(privateAfter > privateBefore ? privateAfter - privateBefore : 0, kPrivateGrowthLimit);
  }
};

TEST_P(StoredValueTable, EveryNumberIsReadIntoTheEditorsRangeAndPlays) {
  const WrittenRecord written = WriteSubject();
  // A record with no numeric fields would test nothing, so this stops the test.
  ASSERT_FALSE(written.fields.empty());
  // Objects whose values come out the same are played once.
  std::set<Bytes> played;
  int cases = 0, failed = 0;
  for (const StoredField& field : written.fields)
    for (const StoredValue& value : ValuesToStore()) {
      // Each case starts from a fresh copy of the written record, with one field changed.
      Bytes bytes = written.bytes;
      // Skips values that this field cannot hold. They are not counted as cases.
      if (!StoreInField(bytes, field, value)) continue;
      SCOPED_TRACE(Describe(field, value));
      ++cases;
      // Reset before the reads, so the block limit covers all the readers of this case together.
      ResetLargestAllocation();
      std::vector<Reading> readings;
      for (ReaderKind kind : kAllReaders) readings.push_back(ReadSubject(kind, bytes));
      EXPECT_LE(LargestAllocation(), kLargestBlock);
      for (const Reading& reading : readings) {
        // Every reader is compared with the first, so all must fail or all must succeed, with
        // identical rewrites.
        EXPECT_EQ(reading.Read(), readings.front().Read()) << "the readers agree on the outcome";
        EXPECT_EQ(reading.rewritten, readings.front().rewritten) << "the readers make the same object";
      }
      // All readers failed cleanly. There is no object to check or play.
      if (!readings.front().Read()) {
        ++failed;
        continue;
      }
      // Only the first reading is range-checked. The others equal it byte for byte.
      if (readings.front().light)
        ExpectLight(*readings.front().light);
      else
        ExpectSceneObject(*readings.front().object);
      // Distinct objects only. A repeated rewrite skips the time and memory costs of drawing.
      if (!played.insert(readings.front().rewritten).second) continue;
      ResetLargestAllocation();
      PlayAndDraw(std::move(readings.front()));
      EXPECT_LE(LargestAllocation(), kLargestBlock);
      // Stops at the first failing case, so one bad field does not add the drawing time of every
      // later value.
      if (HasFailure()) return;
    }
  // The summary line shows, for each subject, how many fields and cases ran, how many were
  // rejected, and how many objects were drawn.
  std::printf("%s: %zu numbers, %d cases, %d failed cleanly, %zu distinct objects played\n",
              GetParam().name.c_str(), written.fields.size(), cases, failed, played.size());
}

// The name lambda turns each subject's name into its test name, which is what the ctest filters
// select.
INSTANTIATE_TEST_SUITE_P(EveryClass, StoredValueTable, ::testing::ValuesIn(EverySubject()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
