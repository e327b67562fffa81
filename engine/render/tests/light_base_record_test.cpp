// Every light's record ends with its nested "QN_2D_Light" base record; that
// record is known from its place, so a different tag there means the bytes are
// not what they claim and the read fails, for every light class alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "LightRecords.h"
#include "TestBytes.h"
#include "core/QN_StreamError.h"
#include "render/FakeLake2D.h"
#include "render/FakeUndervater.h"
#include "render/QN_FlameLight.h"
#include "render/QN_GlassBallLight.h"
#include "render/QN_MatrixCodeLight.h"
#include "render/QN_WaterRingLight.h"

namespace {

struct LightClass {
  const char* name;
  std::function<Bytes()> defaultRecord;
};

template <class Light>
LightClass Of(const char* name) {
  return {name, [] { return WriteRecord(Light()); }};
}

// The record with its nested base tag replaced by another of the same length,
// so that everything after it stays in place.
Bytes WithBaseTag(Bytes record, const std::wstring& tag) {
  const Bytes base = StringBytes(L"QN_2D_Light");
  const auto at = std::search(record.begin(), record.end(), base.begin(), base.end());
  EXPECT_NE(at, record.end()) << "no nested base record";
  if (at == record.end()) return record;
  const Bytes other = StringBytes(tag);
  std::copy(other.begin(), other.end(), at);
  return record;
}

class LightBaseRecord : public ::testing::TestWithParam<LightClass> {};

TEST_P(LightBaseRecord, ReadsWithItsOwnBaseTag) {
  std::uint64_t remaining = 1;
  const std::unique_ptr<QN_2D_Light> light = ReadLightThroughMemory(GetParam().defaultRecord(), &remaining);
  EXPECT_NE(light, nullptr);
  EXPECT_EQ(remaining, 0u);
}

TEST_P(LightBaseRecord, AnotherBaseTagFailsTheRead) {
  for (const wchar_t* tag : {L"QN_2D_Lighx", L"QN_FlameLig", L"FakeLake2D_"}) {
    SCOPED_TRACE(testing::PrintToString(tag));
    EXPECT_THROW(ReadLightThroughMemory(WithBaseTag(GetParam().defaultRecord(), tag)), QN_StreamError);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLight, LightBaseRecord,
                         ::testing::Values(Of<QN_FlameLight>("Flame"), Of<QN_GlassBallLight>("GlassBall"),
                                           Of<QN_MatrixCodeLight>("FallingCode"), Of<QN_WaterRingLight>("WaterRings"),
                                           Of<FakeLake2D>("Lake"), Of<FakeUndervater>("Underwater")),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
