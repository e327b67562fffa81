// The stand-alone player's frame pacing. Two drivers render a frame: the frame
// timer (period FramePeriod()), and the message loop, which renders when the
// frame clock passes the next-frame time. Each timer tick pushes that time two
// periods ahead, so the loop renders only when timer messages fall behind; a
// frame the loop renders schedules the next one a period on.
#pragma once

#include <windows.h>

class FrameSchedule {
 public:
  // The timer was armed with this period at clock time now.
  void Restart(double now, UINT periodMs) { next_ = now + 0.002 * periodMs; }
  // Whether the loop renders a frame at clock time now; if so, the next one
  // is due a period later.
  bool TakeDueFrame(double now, UINT periodMs) {
    if (!(now > next_)) return false;
    next_ = now + periodMs * 0.001;
    return true;
  }
  double NextFrameTime() const { return next_; }

 private:
  double next_ = 0.0;
};

// The frame clock: the sample framework's global timer, in seconds since its
// base time (standing still while the framework's time is paused); −1 without
// a performance counter, which never passes a next-frame time.
double FrameClock();
