// Where the shell shows its desktop icons, by label.
#pragma once

#include <map>

#include "core/QN_String.h"

// An icon's position in list-view coordinates and its index in the shell's
// list view.
struct IconPlace {
  int x = 0;
  int y = 0;
  int index = 0;
};

// Icons with the same label share one entry: the last one read wins.
using IconMap = std::map<qn_string, IconPlace>;

// Labels are read into buffers of this many UTF-16 units and cut there.
inline constexpr int kLabelUnits = 260;
