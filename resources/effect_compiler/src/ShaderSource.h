#pragma once

#include "Parser.h"

#include <string>
#include <string_view>
#include <vector>

namespace fxc {

// The text the shader compiler sees: the effect source with its effect-only
// text blanked out. Blanked text keeps its line breaks, so every line of
// shader code stays on the line it has in the effect file and the shader
// compiler's line numbers are the effect file's.
std::string shaderSource(std::string_view effectSource, const std::vector<RemovedRange>& effectOnlyText);

// Rewrites the shader compiler's messages, which name an anonymous source,
// so that each names the effect file: "file(line,column): ...".
std::string attributeMessages(std::string_view messages, const std::string& fileName);

} // namespace fxc
