// Brings our icons to the shell's icon size in Ctrl+wheel steps, the only
// size control the desktop view offers.
#pragma once

#include <functional>

// More steps than any two icon sizes lie apart; reaching it means the view
// does not follow the wheel the way the shell's does.
inline constexpr int kMaxIconSizeSteps = 8;

// Steps (+1 larger, -1 smaller) until `measure` gives `targetHeight`, a step
// passes it, the height stops changing, or kMaxIconSizeSteps were taken. Returns the number
// of steps taken. A target of 0 (nothing measured) takes no step.
int MatchIconSize(int targetHeight, const std::function<int()>& measure, const std::function<void(int)>& step);
