// A program that reads projects but names none of the engine's classes, as the
// players are: linking the engine's readers fills the three registries with
// exactly the classes that a project can hold by name, and nothing else. This
// file must include no class header.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/ReaderRegistry.h"
#include "render/EngineReaders.h"

namespace {

using Names = std::set<std::wstring>;

template <class Registry>
Names NamesOf(const Registry& registry) {
  Names names;
  for (const auto& entry : registry) names.emplace(entry.first.begin(), entry.first.end());
  return names;
}

const Names kSceneClasses = {
    L"QN_PatternBrush",         L"QN_PatternBrushC",           L"QN_BackgroundCopy",
    L"QN_WavesFX",              L"QN_LightFX",                 L"QN_WaterFX",
    L"QN_MoveFX",               L"QN_ExpandFX",                L"QN_RadialWaveFX",
    L"QN_StaticTextConstructor", L"QN_ExplosionConstructor",   L"QN_FireFX",
    L"QN_WAV_Constructor",      L"QN_GodRayConstructor",       L"QN_SparkleConstructor",
    L"QN_FlowConstructor",      L"QN_FishConstructor",         L"QN_GhostConstructor",
    L"QN_FogConstructor",       L"QN_LightingConstructor",     L"QN_GrassConstructor",
    L"QN_RainConstructor",      L"QN_StatObjConstructor",      L"QN_FlowerConstructor",
    L"QN_3D_in_2D_array_Constructor", L"QN_BirdConstructor",   L"QN_ButterflyConstructor",
    L"QN_ClockConstructor",     L"QN_DischargeConstructor",    L"QN_DischargeFXConstructor"};

const Names kLightClasses = {L"QN_2D_Light",    L"QN_FlameLight", L"QN_GlassBallLight", L"QN_MatrixCodeLight",
                             L"FakeUndervater", L"FakeLake2D",    L"QN_WaterRingLight"};

TEST(EngineReaders, ThePlayersRegistriesHoldEveryReadableClassAndNothingElse) {
  LinkEngineReaders();
  EXPECT_EQ(kSceneClasses.size(), 30u);
  EXPECT_EQ(NamesOf(GetReaderRegistry()), kSceneClasses);
  EXPECT_EQ(NamesOf(GetLightReaderRegistry()), kLightClasses);
  EXPECT_EQ(NamesOf(GetSlideReaderRegistry()), Names{L"QN_SlideContainer"});
}

// Records that are read only where they stand inside another record have no
// reader, so at the level of a list they are unknown.
TEST(EngineReaders, NestedOnlyRecordsHaveNoReader) {
  LinkEngineReaders();
  for (const wchar_t* tag : {L"QN_UnderwaterFX", L"QN_BoundControl", L"QNM_Camera", L"QN_DocResManager",
                             L"QN_AudioFile", L"QN_SlideShow_Light", L"QN_ParticleSystemCtrl"}) {
    EXPECT_EQ(GetReaderRegistry().count(tag), 0u) << testing::PrintToString(std::wstring(tag));
    EXPECT_EQ(GetLightReaderRegistry().count(tag), 0u) << testing::PrintToString(std::wstring(tag));
  }
}

}  // namespace
