// The stand-alone player's two frame drivers: the timer pushes the loop's next
// frame two periods ahead, and the loop renders only once the clock has passed
// it, then schedules the next frame one period on.
#include <gtest/gtest.h>

#include <windows.h>

#include "FrameSchedule.h"
#include "dxut/DXUT.h"

namespace {

class Periods : public ::testing::TestWithParam<UINT> {};

TEST_P(Periods, TimerPutsTheNextFrameTwoPeriodsAhead) {
  const UINT period = GetParam();
  FrameSchedule schedule;
  schedule.Restart(10.0, period);
  EXPECT_DOUBLE_EQ(schedule.NextFrameTime(), 10.0 + 2 * period / 1000.0);
  EXPECT_FALSE(schedule.TakeDueFrame(10.0 + period / 1000.0, period)) << "one period late is still in time";
  EXPECT_FALSE(schedule.TakeDueFrame(schedule.NextFrameTime(), period)) << "due only once passed";
}

TEST_P(Periods, LoopRendersOncePassedAndSchedulesOnePeriodOn) {
  const UINT period = GetParam();
  FrameSchedule schedule;
  schedule.Restart(10.0, period);
  const double late = 10.0 + 3 * period / 1000.0;
  EXPECT_TRUE(schedule.TakeDueFrame(late, period));
  EXPECT_DOUBLE_EQ(schedule.NextFrameTime(), late + period / 1000.0);
  EXPECT_FALSE(schedule.TakeDueFrame(late, period)) << "one frame per passing";
}

INSTANTIATE_TEST_SUITE_P(HighNormalLow, Periods, ::testing::Values(10u, 30u, 60u));

TEST(FrameClockAndSchedule, ClockWithoutPerformanceCounterNeverDrivesTheLoop) {
  FrameSchedule schedule;
  schedule.Restart(-1.0, 10);
  EXPECT_FALSE(schedule.TakeDueFrame(-1.0, 10));
}

TEST(FrameClockAndSchedule, ClockRunsAndStandsStillWhileTimeIsPaused) {
  const double start = FrameClock();
  ASSERT_GE(start, 0.0);
  Sleep(20);
  EXPECT_GT(FrameClock(), start);
  DXUTPause(true, true);
  const double stopped = FrameClock();
  Sleep(20);
  EXPECT_EQ(FrameClock(), stopped);
  DXUTPause(false, false);
  Sleep(20);
  EXPECT_GT(FrameClock(), stopped);
}

}  // namespace
