// The application's message loop: idle calls while the queue is empty, none
// after the idle handler says it has had enough, until the next message.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestApp.h"

namespace {

std::vector<LONG>& IdleCalls() {
  static std::vector<LONG> calls;
  return calls;
}

int timerFired = 0;
bool gaveUp = false;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  ++timerFired;
  IdleCalls().push_back(-1);  // marks the message in the sequence
}

// Ends a loop whose idle calls never came back, so that the test fails
// instead of waiting for ever.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  gaveUp = true;
  PostQuitMessage(0);
}

// Messages that come by themselves while the user does nothing, and so do not
// restart the idle calls, posted to the frame during the first idle calls:
// the loop has looked at them last when the idle calls stop.
struct QuietMessages {
  const char* name;
  UINT message;
  int count;
};

class IdleLoopTest : public testing::TestWithParam<QuietMessages> {};

TEST_P(IdleLoopTest, IdleStopsWhenTheHandlerReturnsFalseAndResumesAfterAMessage) {
  const QuietMessages quiet = GetParam();
  HWND frame = MainFrame().m_hWnd;
  PumpWaitingMessages();
  IdleCalls().clear();
  timerFired = 0;
  gaveUp = false;
  int exitsBefore = theApp.exits;
  theApp.idle = [quiet, frame](LONG count) {
    IdleCalls().push_back(count);
    if (count == 0 && timerFired == 0 && std::count(IdleCalls().begin(), IdleCalls().end(), 0) == 1) {
      for (int i = 0; i < quiet.count; ++i) PostMessageW(frame, quiet.message, 0, 0);
      SetTimer(nullptr, 0, 100, OnTimer);
    }
    if (count == 2 && timerFired > 0) PostQuitMessage(0);
    return count < 2;
  };
  const UINT_PTR giveUp = SetTimer(nullptr, 0, 60000, GiveUp);
  int result = theApp.Run();
  KillTimer(nullptr, giveUp);
  theApp.idle = nullptr;

  EXPECT_FALSE(gaveUp) << "the idle calls did not resume after the timer";
  EXPECT_EQ(result, 42);  // Run ends with ExitInstance's result
  EXPECT_EQ(theApp.exits, exitsBefore + 1);
  ASSERT_EQ(timerFired, 1);
  // Every run of idle calls counts up from 0 to 2 and stops; only a message
  // restarts it (the first of the resting mouse's moves may be such a message,
  // and so may what other programs' windows send while the test runs).
  const std::vector<LONG>& calls = IdleCalls();
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i] < 0) continue;
    const bool runGoesOn = i > 0 && calls[i - 1] >= 0 && calls[i] == calls[i - 1] + 1;
    EXPECT_TRUE(calls[i] == 0 || runGoesOn) << "call " << i << ": " << calls[i];
    EXPECT_LE(calls[i], 2);
  }
  auto timer = std::find(calls.begin(), calls.end(), -1);
  ASSERT_NE(timer, calls.end());
  EXPECT_NE(std::find(calls.begin(), timer, 2), timer);  // idle had stopped before the timer came
  ASSERT_GE(calls.end() - timer, 4);                      // and ran again after it
  EXPECT_EQ(std::vector<LONG>(calls.end() - 3, calls.end()), (std::vector<LONG>{0, 1, 2}));
}

INSTANTIATE_TEST_SUITE_P(LastLookedAt, IdleLoopTest,
                         testing::Values(QuietMessages{"Nothing", WM_NULL, 0}, QuietMessages{"APaint", WM_PAINT, 1},
                                         QuietMessages{"ARestingMouse", WM_MOUSEMOVE, 2}),
                         [](const testing::TestParamInfo<QuietMessages>& info) { return info.param.name; });

}  // namespace
