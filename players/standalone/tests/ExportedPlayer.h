// Stand-alone players made for the tests the way the editor's export makes
// them: a copy of the template zuvex.exe whose resource "KQB" 107 (language
// 1033) is replaced by a whole project file through the system's resource
// update.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

using ProjectBytes = std::vector<std::byte>;

// The template beside the test program.
std::wstring PlayerTemplatePath();

// Copies the template to target (replacing it) and stores project as its
// embedded project; no project removes the resource altogether. False when the
// copy or the update fails.
bool ExportPlayer(const std::wstring& target, const std::optional<ProjectBytes>& project);

// The bytes of the embedded project resource in language 1033 of an exported
// copy, read with the module mapped as data; none without the resource.
std::optional<ProjectBytes> EmbeddedProjectBytes(const std::wstring& program);

// A copy's path beside the test program (the copies need nothing beside them,
// but the folder is the test's own and is left clean by RemoveExport).
std::wstring ExportPath(const std::wstring& name);
void RemoveExport(const std::wstring& path);
