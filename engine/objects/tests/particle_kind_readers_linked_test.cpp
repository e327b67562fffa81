// A program that names no particle kind, as the players are, still reads the
// records of every kind: linking the engine's readers brings each kind's
// reader in. This file must not include the kinds' headers.
#include <gtest/gtest.h>

#include <string>

#include "core/ReaderRegistry.h"
#include "render/EngineReaders.h"

namespace {

TEST(ParticleKindReaders, EveryKindIsLinkedIn) {
  LinkEngineReaders();
  for (const wchar_t* tag : {L"QN_GodRayConstructor", L"QN_SparkleConstructor", L"QN_FishConstructor",
                             L"QN_GhostConstructor", L"QN_BirdConstructor", L"QN_FogConstructor",
                             L"QN_LightingConstructor"})
    EXPECT_EQ(GetReaderRegistry().count(tag), 1u) << testing::PrintToString(std::wstring(tag));
}

}  // namespace
