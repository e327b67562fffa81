#include "FileIO.h"

#include "CompileError.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace fxc {

std::string displayName(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError({displayName(path), 0}, "cannot open the file");
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw CompileError({displayName(path), 0}, "cannot read the file");
    return contents;
}

void writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes)
{
    std::filesystem::path temporary = target;
    // Adding the process id keeps two concurrent runs aimed at the same target from sharing one
    // temporary.
    temporary += L".tmp" + std::to_wstring(GetCurrentProcessId());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing before the check flushes the buffer, so a failure in the final write also shows
        // in !out.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw CompileError({displayName(target), 0}, "cannot write the file");
        }
    }
    // With MOVEFILE_WRITE_THROUGH the call returns only after the move is flushed to disk.
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw CompileError({displayName(target), 0}, "cannot replace the file");
    }
}

void warn(std::string_view message)
{
    std::fwrite(message.data(), 1, message.size(), stderr);
}

} // namespace fxc
