/*
 * Reads the values written in an effect source from the shared TokenStream: numbers for parameters
 * and annotations, and the payloads of state assignments. Numeric values flow through
 * collectNumbers, which flattens the written form into doubles. numberValue parses each literal,
 * and numeric checks the count against the type before toWord turns each number into a 32-bit
 * word. stateValue dispatches on the state's kind to a helper that sets the assignment's value.
 * Every problem is reported through tokens_.fail at the token that caused it.
 */
#include "ValueReader.h"

#include "States.h"
#include "TypeNames.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

namespace fxc {
namespace {

TypeDesc scalar(ValueType type) { return TypeDesc{type, ValueClass::Scalar, 1, 1}; }

// Float stores the bit pattern of the single-precision value, and Bool stores 1 for any nonzero
// value. Other types are truncated toward zero and clamped to 32 bits. For example, 2.9 gives 2,
// -7 gives 0xFFFFFFF9, 5e9 gives 0xFFFFFFFF and -3e9 gives 0x80000000.
std::uint32_t toWord(ValueType type, double value)
{
    if (type == ValueType::Float)
        return std::bit_cast<std::uint32_t>(static_cast<float>(value));
    if (type == ValueType::Bool)
        return value != 0.0 ? 1u : 0u;
    // Integers keep their 32-bit pattern: 0xFFFFFFFF and -1 are the same word.
    const double whole = std::trunc(value);
    if (whole >= 0)
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::min(whole, 4294967295.0)));
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::max(whole, -2147483648.0)));
}

} // namespace

// The kind is checked before the token is taken, so a leading minus sign is not a Number and fails
// at once. After parsing, negative, fractional and over-32-bit values fail, while 3.0 is accepted
// as 3.
std::uint64_t ValueReader::unsignedNumber(std::string_view what)
{
    const Token& t = tokens_.current();
    if (t.kind != TokenKind::Number)
        tokens_.fail(t, "expected " + std::string(what) + " but found " + TokenStream::describe(t));
    const double value = numberValue(tokens_.take());
    if (value < 0 || value != std::floor(value) || value > 4294967295.0)
        tokens_.fail(t, "expected " + std::string(what) + " but found " + TokenStream::describe(t));
    return static_cast<std::uint64_t>(value);
}

double ValueReader::numberValue(const Token& t) const
{
    std::string_view text = t.text;
    // Hex is recognised only with at least one character after 0x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // Decimal literals lose trailing f, h, u and l suffix letters, so 1.5f parses as 1.5. Hex
    // strips only u and l, because f is a hex digit: 0x1F keeps its F, and 0xFFu gives 255.
    while (!hex && !text.empty() && std::string_view("fFhHuUlL").find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    while (hex && (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L'))
        text.remove_suffix(1);
    if (hex) {
        std::uint64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
        // The hex digits must fill the rest of the text and fit in 32 bits. The decimal parse
        // below must also consume the whole text, so 1e fails.
        if (ec != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFFFull)
            tokens_.fail(t, "malformed number " + TokenStream::describe(t));
        return static_cast<double>(value);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        tokens_.fail(t, "malformed number " + TokenStream::describe(t));
    return value;
}

// Flattens literals, {...} lists and constructor calls like float4(...)
// into their components, in the order they are written.
void ValueReader::collectNumbers(std::vector<double>& out)
{
    const Token& t = tokens_.current();
    // Nested lists flatten in order, so {{1, 2}, {3}} yields 1, 2, 3.
    if (t.is("{")) {
        const Token& opener = tokens_.take();
        while (!tokens_.closes("}", opener)) {
            collectNumbers(out);
            if (!tokens_.current().is("}"))
                tokens_.expect(",");
        }
    } else if (t.is("true") || t.is("false")) {
        out.push_back(t.is("true") ? 1.0 : 0.0);
        tokens_.take();
    } else if (t.kind == TokenKind::Identifier && tokens_.peek(1).is("(") && numericType(t.text)) {
        tokens_.take();
        const Token& opener = tokens_.take();
        while (!tokens_.closes(")", opener)) {
            collectNumbers(out);
            if (!tokens_.current().is(")"))
                tokens_.expect(",");
        }
    } else if (t.is("-") || t.is("+")) {
        tokens_.take();
        const std::size_t at = out.size();
        collectNumbers(out);
        if (t.is("-"))
            for (std::size_t i = at; i < out.size(); ++i)
                out[i] = -out[i];
    } else if (t.kind == TokenKind::Number) {
        out.push_back(numberValue(tokens_.take()));
    } else {
        tokens_.fail(t, "expected a value but found " + TokenStream::describe(t));
    }
}

Words ValueReader::numeric(const TypeDesc& type, std::uint32_t elements)
{
    const Token& start = tokens_.current();
    std::vector<double> numbers;
    collectNumbers(numbers);
    // A non-array counts as one element. The error is reported at the first token of the value,
    // which is how float4(1, 2, 3) fails on its own line.
    const std::size_t expected = std::size_t{type.componentCount()} * std::max<std::uint32_t>(elements, 1);
    // Broadcast only applies to a non-array given a single number: float4 v = 2 becomes 2, 2, 2,
    // 2. An array given one value still fails the count.
    if (numbers.size() == 1 && expected > 1 && elements == 0)
        numbers.resize(expected, numbers.front());
    if (numbers.size() != expected)
        tokens_.fail(start, "the value has " + std::to_string(numbers.size()) + " components but the type needs " +
                        std::to_string(expected));
    Words words;
    for (double n : numbers)
        words.push_back(toWord(type.type, n));
    return words;
}

// Each entry is a type, a name, =, a value and ;. string is handled here because numericType does
// not know it, and every other object type is rejected. A repeated name fails at the second
// entry's type token. Numeric values go through numeric with no elements, so a single value fills
// a vector annotation.
std::vector<Annotation> ValueReader::annotations()
{
    const Token& opener = tokens_.expect("<");
    std::vector<Annotation> annotations;
    while (!tokens_.closes(">", opener)) {
        const Token& typeToken = tokens_.expectIdentifier("an annotation type");
        Annotation a;
        a.line = typeToken.line;
        if (typeToken.is("string")) {
            a.type = TypeDesc{ValueType::String, ValueClass::Object, 0, 0};
        } else if (auto t = numericType(typeToken.text)) {
            a.type = *t;
        } else {
            tokens_.fail(typeToken, "unsupported annotation type '" + std::string(typeToken.text) + "'");
        }
        a.name = std::string(tokens_.expectIdentifier("an annotation name").text);
        for (const Annotation& other : annotations)
            if (other.name == a.name)
                tokens_.fail(typeToken, "annotation '" + a.name + "' is given twice");
        tokens_.expect("=");
        if (a.type.type == ValueType::String) {
            if (tokens_.current().kind != TokenKind::String)
                tokens_.fail(tokens_.current(), "expected a string literal but found " + TokenStream::describe(tokens_.current()));
            a.text = unquote(tokens_.take().text);
        } else {
            a.numbers = numeric(a.type, 0);
        }
        tokens_.expect(";");
        annotations.push_back(std::move(a));
    }
    return annotations;
}



// The Bool, enum, flag, Dword and colour cases all store a scalar Int or Bool word. The Float case
// takes the single word that numeric produces for a scalar type, where any other count has already
// failed.
void ValueReader::stateValue(const StateInfo& info, StateAssignment& s)
{
    switch (info.kind) {
    case StateKind::Bool:
        s.type = scalar(ValueType::Bool);
        s.value = parseBool();
        break;
    case StateKind::Enum:
        s.type = scalar(ValueType::Int);
        s.value = parseEnum(info);
        break;
    case StateKind::Flags:
        s.type = scalar(ValueType::Int);
        s.value = parseFlags(info);
        break;
    case StateKind::Dword:
        s.type = scalar(ValueType::Int);
        s.value = static_cast<std::uint32_t>(unsignedNumber("a number"));
        break;
    case StateKind::Color:
        s.type = scalar(ValueType::Int);
        s.value = parseColor();
        break;
    case StateKind::Float:
        s.type = scalar(ValueType::Float);
        s.value = numeric(scalar(ValueType::Float), 0).front();
        break;
    case StateKind::VertexShader:
    case StateKind::PixelShader:
        parseShader(info, s);
        break;
    case StateKind::Texture:
        parseTextureReference(s);
        break;
    }
}

// TRUE, false and other cases are accepted. A number must be a non-negative whole number, and any
// nonzero value such as 2 gives 1.
std::uint32_t ValueReader::parseBool()
{
    const Token& t = tokens_.current();
    if (t.kind == TokenKind::Identifier && (equalsIgnoringCase(t.text, "true") || equalsIgnoringCase(t.text, "false"))) {
        tokens_.take();
        return equalsIgnoringCase(t.text, "true") ? 1u : 0u;
    }
    if (t.kind == TokenKind::Number)
        return unsignedNumber("true or false") != 0 ? 1u : 0u;
    tokens_.fail(t, "expected true or false but found " + TokenStream::describe(t));
}

// A number is stored unchecked against the state's names. An identifier must be found in
// info.names, and the error names the state.
std::uint32_t ValueReader::parseEnum(const StateInfo& info)
{
    const Token& t = tokens_.current();
    if (t.kind == TokenKind::Number)
        return static_cast<std::uint32_t>(unsignedNumber("a value"));
    if (t.kind == TokenKind::Identifier) {
        if (const NamedValue* v = findNamedValue(info.names, t.text)) {
            tokens_.take();
            return v->value;
        }
    }
    tokens_.fail(t, "invalid value " + TokenStream::describe(t) + " for state '" + std::string(info.name) + "'");
}

// Values separated by | are ORed together, and numbers may be mixed with names.
std::uint32_t ValueReader::parseFlags(const StateInfo& info)
{
    std::uint32_t flags = parseEnum(info);
    while (tokens_.accept("|"))
        flags |= parseEnum(info);
    return flags;
}

// A plain number is taken as an already packed word, so BorderColor = 1.0 stores 1 rather than
// white. Any other value must give four floats, each clamped to 0..1, scaled by 255, rounded, and
// packed as alpha, red, green, blue from the top byte down. For example, float4(1, 0.5, 0, 1)
// gives 0xFFFF8000, since 127.5 rounds to 128.
std::uint32_t ValueReader::parseColor()
{
    if (tokens_.current().kind == TokenKind::Number)
        return static_cast<std::uint32_t>(unsignedNumber("a colour"));
    const Words rgba = numeric(TypeDesc{ValueType::Float, ValueClass::Vector, 1, 4}, 0);
    const auto channel = [&](std::size_t i) {
        const float f = std::clamp(std::bit_cast<float>(rgba[i]), 0.0f, 1.0f);
        return static_cast<std::uint32_t>(std::lround(f * 255.0f));
    };
    return channel(3) << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
}

// NULL or null gives NullShader, and asm is rejected. Otherwise the form is compile profile
// entry(). The profile must start with vs_ for a vertex shader state or ps_ for a pixel shader
// state, and the argument list must be empty.
void ValueReader::parseShader(const StateInfo& info, StateAssignment& s)
{
    const bool vertex = info.kind == StateKind::VertexShader;
    s.type = TypeDesc{vertex ? ValueType::VertexShader : ValueType::PixelShader, ValueClass::Object, 0, 0};
    if (tokens_.current().is("NULL") || tokens_.current().is("null")) {
        tokens_.take();
        s.value = NullShader{};
        return;
    }
    if (tokens_.current().is("asm"))
        tokens_.fail(tokens_.current(), "assembly shaders are not supported");
    tokens_.expect("compile");
    const Token& profile = tokens_.expectIdentifier("a shader profile");
    if (!profile.text.starts_with(vertex ? "vs_" : "ps_"))
        tokens_.fail(profile, "profile '" + std::string(profile.text) + "' does not fit state '" + std::string(info.name) + "'");
    const Token& entry = tokens_.expectIdentifier("a shader function");
    tokens_.expect("(");
    if (!tokens_.current().is(")"))
        tokens_.fail(tokens_.current(), "arguments to shader functions are not supported");
    tokens_.expect(")");
    s.value = ShaderCompile{std::string(profile.text), std::string(entry.text)};
}

// The name may be bare, in angle brackets or in parentheses. The closer expected must match the
// opener that was accepted.
void ValueReader::parseTextureReference(StateAssignment& s)
{
    std::string_view close;
    if (tokens_.accept("<"))
        close = ">";
    else if (tokens_.accept("("))
        close = ")";
    s.value = TextureReference{std::string(tokens_.expectIdentifier("a texture parameter").text)};
    if (!close.empty())
        tokens_.expect(close);
}

} // namespace fxc
