#include "IconSizeMatch.h"

int MatchIconSize(int targetHeight, const std::function<int()>& measure, const std::function<void(int)>& step) {
  if (targetHeight <= 0) return 0;
  int height = measure();
  const int direction = height > targetHeight ? -1 : +1;
  int steps = 0;
  // Sizes come in fixed steps; once a step passes the target, stepping back
  // would only swing between the two sizes around it.
  while (height != targetHeight && (height > targetHeight ? -1 : +1) == direction && steps < kMaxIconSizeSteps) {
    step(direction);
    ++steps;
    const int next = measure();
    if (next == height) break;
    height = next;
  }
  return steps;
}
