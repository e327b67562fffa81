/*
 * Resolves the type names an effect source writes into TypeDesc values and turns string literal
 * tokens into their text. Object names come from a fixed table and get the Object class with zero
 * rows and columns. Numeric names are a base word plus an optional size suffix. parameterType
 * tries the numeric reading before the object table.
 */
#include "TypeNames.h"

#include <map>

namespace fxc {

std::optional<TypeDesc> objectType(std::string_view name)
{
    static const std::map<std::string_view, ValueType> kObjects = {
        {"texture", ValueType::Texture},         {"Texture", ValueType::Texture},
        {"texture2D", ValueType::Texture2D},     {"Texture2D", ValueType::Texture2D},
        {"texture3D", ValueType::Texture3D},     {"Texture3D", ValueType::Texture3D},
        {"textureCUBE", ValueType::TextureCube}, {"TextureCube", ValueType::TextureCube},
        {"sampler", ValueType::Sampler},         {"sampler2D", ValueType::Sampler2D},
        {"sampler3D", ValueType::Sampler3D},     {"samplerCUBE", ValueType::SamplerCube},
        {"string", ValueType::String},
    };
    const auto it = kObjects.find(name);
    if (it == kObjects.end())
        return std::nullopt;
    return TypeDesc{it->second, ValueClass::Object, 0, 0};
}

// float, float3, float4x4, int2, bool, half4, ...
std::optional<TypeDesc> numericType(std::string_view name)
{
    // A name matches by prefix and counts only when the rest is a valid suffix. For example,
    // float4x4 is base float with suffix 4x4, giving MatrixRows with 4 rows and 4 columns. half
    // maps to Float, and uint and dword map to Int.
    static const std::pair<std::string_view, ValueType> kBases[] = {
        {"float", ValueType::Float}, {"half", ValueType::Float}, {"int", ValueType::Int},
        {"uint", ValueType::Int},    {"dword", ValueType::Int},  {"bool", ValueType::Bool},
    };
    for (const auto& [base, type] : kBases) {
        if (!name.starts_with(base))
            continue;
        const std::string_view dims = name.substr(base.size());
        // Only sizes 1 to 4 are accepted, so float0, float5 and float4x5 match no entry and give
        // nullopt.
        const auto digit = [](char c) { return c >= '1' && c <= '4'; };
        if (dims.empty())
            return TypeDesc{type, ValueClass::Scalar, 1, 1};
        if (dims.size() == 1 && digit(dims[0]))
            return TypeDesc{type, ValueClass::Vector, 1, static_cast<std::uint32_t>(dims[0] - '0')};
        if (dims.size() == 3 && digit(dims[0]) && dims[1] == 'x' && digit(dims[2]))
            return TypeDesc{type, ValueClass::MatrixRows, static_cast<std::uint32_t>(dims[0] - '0'),
                            static_cast<std::uint32_t>(dims[2] - '0')};
    }
    return std::nullopt;
}

std::optional<TypeDesc> parameterType(std::string_view name)
{
    if (auto t = numericType(name))
        return t;
    return objectType(name);
}

std::string unquote(std::string_view literal)
{
    std::string text;
    // The first and last characters are dropped unread; a literal shorter than two characters
    // gives an empty string. A backslash takes the next character: n and t become newline and tab,
    // and any other character is kept, so \" gives a quote. A backslash just before the closing
    // character is copied as is.
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        char c = literal[i];
        if (c == '\\' && i + 2 < literal.size()) {
            c = literal[++i];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        text += c;
    }
    return text;
}

} // namespace fxc
