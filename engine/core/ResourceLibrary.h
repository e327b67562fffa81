// Access to the resource libraries installed beside the programs.
//
// A module named by outside bytes (a project, a template) is only ever mapped as
// data, never run: it is loaded with LOAD_LIBRARY_AS_DATAFILE |
// LOAD_LIBRARY_AS_IMAGE_RESOURCE, and only when its name is one of the known
// resource libraries, taken from the program's own folder. Every other name is
// not loaded at all.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The full path of the resource library that a stored module name stands for, or
// none when the name is not one of the known libraries. Names compare without
// regard to case, as the file system does; a name with any path part is refused.
std::optional<std::wstring> ResolveResourceLibrary(std::wstring_view moduleName);

// The bytes of resource (type, id) in the named library, which stays mapped for
// the rest of the run; none when the library is unknown or missing, or the
// resource does not exist.
std::optional<std::span<const std::byte>> FindLibraryResource(std::wstring_view moduleName, int id,
                                                              const wchar_t* type);
