/*
 * Keeps the clock with capped, speed-scaled steps, and each result is wrapped by WrapToPeriod
 * (PlayPhase.h).
 */
#include "MediaSpeedParam.h"

#include <algorithm>

#include "PlayPhase.h"

void MediaSpeedParam::Tick(double t) {
  if (last_ > t) last_ = t;
  // From t = 10 to t = 15 at scaled speed 2, elapsed caps at 0.2 and the step is 0.4.
  const float elapsed = static_cast<float>(std::min(t - last_, static_cast<double>(kMaxStep)));
  dt_ = elapsed * Scaled();
  accumulated_ = WrapToPeriod(accumulated_ + dt_, period_);
  last_ = t;
}

void MediaSpeedParam::SetPlayedTime(double seconds) {
  accumulated_ = WrapToPeriod(seconds * static_cast<double>(Scaled()), period_);
}

void MediaSpeedParam::SetClockPeriod(double period) {
  period_ = period > 0 ? period : 0;
  accumulated_ = WrapToPeriod(accumulated_, period_);
}
