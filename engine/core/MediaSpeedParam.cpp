#include "MediaSpeedParam.h"

void MediaSpeedParam::Tick(float t) {
  if (last_ > t) last_ = t;
  float elapsed = t - last_;
  if (elapsed > kMaxStep) elapsed = kMaxStep;
  dt_ = elapsed * Scaled();
  accumulated_ += dt_;
  last_ = t;
}
