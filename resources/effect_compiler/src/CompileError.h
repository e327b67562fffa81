#pragma once

#include <stdexcept>
#include <string>

namespace fxc {

// Where in the effect source something was written. Line 0 means "the file
// as a whole" (for example an unreadable file).
struct SourceLocation {
    std::string file;
    int line = 0;
};

// Every failure of the compiler travels as this one exception to main(),
// which prints it in the "file(line): error: message" form build logs and
// editors understand.
class CompileError : public std::runtime_error {
public:
    CompileError(SourceLocation where, const std::string& message)
        : std::runtime_error(message), where_(std::move(where)) {}

    const SourceLocation& where() const { return where_; }

    std::string formatted() const
    {
        std::string text = where_.file;
        if (where_.line > 0)
            text += "(" + std::to_string(where_.line) + ")";
        return text + ": error: " + what();
    }

private:
    SourceLocation where_;
};

} // namespace fxc
