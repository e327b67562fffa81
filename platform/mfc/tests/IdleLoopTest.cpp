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

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  ++timerFired;
  IdleCalls().push_back(-1);  // marks the message in the sequence
}

TEST(IdleLoopTest, IdleStopsWhenTheHandlerReturnsFalseAndResumesAfterAMessage) {
  MainFrame();
  PumpWaitingMessages();
  IdleCalls().clear();
  timerFired = 0;
  int exitsBefore = theApp.exits;
  theApp.idle = [](LONG count) {
    IdleCalls().push_back(count);
    if (count == 0 && timerFired == 0 && std::count(IdleCalls().begin(), IdleCalls().end(), 0) == 1)
      SetTimer(nullptr, 0, 100, OnTimer);
    if (count == 2 && timerFired > 0) PostQuitMessage(0);
    return count < 2;
  };
  int result = theApp.Run();
  theApp.idle = nullptr;

  EXPECT_EQ(result, 42);  // Run ends with ExitInstance's result
  EXPECT_EQ(theApp.exits, exitsBefore + 1);
  ASSERT_EQ(timerFired, 1);
  // Every run of idle calls counts 0, 1, 2 and stops; only a message restarts it.
  const std::vector<LONG>& calls = IdleCalls();
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i] < 0) continue;
    LONG expected = (i == 0 || calls[i - 1] == 2 || calls[i - 1] < 0) ? 0 : calls[i - 1] + 1;
    EXPECT_EQ(calls[i], expected) << "call " << i;
    EXPECT_LE(calls[i], 2);
  }
  auto timer = std::find(calls.begin(), calls.end(), -1);
  ASSERT_NE(timer, calls.end());
  ASSERT_GE(timer - calls.begin(), 3);
  EXPECT_EQ(*(timer - 1), 2);  // idle had stopped when the timer came
}

}  // namespace
