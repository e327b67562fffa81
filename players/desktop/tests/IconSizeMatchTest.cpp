/*
 * Checks how MatchIconSize walks a view's icon size toward a target. SteppedView stands in for the
 * view: its size is an entry of a size list picked by an index, and each wheel step moves that
 * index and is recorded. The tests read the step count Match returns, the size reached and the
 * steps taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "desktop/IconSizeMatch.h"

namespace {

// A view whose icon height moves through `sizes` one wheel step at a time.
struct SteppedView {
  SteppedView(std::vector<int> sizes, int at) : sizes(std::move(sizes)), at(at) {}

  std::vector<int> sizes;
  int at;
  std::vector<int> steps;

  int Measure() const { return sizes[at]; }
  void Step(int direction) {
    steps.push_back(direction);
    // Clamping keeps the index inside the list, so a step past either end leaves the size
    // unchanged, which is how a view that ignores the wheel is modelled.
    at = std::clamp(at + direction, 0, static_cast<int>(sizes.size()) - 1);
  }
  int Match(int target) {
    return MatchIconSize(target, [this] { return Measure(); }, [this](int direction) { Step(direction); });
  }
};

TEST(IconSizeMatch, StepsDownToTheShellsSize) {
  SteppedView view{{16, 24, 32, 48, 64}, 4};
  EXPECT_EQ(view.Match(32), 2);
  EXPECT_EQ(view.Measure(), 32);
  EXPECT_EQ(view.steps, (std::vector<int>{-1, -1}));
}

TEST(IconSizeMatch, StepsUpToTheShellsSize) {
  SteppedView view{{16, 24, 32, 48, 64}, 0};
  EXPECT_EQ(view.Match(48), 3);
  EXPECT_EQ(view.Measure(), 48);
}

TEST(IconSizeMatch, TakesNoStepWhenTheSizesAgreeOrNothingWasMeasured) {
  SteppedView view{{16, 32, 48}, 1};
  EXPECT_EQ(view.Match(32), 0);
  EXPECT_EQ(view.Match(0), 0);
  EXPECT_TRUE(view.steps.empty());
}

TEST(IconSizeMatch, StopsWhenTheViewDoesNotFollowTheWheel) {
  SteppedView view{{32}, 0};
  // With one size, the first step measures 32 again, so Match counts that one step and gives up,
  // whichever way the target lies.
  EXPECT_EQ(view.Match(48), 1);
  EXPECT_EQ(view.Match(16), 1);
}

TEST(IconSizeMatch, StopsOnceAStepPassesTheShellsSize) {
  SteppedView view{{16, 32, 48}, 0};
  // 16 to 32 stays below 40 and 32 to 48 passes it, so Match stops at two steps and does not step
  // back.
  EXPECT_EQ(view.Match(40), 2);
  EXPECT_EQ(view.Measure(), 48);
}

TEST(IconSizeMatch, IsBoundedForAViewThatNeverGetsThere) {
  std::vector<int> sizes;
  for (int size = 1; size <= 100; ++size) sizes.push_back(size);
  SteppedView view{sizes, 0};
  EXPECT_EQ(view.Match(100), kMaxIconSizeSteps);
  // Each step adds one pixel starting from 1, so the cap is hit well short of 100 and the size
  // ends at 1 plus the cap.
  EXPECT_EQ(view.Measure(), 1 + kMaxIconSizeSteps);
}

}  // namespace
