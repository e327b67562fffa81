// The engine's random numbers and the animation controllers' base.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "core/QN_AnimationBase.h"
#include "core/RandomRange.h"

namespace {

// RandomRange(3, 3) must give 3 whatever it draws, and RandomRangeForDraw gives 3 at both ends of
// the draw range, so an empty range cannot produce anything else.
TEST(RandomRangeTest, EmptyRangeGivesItsOnlyValue) {
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomRange(3, 3), 3.0f);
  EXPECT_EQ(RandomRangeForDraw(0, 3, 3), 3.0f);
  EXPECT_EQ(RandomRangeForDraw(kRandomDrawMax, 3, 3), 3.0f);
}

TEST(RandomRangeTest, UnitRangeReachesOneOnlyForTheHighestDraw) {
  for (int r = 0; r <= kRandomDrawMax; ++r) {
    const float value = RandomRangeForDraw(r, 0, 1);
    ASSERT_GE(value, 0.0f) << r;
    // Each draw from 0 to kRandomDrawMax is tried, so the mapping includes its top end: 1 is
    // produced by the highest draw and by no lower one.
    ASSERT_EQ(value == 1.0f, r == kRandomDrawMax) << r;
  }
}

struct DrawCase {
  const char* name;
  int r;
  float a, b;
  float expected;
};

// Lets gtest print a failing case by its name rather than by its raw bytes.
std::ostream& operator<<(std::ostream& out, const DrawCase& c) { return out << c.name; }

class RandomDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(RandomDrawTest, DrawMapsLinearlyOntoTheRange) {
  const DrawCase& c = GetParam();
  EXPECT_FLOAT_EQ(RandomRangeForDraw(c.r, c.a, c.b), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, RandomDrawTest,
    ::testing::Values(DrawCase{"LowestDrawGivesTheStart", 0, -2, 6, -2},
                      DrawCase{"HighestDrawGivesTheEnd", kRandomDrawMax, -2, 6, 6},
                      DrawCase{"MiddleDraw", 16384, 0, 32767, 16384},
                      DrawCase{"ReversedRangeRunsBackwards", kRandomDrawMax, 5, 1, 1},
                      DrawCase{"QuarterOfARange", 8192, 10, 10 + 32767.0f / 8192 * 4, 14}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(RandomRangeTest, RuntimeDrawsStayInsideTheRange) {
  const FloatRange range{0.5f, 1.5f};
  for (int i = 0; i < 1000; ++i) {
    const float value = RandomInFloatRange(range);
    ASSERT_GE(value, range.min);
    ASSERT_LE(value, range.max);
  }
}

TEST(RandomRangeTest, UsesTheRuntimesOwnSequence) {
  std::srand(12345);
  const int r = std::rand();
  std::srand(12345);

  // Both calls follow the same reseed, so RandomRange takes the same first rand() value r and must
  // map it exactly as RandomRangeForDraw(r, ...) does.
  EXPECT_EQ(RandomRange(0, 32767), RandomRangeForDraw(r, 0, 32767));
}

TEST(AnimationBaseTest, SetTimeStoresTheTime) {
  // A minimal controller: Apply does nothing, and Time() exposes the base's time field, which
  // starts at 0.
  struct Controller : QN_AnimationBase {
    void Apply(QN_Frame&) override {}
    float Time() const { return time; }
  } controller;

  EXPECT_EQ(controller.Time(), 0.0f);
  controller.SetTime(2.5f);
  EXPECT_EQ(controller.Time(), 2.5f);
}

}  // namespace
