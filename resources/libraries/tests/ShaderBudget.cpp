#include "ShaderBudget.h"

namespace {

// Slots of the instructions that take more than one in ps_2_0.
int ArithmeticSlots(DWORD opcode) {
  switch (opcode) {
    case 18: return 2;  // lrp
    case 20: return 4;  // m4x4
    case 21: return 3;  // m4x3
    case 22: return 4;  // m3x4
    case 23: return 3;  // m3x3
    case 24: return 2;  // m3x2
    case 32: return 3;  // pow
    case 33: return 2;  // crs
    case 36: return 3;  // nrm
    case 37: return 8;  // sincos
    default: return 1;
  }
}

}  // namespace

ShaderSlots CountSlots(const DWORD* function) {
  ShaderSlots slots;
  if (!function) return slots;
  slots.version = function[0];
  for (const DWORD* token = function + 1; *token != 0x0000FFFF;) {
    const DWORD opcode = *token & 0xFFFF;
    if (opcode == 0xFFFE) {  // comment: its length in DWORDs in bits 16-30
      token += 1 + ((*token >> 16) & 0x7FFF);
      continue;
    }
    const DWORD length = (*token >> 24) & 0xF;
    if (opcode == 66 || opcode == 65 || opcode == 93 || opcode == 94) {
      ++slots.texture;  // texld, texkill, texldd, texldl
    } else if (opcode != 0 && opcode != 31 && opcode != 81 && opcode != 47 && opcode != 48) {
      slots.arithmetic += ArithmeticSlots(opcode);  // not nop, dcl, def, defi, defb
    }
    token += 1 + length;
  }
  return slots;
}
