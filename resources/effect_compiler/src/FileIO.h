#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace fxc {

// Whole-file reading; throws CompileError naming the file when it cannot.
std::string readFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `target` and renames it over
// `target`, so a reader never sees half a file and a failed run leaves no
// new file behind.
void writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// The path as UTF-8, the way messages print it.
std::string displayName(const std::filesystem::path& path);

// Prints a message that does not stop the compile.
void warn(std::string_view message);

} // namespace fxc
