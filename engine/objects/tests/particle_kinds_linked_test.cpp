// A program that names none of the flowing and placed particle classes, as
// the players are, still reads their records: linking the engine's readers
// brings each class's reader in. This file must not include their headers.
#include <gtest/gtest.h>

#include <string>

#include "core/ReaderRegistry.h"
#include "render/EngineReaders.h"

namespace {

TEST(ParticleKindReaders, EveryFlowingAndPlacedKindIsLinkedIn) {
  LinkEngineReaders();
  for (const wchar_t* tag : {L"QN_FlowConstructor", L"QN_RainConstructor", L"QN_GrassConstructor",
                             L"QN_StatObjConstructor", L"QN_FlowerConstructor", L"QN_DischargeConstructor"})
    EXPECT_EQ(GetReaderRegistry().count(tag), 1u) << testing::PrintToString(std::wstring(tag));
  EXPECT_EQ(GetReaderRegistry().count(L"QN_BoundControl"), 0u) << "read only inside a flow";
}

}  // namespace
