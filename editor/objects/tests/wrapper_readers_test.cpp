// The editor reads every scene class into its editing wrapper: a program that
// links the editor's readers has the same 30 scene names as the players, each
// record read in the editor yields the wrapper, which writes back the very
// bytes under the engine's tag, and a wrapper's clone is the same wrapper.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>

#include "EditorReaders.h"
#include "ReadableClasses.h"
#include "EffectMediaCtrls.h"
#include "FlowMediaCtrls.h"
#include "MeshMediaCtrls.h"
#include "ObjectRecords.h"
#include "QN_3D_in_2D_MediaCtrl.h"
#include "QN_DischarchFXMediaCtrl.h"
#include "QN_ExplosionMediaCtrl.h"
#include "QN_FireMediaCtrl.h"
#include "QN_StaticTextMediaCtrl.h"
#include "SpriteMediaCtrls.h"
#include "StaticMediaCtrls.h"
#include "TemplateMakers.h"
#include "WAVMediaCtrl.h"
#include "core/ObjectRecord.h"
#include "objects/QN_Sound.h"

namespace {

const std::map<std::wstring, std::type_index> kWrapperOf = {
    {L"QN_PatternBrush", typeid(QN_PatternBrushMediaCtrl)},
    {L"QN_PatternBrushC", typeid(QN_CustomPatternBrushMediaCtrl)},
    {L"QN_BackgroundCopy", typeid(QN_BackgroundCopyMediaCtrl)},
    {L"QN_WavesFX", typeid(QN_WavesMediaCtrl)},
    {L"QN_LightFX", typeid(QN_LightMediaCtrl)},
    {L"QN_WaterFX", typeid(QN_WaterMediaCtrl)},
    {L"QN_MoveFX", typeid(QN_MoveMediaCtrl)},
    {L"QN_ExpandFX", typeid(QN_ExpandMediaCtrl)},
    {L"QN_RadialWaveFX", typeid(QN_RadialWaveMediaCtrl)},
    {L"QN_StaticTextConstructor", typeid(QN_StaticTextMediaCtrl)},
    {L"QN_ExplosionConstructor", typeid(QN_ExplosionMediaCtrl)},
    {L"QN_FireFX", typeid(QN_FireMediaCtrl)},
    {L"QN_WAV_Constructor", typeid(WAVMediaCtrl)},
    {L"QN_GodRayConstructor", typeid(QN_GodRayMediaCtrl)},
    {L"QN_SparkleConstructor", typeid(QN_SparkleMediaCtrl)},
    {L"QN_FlowConstructor", typeid(QN_FlowMediaCtrl)},
    {L"QN_FishConstructor", typeid(QN_FishMediaCtrl)},
    {L"QN_GhostConstructor", typeid(QN_GhostMediaCtrl)},
    {L"QN_FogConstructor", typeid(QN_FogMediaCtrl)},
    {L"QN_LightingConstructor", typeid(QN_LightingMediaCtrl)},
    {L"QN_GrassConstructor", typeid(QN_GrassMediaCtrl)},
    {L"QN_RainConstructor", typeid(QN_RainMediaCtrl)},
    {L"QN_StatObjConstructor", typeid(QN_StatObjMediaCtrl)},
    {L"QN_FlowerConstructor", typeid(QN_FlowerMediaCtrl)},
    {L"QN_3D_in_2D_array_Constructor", typeid(QN_3D_in_2D_MediaCtrl)},
    {L"QN_BirdConstructor", typeid(QN_BirdMediaCtrl)},
    {L"QN_ButterflyConstructor", typeid(QN_ButterflyMediaCtrl)},
    {L"QN_ClockConstructor", typeid(QN_ClockMediaCtrl)},
    {L"QN_DischargeConstructor", typeid(QN_DischargeMediaCtrl)},
    {L"QN_DischargeFXConstructor", typeid(QN_DischarchFXMediaCtrl)},
};

std::wstring TagOf(const Bytes& record) {
  std::wstring tag;
  ReadThroughMemory(record, [&](QN_IOF_Virtual& stream) {
    const RecordHeader header = ReadRecordHeader(stream);
    tag.assign(header.tag.begin(), header.tag.end());
  });
  return tag;
}

// One engine object of every scene class: the catalogue's templates, and the
// placed picture, which the catalogue makes from the user's own picture.
std::map<std::wstring, Bytes> EngineRecords() {
  std::map<std::wstring, Bytes> records;
  for (const TemplateRecipe& recipe : TemplateRecipes()) {
    const Bytes record = WriteRecord(*recipe.make());
    records.emplace(TagOf(record), record);
  }
  const Bytes placed = WriteRecord(QN_StatObjConstructor());
  records.emplace(TagOf(placed), placed);
  return records;
}

// What the runtime object made from the object owns: the editor's clone.
std::type_index ClonedType(QN_ABObj_Constructor& object) {
  if (auto* sprite = dynamic_cast<QN_BaseSpriteProp*>(&object)) return typeid(*sprite->Clone());
  if (auto* effect = dynamic_cast<QN_FX_Constructor*>(&object)) return typeid(*effect->Clone());
  if (auto* mesh = dynamic_cast<QN_3D_Obj_Ctrl*>(&object)) return typeid(*mesh->Clone());
  if (auto* sound = dynamic_cast<QN_Sound_Ctrl*>(&object)) return typeid(*sound->Clone());
  const std::unique_ptr<QN_ABObj> runtime(object.CreateRuntimeObject());
  return typeid(*runtime->Owner());
}

// Whatever order the static readers were made in, the editor's registries
// hold exactly the players' names (the editor's readers replace the engine's
// under the same names, they add none).
TEST(WrapperReaders, TheEditorRegistersExactlyThePlayersNames) {
  LinkEditorReaders();
  EXPECT_EQ(NamesOf(GetReaderRegistry()), kSceneClasses);
  EXPECT_EQ(NamesOf(GetLightReaderRegistry()), kLightClasses);
  EXPECT_EQ(NamesOf(GetSlideReaderRegistry()), kSlideClasses);
  ClassNames wrapped;
  for (const auto& entry : kWrapperOf) wrapped.insert(entry.first);
  EXPECT_EQ(wrapped, kSceneClasses);
}

TEST(WrapperReaders, EveryRecordReadsIntoItsWrapperAndWritesBackTheSameBytes) {
  LinkEditorReaders();
  const std::map<std::wstring, Bytes> records = EngineRecords();
  ASSERT_EQ(records.size(), kWrapperOf.size());
  for (const auto& [tag, record] : records) {
    SCOPED_TRACE(std::string(tag.begin(), tag.end()));
    const std::unique_ptr<QN_ABObj_Constructor> object = ReadWholeObject(record);
    ASSERT_TRUE(object);
    const std::type_index wrapper = kWrapperOf.at(tag);
    EXPECT_EQ(std::type_index(typeid(*object)), wrapper);
    EXPECT_EQ(WriteRecord(*object), record) << "the wrapper wrote other bytes";
    EXPECT_EQ(ClonedType(*object), wrapper);
  }
}

TEST(WrapperReaders, ANewBirdWrapperHasTheEnginesSpeeds) {
  const QN_BirdMediaCtrl bird;
  EXPECT_EQ(bird.maxHorizontalSpeed, 80.0f);
  EXPECT_EQ(bird.maxVerticalSpeed, 50.0f);
}

}  // namespace
