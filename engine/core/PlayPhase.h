// Play time that runs for weeks. Accumulated time is kept in double; a value
// that goes on as a float (a sine's argument, a phase handed to an effect, a
// texture offset, a turning) is first wrapped to the period after which it
// repeats, so it stays small and every frame's step stays exact however long
// the scene has played.
#pragma once

#include <cmath>

constexpr float kMillisecondsPerSecond = 1000.0f;

// value wrapped into [0, period); a period that is not above 0 leaves the
// value as it is.
inline double WrapToPeriod(double value, double period) {
  if (!(period > 0) || !std::isfinite(value)) return value;
  const double wrapped = std::fmod(value, period);
  // fmod keeps the sign; a result of exactly -0.0 or one that rounds up to
  // the period still belongs in [0, period).
  if (wrapped < 0) return wrapped + period < period ? wrapped + period : 0.0;
  return wrapped;
}

// The same, narrowed for an effect parameter or a vertex.
inline float PhaseInPeriod(double value, double period) { return static_cast<float>(WrapToPeriod(value, period)); }
