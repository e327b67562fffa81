// The slant of a swaying blade or stem: a lean in degrees (90 upright) as the
// x step per unit of height of the leaning axis, cot(180 - lean).
#pragma once

// The lean is kept within 1 and 179 degrees: at 0 or 180 the stem would lie
// flat and the step be unbounded.
float SwaySlant(float leanDegrees);
// The lean for a swing w in [-1, 1] of a sway of so many degrees: w x sway +
// 90.
float SwayLean(float swing, float swayDegrees);
