// The engine's random numbers: the C runtime's rand(), never seeded here, so a
// run draws the runtime's own sequence (0 .. 32767 per draw).
#pragma once

struct FloatRange {
  float min = 0;
  float max = 0;
};

inline constexpr int kRandomDrawMax = 32767;

// a + r / 32767 x (b - a) for a draw r: within [a, b], and b itself only for
// the highest draw. Each step is rounded to float.
float RandomRangeForDraw(int r, float a, float b);

float RandomRange(float a, float b);
float RandomInFloatRange(const FloatRange& range);
