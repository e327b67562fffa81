#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace fxc {

struct CompiledEffect {
    std::vector<std::uint8_t> binary;
    std::vector<std::filesystem::path> includedFiles;
};

// Source file in, compiled effect out: parse, compile every shader a pass
// asks for, lay out the binary. Throws CompileError on the first problem.
CompiledEffect compileEffectFile(const std::filesystem::path& source,
                                 const std::vector<std::filesystem::path>& includeDirs);

} // namespace fxc
