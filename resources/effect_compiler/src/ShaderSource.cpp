/*
 * Builds the text that the shader compiler sees by blanking the effect-only ranges. It also
 * rewrites the compiler's messages so they name the effect file: attributeMessages splits them
 * into lines and passes each line to attributeLine.
 */
#include "ShaderSource.h"

#include <algorithm>
#include <cctype>

namespace fxc {
namespace {

// Moves at past consecutive digits and returns them. When no digit is there, it returns an empty
// string and leaves at unchanged.
std::string digitsAt(std::string_view line, std::size_t& at)
{
    const std::size_t start = at;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
        ++at;
    return std::string(line.substr(start, at - start));
}

// "<anonymous>:12:5: E5005: text" (Wine) or "memory(12,5): error X3004: text".
std::string attributeLine(std::string_view line, const std::string& fileName)
{
    constexpr std::string_view kAnonymous = "<anonymous>:";
    // Keeps everything from the '(' on: "memory(12,5): error X3004: text" becomes "file(12,5):
    // error X3004: text".
    if (line.starts_with("memory("))
        return fileName + std::string(line.substr(6));
    if (!line.starts_with(kAnonymous))
        return std::string(line);
    std::size_t at = kAnonymous.size();
    const std::string row = digitsAt(line, at);
    // Without a row number followed by ':', the line is passed on unchanged.
    if (row.empty() || at >= line.size() || line[at] != ':')
        return std::string(line);
    ++at;
    const std::string column = digitsAt(line, at);
    if (at < line.size() && line[at] == ':')
        ++at;
    const std::string_view rest = line.substr(at);
    // For "<anonymous>:12:5: E5005: text", the rest is " E5005: text", which does not start with "
    // W", so the result is "file(12,5): error E5005: text".
    const std::string severity = rest.starts_with(" W") ? "warning" : "error";
    return fileName + "(" + row + (column.empty() ? "" : "," + column) + "): " + severity + std::string(rest);
}

} // namespace

std::string shaderSource(std::string_view effectSource, const std::vector<RemovedRange>& effectOnlyText)
{
    std::string text;
    text.reserve(effectSource.size());
    std::size_t copied = 0;
    for (const RemovedRange& range : effectOnlyText) {
        text.append(effectSource.substr(copied, range.begin - copied));
        const std::string_view removed = effectSource.substr(range.begin, range.end - range.begin);
        // Each range becomes one space plus its newlines: "a<x\ny>b" with a range over "<x\ny>"
        // gives "a \nb". The space keeps the tokens on either side apart.
        text.append(" ");
        text.append(static_cast<std::size_t>(std::count(removed.begin(), removed.end(), '\n')), '\n');
        copied = range.end;
    }
    text.append(effectSource.substr(copied));
    return text;
}

std::string attributeMessages(std::string_view messages, const std::string& fileName)
{
    std::string result;
    while (!messages.empty()) {
        const std::size_t end = messages.find('\n');
        std::string_view line = messages.substr(0, end);
        // Trailing '\r' and '\0' characters are dropped, and lines left empty are skipped.
        while (!line.empty() && (line.back() == '\r' || line.back() == '\0'))
            line.remove_suffix(1);
        if (!line.empty())
            result += attributeLine(line, fileName) + "\n";
        if (end == std::string_view::npos)
            break;
        messages.remove_prefix(end + 1);
    }
    return result;
}

} // namespace fxc
