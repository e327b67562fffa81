// A program that names no effect class, as the players are, still reads every
// effect record: linking the engine's readers brings each effect class's
// reader in, and so do the 3D objects'. This file must not include the
// classes' headers.
#include <gtest/gtest.h>

#include <string>

#include "core/ReaderRegistry.h"
#include "render/EngineReaders.h"

namespace {

TEST(EffectReaders, EveryEffectClassWithAReaderIsLinkedIn) {
  LinkEngineReaders();
  for (const wchar_t* tag : {L"QN_PatternBrush", L"QN_PatternBrushC", L"QN_BackgroundCopy", L"QN_WavesFX",
                             L"QN_LightFX", L"QN_WaterFX", L"QN_MoveFX", L"QN_ExpandFX", L"QN_RadialWaveFX"})
    EXPECT_EQ(GetReaderRegistry().count(tag), 1u) << testing::PrintToString(std::wstring(tag));
  EXPECT_EQ(GetReaderRegistry().count(L"QN_UnderwaterFX"), 0u);
}

TEST(EffectReaders, EveryMeshObjectClassIsLinkedIn) {
  LinkEngineReaders();
  for (const wchar_t* tag : {L"QN_ButterflyConstructor", L"QN_ClockConstructor", L"QN_3D_in_2D_array_Constructor"})
    EXPECT_EQ(GetReaderRegistry().count(tag), 1u) << testing::PrintToString(std::wstring(tag));
  EXPECT_EQ(GetReaderRegistry().count(L"QN_3D_Obj_Ctrl"), 0u) << "only a base record, never an object";
}

}  // namespace
