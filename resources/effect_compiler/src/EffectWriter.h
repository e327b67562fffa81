#pragma once

#include "Effect.h"

#include <cstdint>
#include <map>
#include <vector>

namespace fxc {

// Lays out an effect in the compiled effect form that D3DXCreateEffect
// loads: a version tag, a block of names, type descriptions and values
// addressed by offset, then the parameter and technique tables, the string
// objects and the resources (shader code and texture references) that
// states point at.
std::vector<std::uint8_t> writeEffectBinary(const Effect& effect,
                                            const std::map<ShaderCompile, std::vector<std::uint8_t>>& shaders);

inline constexpr std::uint32_t kEffectVersionTag = 0xFEFF0901;

} // namespace fxc
