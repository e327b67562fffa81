#pragma once

#include "Effect.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fxc {

using Bytecode = std::vector<std::uint8_t>;

// Compiles shader entry points of one shader source with D3DX. #include
// directives are looked up beside the effect file and then in the extra
// include folders; every file read that way is remembered for the build's
// dependency list.
class ShaderCompiler {
public:
    ShaderCompiler(std::string source, std::string fileName, std::vector<std::filesystem::path> includeDirs);

    // Throws CompileError naming `line` (the pass that asked for the shader).
    Bytecode compile(const ShaderCompile& shader, int line);

    const std::vector<std::filesystem::path>& includedFiles() const { return included_; }

private:
    std::string source_;
    std::string fileName_;
    std::vector<std::filesystem::path> includeDirs_;
    std::vector<std::filesystem::path> included_;
};

} // namespace fxc
