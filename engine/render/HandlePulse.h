// The editor's handles and icons breathe: their alpha follows sin² of a rate
// times a clock made from the system's millisecond tick count.
#pragma once

#include <cstdint>

#include "core/Angles.h"

// Radians per second of the corner handles and icons, and of the outline's
// handles; the outline pulses a whole number of times as fast.
inline constexpr float kHandlePulseRate = 2.5f;
inline constexpr float kOutlinePulseRate = 5.0f;
static_assert(kOutlinePulseRate / kHandlePulseRate == static_cast<int>(kOutlinePulseRate / kHandlePulseRate));

// The pulse clock wraps after the whole number of periods (pi / rate) of the
// slower pulse that fits in 1000 s, so that both pulses go on across the wrap
// without a jump while the clock's float keeps millisecond precision.
inline constexpr double kPulseHalfTurn = kFullTurn / 2;
inline constexpr double kPulseClockWrap =
    static_cast<int>(1000.0 * kHandlePulseRate / kPulseHalfTurn) * kPulseHalfTurn / kHandlePulseRate;

// The tick count ms in seconds on the pulse clock, in [0, kPulseClockWrap).
float PulseClock(std::uint64_t ms);

// 48..255: trunc(207 x sin²(rate x the pulse clock) + 48).
int PulseAlpha(float rate, std::uint64_t ms);
