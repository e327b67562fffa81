/*
 * Turns the tick count into wrapped seconds and an alpha from sin² of rate times them.
 */
#include "HandlePulse.h"

#include <cmath>

#include "core/PlayPhase.h"

namespace {

constexpr int kPulseRange = 207;
constexpr int kPulseFloor = 48;

}  // namespace

float PulseClock(std::uint64_t ms) {
  return PhaseInPeriod(static_cast<double>(ms) / 1000.0, kPulseClockWrap);
}

int PulseAlpha(float rate, std::uint64_t ms) {
  const float s = std::sin(rate * PulseClock(ms));
  // s² = 1 gives 207 + 48 = 255; s² = 0 gives 48.
  return static_cast<int>(static_cast<float>(kPulseRange) * s * s + kPulseFloor);
}
