/*
 * Turns a swing and a sway into a lean in degrees, and a lean into a slant.
 */
#include "SwayAngle.h"

#include <algorithm>
#include <cmath>
#include "core/EngineMath.h"

namespace {
constexpr float kUpright = 90.0f;
constexpr float kFlattest = 1.0f;
}  // namespace

float SwayLean(float swing, float swayDegrees) { return swing * swayDegrees + kUpright; }

float SwaySlant(float leanDegrees) {
  if (std::isnan(leanDegrees)) return 0;
  const float lean = std::clamp(leanDegrees, kFlattest, 180.0f - kFlattest);
  // For example, a lean of 135 gives an angle of 45 degrees and a slant of 1.
  const float angle = DegreesToRadians(180.0f - lean);
  return std::cos(angle) / std::sin(angle);
}
