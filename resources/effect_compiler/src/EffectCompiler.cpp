/*
 * Reads one effect source, strips any byte order mark, parses it and compiles each distinct shader
 * that a pass state names, then hands the effect and the code to the binary writer. The result
 * also carries the files the shader compiler included.
 */
#include "EffectCompiler.h"

#include "EffectWriter.h"
#include "FileIO.h"
#include "Parser.h"
#include "ShaderCompiler.h"
#include "ShaderSource.h"

#include <map>

namespace fxc {

CompiledEffect compileEffectFile(const std::filesystem::path& source,
                                 const std::vector<std::filesystem::path>& includeDirs)
{
    const std::string fileName = displayName(source);
    std::string text = readFile(source);
    // Editors may start UTF-8 files with a byte order mark; neither grammar wants it.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    const ParsedEffect parsed = parseEffect(text, fileName);

    // The source's own folder is searched first, then the given include directories in order; a
    // bare file name has an empty parent, so "." is used.
    std::vector<std::filesystem::path> searchPath{source.parent_path().empty() ? "." : source.parent_path()};
    searchPath.insert(searchPath.end(), includeDirs.begin(), includeDirs.end());
    ShaderCompiler compiler(shaderSource(text, parsed.effectOnlyText), fileName, searchPath);

    std::map<ShaderCompile, Bytecode> shaders;
    // Only pass states are scanned, and a profile and entry pair already in the map is compiled
    // once and reused.
    for (const Technique& technique : parsed.effect.techniques)
        for (const Pass& pass : technique.passes)
            for (const StateAssignment& state : pass.states)
                if (const auto* shader = std::get_if<ShaderCompile>(&state.value); shader && !shaders.contains(*shader))
                    shaders.emplace(*shader, compiler.compile(*shader, state.line));

    return {writeEffectBinary(parsed.effect, shaders), compiler.includedFiles()};
}

} // namespace fxc
