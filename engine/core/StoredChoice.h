// A mode that a project stores as an unsigned number is outside input as every
// stored number is: it is held to the choices 0 .. choices - 1 that its list in
// the editor offers. A value no version of the editor wrote takes the setting's
// default, so that the object behaves as a new one would rather than by no rule
// at all.
#pragma once

constexpr int HeldChoice(unsigned long stored, int choices, int fallback) {
  return stored < static_cast<unsigned long>(choices) ? static_cast<int>(stored) : fallback;
}
