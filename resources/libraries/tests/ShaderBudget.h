// Instruction slots of a compiled pixel shader, counted as Direct3D counts
// them against a profile's limits (ps_2_0: 64 arithmetic, 32 texture), so
// that an effect which runs under Wine also runs on drivers that enforce
// the limits.
#pragma once

#include <windows.h>

struct ShaderSlots {
  DWORD version = 0;  // the version token, e.g. 0xFFFF0200 for ps_2_0
  int arithmetic = 0;
  int texture = 0;
};

ShaderSlots CountSlots(const DWORD* function);
