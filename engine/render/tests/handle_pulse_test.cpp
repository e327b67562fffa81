// The editor's handles breathe without a jump however long the editor runs:
// from one frame to the next their alpha changes by no more than a frame's
// worth of the pulse, also where the pulse clock wraps, early in a run and
// after ten years of the system's tick count.
#include "render/HandlePulse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The editor's idle loop draws a frame at most every 15 ms.
constexpr std::uint64_t kFrameMs = 15;
constexpr std::uint64_t kTenYearsMs = 3650ull * 86400 * 1000;

// The steepest change of 207 x sin²(rate s) over one frame, and one more for
// the truncation to whole alpha values.
int OneFramesChange(float rate) {
  return static_cast<int>(std::ceil(207.0 * rate * static_cast<double>(kFrameMs) / 1000.0)) + 1;
}

struct Sweep {
  int wraps = 0;
  int largestChange = 0;
};

// Every millisecond of [from, from + length) as the time of a frame, against
// the frame after it.
Sweep SweepFrames(float rate, std::uint64_t from, std::uint64_t length) {
  Sweep sweep;
  for (std::uint64_t ms = from; ms < from + length; ++ms) {
    sweep.wraps += PulseClock(ms + kFrameMs) < PulseClock(ms);
    const int change = std::abs(PulseAlpha(rate, ms + kFrameMs) - PulseAlpha(rate, ms));
    sweep.largestChange = std::max(sweep.largestChange, change);
  }
  return sweep;
}

TEST(HandlePulse, NoFrameJumpsWhereThePulseClockWraps) {
  for (float rate : {kHandlePulseRate, kOutlinePulseRate}) {
    for (std::uint64_t from : {std::uint64_t{0}, kTenYearsMs}) {
      SCOPED_TRACE(testing::Message() << "rate " << rate << ", from " << from << " ms");
      // A little over two wraps of the clock.
      const Sweep sweep = SweepFrames(rate, from, 2100 * 1000);
      EXPECT_GE(sweep.wraps, 2) << "the sweep crosses the clock's wraps";
      EXPECT_LE(sweep.largestChange, OneFramesChange(rate));
      EXPECT_GE(sweep.largestChange, OneFramesChange(rate) - 3) << "the handles do breathe";
    }
  }
}

TEST(HandlePulse, TheAlphaStaysBetweenItsFloorAndItsPeak) {
  for (float rate : {kHandlePulseRate, kOutlinePulseRate})
    for (std::uint64_t ms = 0; ms < 10000; ms += 7) {
      const int alpha = PulseAlpha(rate, ms);
      ASSERT_GE(alpha, 48);
      ASSERT_LE(alpha, 255);
    }
}

}  // namespace
