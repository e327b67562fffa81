// A speed setting that also keeps an object's clock. Each Tick advances the
// clock by the time since the last tick, at most 0.2 s, times the scaled speed,
// so a long pause (a dialog, a minimised window) moves objects by one short
// step instead of a jump.
//
// The clock is a double: its steps stay exact after months of play. A clock
// that only feeds a phase can be given that phase's period; it then wraps as
// it runs and never grows at all.
#pragma once

#include "UINTSclaleTo.h"

class MediaSpeedParam : public UINTSclaleTo<float> {
 public:
  static constexpr float kMaxStep = 0.2f;  // seconds

  using UINTSclaleTo<float>::UINTSclaleTo;

  // t: the current time in seconds. A time before the last tick (a restarted
  // clock) counts as no time at all.
  void Tick(double t);
  // The clock starts again from 0; the time of the last tick stays.
  void ResetClock() {
    dt_ = 0;
    accumulated_ = 0;
  }
  // The clock as `seconds` of play at the present speed leave it; the time
  // of the last tick stays.
  void SetPlayedTime(double seconds);
  // The period after which the clock wraps to 0; 0 (the default): never.
  void SetClockPeriod(double period);

  // The scaled step of the last tick.
  float Step() const { return dt_; }
  // The sum of all scaled steps, wrapped to the clock's period if it has one.
  double ClockTime() const { return accumulated_; }
  double LastTime() const { return last_; }

 private:
  float dt_ = 0;
  double accumulated_ = 0;
  double last_ = 0;
  double period_ = 0;
};
