#pragma once

#include "CompileError.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fxc {

enum class TokenKind { Identifier, Number, String, Punct, Directive, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;  // view into the source; strings keep their quotes
    int line = 0;
    std::size_t begin = 0;  // byte offsets of the token in the source
    std::size_t end = 0;

    bool is(std::string_view punctOrWord) const
    {
        return (kind == TokenKind::Punct || kind == TokenKind::Identifier) && text == punctOrWord;
    }
};

// Splits an effect source into tokens. Preprocessor lines become single
// Directive tokens: the effect-level grammar ignores them and the shader
// compiler sees them in place.
std::vector<Token> tokenize(std::string_view source, const std::string& fileName);

} // namespace fxc
