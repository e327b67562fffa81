#include "RandomRange.h"

#include <cstdlib>

float RandomRangeForDraw(int r, float a, float b) {
  // Every step goes through a float variable: on x87 builds that is what rounds
  // it, so both architectures draw the same numbers.
  const float fraction = static_cast<float>(r) / static_cast<float>(kRandomDrawMax);
  const float difference = b - a;
  const float product = fraction * difference;
  const float sum = a + product;
  return sum;
}

float RandomRange(float a, float b) { return RandomRangeForDraw(std::rand(), a, b); }

float RandomInFloatRange(const FloatRange& range) { return RandomRange(range.min, range.max); }
