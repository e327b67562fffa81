// Float-to-integer conversion for values read from files or computed from
// them: truncated toward zero and kept inside the target's range, NaN giving 0.
// A plain cast of a float outside the range is undefined.
#pragma once

#include <cmath>
#include <limits>

template <class T>
T TruncateInto(double value) {
  if (std::isnan(value)) return T{};
  const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
  const double highest = static_cast<double>(std::numeric_limits<T>::max());
  const double truncated = std::trunc(value);
  return static_cast<T>(truncated < lowest ? lowest : truncated > highest ? highest : truncated);
}
