#pragma once

#include "Effect.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fxc {

// A stretch of the source that only the effect framework understands
// (techniques, sampler_state blocks, annotations, initial values, texture
// declarations) and that the shader compiler must therefore not see.
struct RemovedRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct ParsedEffect {
    Effect effect;
    std::vector<RemovedRange> effectOnlyText;  // sorted, not overlapping
};

// Reads the effect-level constructs of an effect source. Shader functions,
// structs and static data are left as text for the shader compiler.
ParsedEffect parseEffect(std::string_view source, const std::string& fileName);

} // namespace fxc
