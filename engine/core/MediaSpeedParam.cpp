#include "MediaSpeedParam.h"

#include <algorithm>

void MediaSpeedParam::Tick(double t) {
  if (last_ > t) last_ = t;
  const float elapsed = static_cast<float>(std::min(t - last_, static_cast<double>(kMaxStep)));
  dt_ = elapsed * Scaled();
  accumulated_ += dt_;
  last_ = t;
}
