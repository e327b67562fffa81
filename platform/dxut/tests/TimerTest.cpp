// The global timer and the framework's pause of time; no device needed.
#include <windows.h>

#include <gtest/gtest.h>

#include "dxut/DXUT.h"

namespace {

// Shutdown after each test clears any pauses the test took, so the global timer runs again for the
// next test.
class TimerTest : public ::testing::Test {
 protected:
  void TearDown() override { DXUTShutdown(); }
};

TEST_F(TimerTest, ResetTimeStartsAtZeroAndRuns) {
  CDXUTTimer timer;
  timer.Reset();
  EXPECT_GE(timer.GetTime(), 0.0);
  // Right after Reset, the time is below 10 ms.
  EXPECT_LT(timer.GetTime(), 0.01);
  Sleep(30);
  EXPECT_GT(timer.GetTime(), 0.02);
  EXPECT_FALSE(timer.IsStopped());
}

TEST_F(TimerTest, StoppedTimerHoldsItsTime) {
  CDXUTTimer timer;
  timer.Stop();
  EXPECT_TRUE(timer.IsStopped());
  const double held = timer.GetTime();
  Sleep(30);
  // A stopped timer returns exactly the same value, not just a close one.
  EXPECT_EQ(timer.GetTime(), held);
  EXPECT_EQ(timer.GetElapsedTime(), 0.0f);
}

TEST_F(TimerTest, StartResumesWithoutTheStoppedTime) {
  CDXUTTimer timer;
  Sleep(20);
  timer.Stop();
  const double held = timer.GetTime();
  Sleep(100);
  timer.Start();
  EXPECT_FALSE(timer.IsStopped());
  EXPECT_GE(timer.GetTime(), held);
  // The 100 ms spent stopped do not count: after Start the time is within 50 ms of where it
  // stopped.
  EXPECT_LT(timer.GetTime() - held, 0.05);
}

TEST_F(TimerTest, AbsoluteTimeRunsWhileStopped) {
  CDXUTTimer timer;
  timer.Stop();
  const double before = timer.GetAbsoluteTime();
  Sleep(30);
  EXPECT_GT(timer.GetAbsoluteTime() - before, 0.02);
}

TEST_F(TimerTest, ElapsedTimeIsTheTimeSinceTheLastReading) {
  CDXUTTimer timer;
  // The first reading only starts the interval; its value is dropped.
  timer.GetElapsedTime();
  Sleep(100);
  const float elapsed = timer.GetElapsedTime();
  EXPECT_GT(elapsed, 0.09f);
  EXPECT_LT(elapsed, 2.0f);
  EXPECT_LT(timer.GetElapsedTime(), 0.05f) << "each reading starts the next interval";
}

TEST_F(TimerTest, PausingTimeStopsTheGlobalTimerAndPausesNest) {
  CDXUTTimer* timer = DXUTGetGlobalTimer();
  ASSERT_NE(timer, nullptr);
  // Pauses time only, so rendering stays unpaused; two pauses need two unpauses before the timer
  // runs again.
  DXUTPause(true, false);
  DXUTPause(true, false);
  EXPECT_TRUE(timer->IsStopped());
  EXPECT_TRUE(DXUTIsTimePaused());
  EXPECT_FALSE(DXUTIsRenderingPaused());
  const double held = DXUTGetTime();
  Sleep(20);
  EXPECT_EQ(DXUTGetTime(), held);
  DXUTPause(false, false);
  EXPECT_TRUE(timer->IsStopped());
  DXUTPause(false, false);
  EXPECT_FALSE(timer->IsStopped());
  EXPECT_FALSE(DXUTIsTimePaused());
}

// DXUTShutdown keeps the same timer object but clears its pauses, so the timer runs and rendering
// is unpaused.
TEST_F(TimerTest, GlobalTimerKeepsItsAddressOverAShutdown) {
  CDXUTTimer* timer = DXUTGetGlobalTimer();
  DXUTPause(true, true);
  DXUTShutdown();
  EXPECT_EQ(DXUTGetGlobalTimer(), timer);
  EXPECT_FALSE(timer->IsStopped());
  EXPECT_FALSE(DXUTIsRenderingPaused());
}

}  // namespace
