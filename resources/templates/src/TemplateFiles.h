// The template step of the build. Into a folder's templates/ it writes
// template_<id>.kqb (the record of each template that has a maker, written by
// the class's own Write with no document current, so it holds keys and no
// data) and, for each library (stock or sample add-on), <library>_templates.rc: a resource-script
// fragment that embeds that library's templates as "KQB" <id>, which the
// library's own script includes. A library without templates yet gets a
// fragment without entries.
#pragma once

#include <filesystem>

void WriteTemplateFiles(const std::filesystem::path& folder);
