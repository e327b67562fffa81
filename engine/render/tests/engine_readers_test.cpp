// A program that reads projects but names none of the engine's classes, as the
// players are: linking the engine's readers fills the three registries with
// exactly the classes that a project can hold by name, and nothing else. This
// file must include no class header.
#include <gtest/gtest.h>

#include <string>

#include "ReadableClasses.h"
#include "core/ReaderRegistry.h"
#include "render/EngineReaders.h"

namespace {

TEST(EngineReaders, ThePlayersRegistriesHoldEveryReadableClassAndNothingElse) {
  LinkEngineReaders();
  EXPECT_EQ(kSceneClasses.size(), 30u);
  EXPECT_EQ(NamesOf(GetReaderRegistry()), kSceneClasses);
  EXPECT_EQ(NamesOf(GetLightReaderRegistry()), kLightClasses);
  EXPECT_EQ(NamesOf(GetSlideReaderRegistry()), kSlideClasses);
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
