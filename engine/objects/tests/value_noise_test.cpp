#include "objects/ValueNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include <gtest/gtest.h>

namespace {

// The lattice written a second way: every step in 64-bit integers, reduced to
// a signed 32-bit value by hand after each operation, the way a wrapping
// 32-bit machine computes it.
std::int64_t Wrap32(std::int64_t x) {
  const std::int64_t m = std::int64_t{1} << 32;
  x %= m;
  if (x < 0) x += m;
  return x >= (std::int64_t{1} << 31) ? x - m : x;
}

double ReferenceLattice(std::int32_t n32) {
  std::int64_t n = n32;
  n = Wrap32(n ^ Wrap32(n * 8192));
  const std::int64_t inner = Wrap32(Wrap32(Wrap32(n * n) * 15731) + 789221);
  const std::int64_t v = Wrap32(Wrap32(n * inner) - 771171059) & 0x7FFFFFFF;
  return 1.0 - static_cast<double>(v) / 1073741824.0;
}

TEST(ValueNoise, LatticeAtZeroAndOneAreTheDefinedValues) {
  // n = 0: v = (-771171059) AND 0x7FFFFFFF = 2^31 - 771171059 = 1376312589.
  EXPECT_DOUBLE_EQ(NoiseLattice(0), 1.0 - 1376312589.0 / 1073741824.0);
  EXPECT_NEAR(NoiseLattice(0), -0.28179, 5e-6);
  // n = 1: 1 XOR 8192 = 8193; 8193^2 = 67125249; x 15731 = 1055947292019, which
  // wraps to 3680304499; + 789221 = 3681093720; x 8193 = 30159200847960,
  // wrapping to 4235462744; - 771171059 = 3464291685; AND 0x7FFFFFFF gives
  // 1316808037.
  EXPECT_DOUBLE_EQ(NoiseLattice(1), 1.0 - 1316808037.0 / 1073741824.0);
  EXPECT_NEAR(NoiseLattice(1), -0.22637, 5e-6);
}

TEST(ValueNoise, LatticeWrapsLikeThirtyTwoBitArithmeticForEveryKindOfInput) {
  // v values from exact integer arithmetic modulo 2^32.
  struct Case {
    std::int32_t n;
    std::uint32_t v;
  };
  const Case cases[] = {
      {-1, 107238581u},
      {2, 758455919u},
      {1000, 47131029u},
      {46341, 950756013u},  // n^2 alone overflows 32 bits
      {std::numeric_limits<std::int32_t>::max(), 107238581u},
      {std::numeric_limits<std::int32_t>::min(), 1376312589u},
      {123456789, 894613773u},
      {-987654321, 1112525077u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_DOUBLE_EQ(NoiseLattice(c.n), 1.0 - static_cast<double>(c.v) / 1073741824.0);
  }
  for (std::int64_t n = std::numeric_limits<std::int32_t>::min(); n <= std::numeric_limits<std::int32_t>::max();
       n += 9999991) {
    const auto n32 = static_cast<std::int32_t>(n);
    ASSERT_DOUBLE_EQ(NoiseLattice(n32), ReferenceLattice(n32)) << n32;
  }
}

TEST(ValueNoise, LatticeStaysInsideMinusOneToOne) {
  for (std::int32_t n = -20000; n <= 20000; ++n) {
    const double value = NoiseLattice(n);
    ASSERT_GT(value, -1.0);
    ASSERT_LE(value, 1.0);
  }
}

TEST(ValueNoise, IntegerInputsGiveTheLatticeExactly) {
  for (int n : {0, 1, 3, -7, 46341, 1000000}) {
    EXPECT_EQ(ValueNoise1D(n), NoiseLattice(n)) << n;
  }
}

TEST(ValueNoise, HalfwayIsTheMeanOfTheNeighbours) {
  // Single-precision pi makes cos(pi / 2) about -4.4e-8 instead of 0.
  for (int n : {0, 1, 5, 46340}) {
    const double mean = (NoiseLattice(n) + NoiseLattice(n + 1)) / 2;
    EXPECT_NEAR(ValueNoise1D(n + 0.5), mean, 1e-7) << n;
  }
}

TEST(ValueNoise, KnownValuesBetweenLatticePoints) {
  struct Case {
    double x;
    double expected;
  };
  // Computed with exact integer lattices, pi = 3.1415927410125732 (the
  // single-precision constant) and the cosine weight.
  const Case cases[] = {
      {0.5, -0.2540820163669872},
      {2.75, -0.1765197622995216},
      {46341.25, 0.08491254076038582},
      // Truncation toward zero: -1.25 interpolates from lattice(-1) toward
      // lattice(0) with weight (1 - cos(-0.25 pi)) / 2.
      {-1.25, 0.7270385023540479},
  };
  for (const Case& c : cases) EXPECT_NEAR(ValueNoise1D(c.x), c.expected, 1e-12) << c.x;
}

TEST(ValueNoise, NegativeFractionsBetweenMinusOneAndZeroMirrorThePositiveOnes) {
  // trunc(-0.5) = 0, so -0.5 weighs lattice(0) and lattice(1) like +0.5 does.
  EXPECT_EQ(ValueNoise1D(-0.5), ValueNoise1D(0.5));
  EXPECT_EQ(ValueNoise1D(-0.3), ValueNoise1D(0.3));
}

TEST(ValueNoise, InputsAtAndBeyondTheThirtyTwoBitRangeAreDefined) {
  // 2^31 - 0.5: i = 2^31 - 1, and i + 1 = 2^31 lies outside the range, so the
  // upper neighbour is lattice(INT32_MIN), as on the 32-bit machine.
  const double top = ValueNoise1D(2147483647.5);
  const double f = (1 - std::cos(0.5 * static_cast<double>(3.1415927f))) / 2;
  EXPECT_NEAR(top, NoiseLattice(INT32_MAX) * (1 - f) + NoiseLattice(INT32_MIN) * f, 1e-15);
  EXPECT_NEAR(top, 0.3091676265592738, 1e-12);
  // Just above -2^31 - 1 the truncation is still in range.
  EXPECT_NEAR(ValueNoise1D(-2147483648.75), -0.2344888183337297, 1e-12);
  // Far outside, the conversion gives INT32_MIN and the weight comes from the
  // whole distance to it.
  EXPECT_NEAR(ValueNoise1D(1e10), -0.2816281244347351, 1e-9);
  EXPECT_NEAR(ValueNoise1D(-3e9), -0.27197332645217637, 1e-9);
  EXPECT_EQ(TruncateToInt32(2147483648.0), INT32_MIN);
  EXPECT_EQ(TruncateToInt32(-2147483649.0), INT32_MIN);
  EXPECT_EQ(TruncateToInt32(std::numeric_limits<double>::quiet_NaN()), INT32_MIN);
  EXPECT_EQ(TruncateToInt32(-2147483648.9), INT32_MIN);
  EXPECT_EQ(TruncateToInt32(2147483647.9), INT32_MAX);
  EXPECT_EQ(TruncateToInt32(-7.9), -7);
}

TEST(ValueNoise, SameInputAlwaysGivesTheSameValue) {
  const double first = ValueNoise1D(123.456);
  ValueNoise1D(7.0);
  OctaveNoise1D(3.0, 75, 0.5, 2);
  EXPECT_EQ(ValueNoise1D(123.456), first);
}

TEST(OctaveNoise, NoOctavesGiveZero) { EXPECT_EQ(OctaveNoise1D(12.5, 75, 0.5, 0), 0.0); }

TEST(OctaveNoise, OneOctaveIsTheNoiseOfXOverThePeriod) {
  for (double x : {0.0, 1.0, 37.5, 615.0, 10000.0}) EXPECT_EQ(OctaveNoise1D(x, 75, 0.5, 1), ValueNoise1D(x / 75)) << x;
}

TEST(OctaveNoise, TwoOctavesAddTheDoubledFrequencyAtHalfWeight) {
  // The flickering light's call at t = 12.3 s.
  const double x = 12.3 * 10;
  EXPECT_EQ(OctaveNoise1D(x, 75, 0.5, 2), ValueNoise1D(x / 75) + 0.5 * ValueNoise1D(2 * x / 75));
  EXPECT_NEAR(OctaveNoise1D(x, 75, 0.5, 2), 0.09214920951148312, 1e-12);
  // The move effect's call.
  EXPECT_NEAR(OctaveNoise1D(12.3 * 50, 75, 0.5, 1), -0.7385162385549592, 1e-12);
  for (double t = 0; t < 200; t += 0.37) {
    const double value = OctaveNoise1D(t * 10, 75, 0.5, 2);
    ASSERT_GT(value, -1.5);
    ASSERT_LE(value, 1.5);
  }
}

// The flickering light's call after ten years of play at its default speed
// and at the fastest an effect page offers. Sampled at successive lattice
// points, each octave alone still takes many different values spread over
// its range: none of them swings between the same two lattice values.
TEST(OctaveNoise, AfterTenYearsEachOctaveStaysRandom) {
  constexpr double kTenYears = 3650 * 86400.0;
  constexpr int kSamples = 64;
  const auto octave = [](double x, int k) {
    const double first = OctaveNoise1D(x, 75, 0.5, 1);
    return k == 0 ? first : (OctaveNoise1D(x, 75, 0.5, 2) - first) / 0.5;
  };
  for (double speed : {40.0, 200.0}) {
    const double x0 = kTenYears * speed * 10;
    for (int k : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "speed " << speed << ", octave " << k);
      std::set<long long> values;
      double low = 1, high = -1;
      const double cell = 75.0 / (1 << k);
      for (int j = 0; j < kSamples; ++j) {
        const double value = octave(x0 + j * cell, k);
        ASSERT_GT(value, -1.0);
        ASSERT_LE(value, 1.0);
        values.insert(std::llround(value * 1e9));
        low = std::min(low, value);
        high = std::max(high, value);
      }
      EXPECT_GE(values.size(), static_cast<std::size_t>(kSamples * 3 / 4));
      EXPECT_GT(high - low, 0.5) << "the values spread over the lattice's range";
    }
  }
}

// Where the input wraps, the signal goes on as smoothly as anywhere: no step
// between two inputs is larger than the steepest slope allows, and the span
// is a whole number of every octave's cells.
TEST(OctaveNoise, TheSignalGoesOnAcrossItsWrap) {
  struct Call {
    double period, persistence;
    int octaves;
  };
  const Call calls[] = {{75, 0.5, 2}, {75, 0.5, 1}};  // the flickering light's, the move effect's
  constexpr double kDx = 0.01;
  for (const Call& c : calls) {
    SCOPED_TRACE(c.octaves);
    const double span = OctaveNoiseSpan(c.period);
    EXPECT_EQ(std::fmod(span, c.period), 0.0);
    EXPECT_EQ(OctaveNoise1D(span, c.period, c.persistence, c.octaves),
              OctaveNoise1D(0, c.period, c.persistence, c.octaves));
    // |d lattice interpolation / du| < 2 x pi / 2 per octave, u = 2^k x / period.
    double slope = 0;
    for (int k = 0; k < c.octaves; ++k) slope += std::pow(c.persistence, k) * std::ldexp(1.0, k) * 3.1416 / c.period;
    for (double wraps : {1.0, 2.0, 1000.0})
      for (int i = -1000; i < 1000; ++i) {
        const double x = wraps * span + i * kDx;
        const double step = OctaveNoise1D(x + kDx, c.period, c.persistence, c.octaves) -
                            OctaveNoise1D(x, c.period, c.persistence, c.octaves);
        ASSERT_LE(std::fabs(step), slope * kDx * 1.1) << "at " << wraps << " spans + " << i * kDx;
      }
  }
}

TEST(OctaveNoise, AZeroPeriodGivesZeroInsteadOfDividing) { EXPECT_EQ(OctaveNoise1D(3, 0, 0.5, 2), 0.0); }

}  // namespace
