#pragma once

#include "CompileError.h"
#include "Lexer.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace fxc {

// The tokens of one source with a read position, and the checks every
// reader of them needs; failures are CompileErrors at the offending token.
class TokenStream {
public:
    TokenStream(std::string_view source, const std::string& fileName)
        : file_(fileName), tokens_(tokenize(source, fileName)) {}

    const Token& current() const { return tokens_[pos_]; }
    const Token& peek(std::size_t ahead) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }
    bool atEnd() const { return current().kind == TokenKind::End; }
    const Token& take() { return atEnd() ? current() : tokens_[pos_++]; }

    [[noreturn]] void fail(const Token& at, const std::string& message) const
    {
        throw CompileError({file_, at.line}, message);
    }

    static std::string describe(const Token& t)
    {
        return t.kind == TokenKind::End ? "end of file" : "'" + std::string(t.text) + "'";
    }

    const Token& expect(std::string_view text)
    {
        if (!current().is(text))
            fail(current(), "expected '" + std::string(text) + "' but found " + describe(current()));
        return take();
    }

    const Token& expectIdentifier(std::string_view what)
    {
        if (current().kind != TokenKind::Identifier)
            fail(current(), "expected " + std::string(what) + " but found " + describe(current()));
        return take();
    }

    bool accept(std::string_view text)
    {
        if (!current().is(text))
            return false;
        take();
        return true;
    }

    // True when the current token closes the group `opener` started; a group
    // still open at the end of the file is reported where it was opened.
    bool closes(std::string_view close, const Token& opener)
    {
        if (accept(close))
            return true;
        if (atEnd())
            fail(opener, "'" + std::string(opener.text) + "' is never closed");
        return false;
    }

    // Skips a bracketed group starting at the current token, which must be `open`.
    const Token& skipBalanced(std::string_view open, std::string_view close)
    {
        const Token& opener = expect(open);
        int depth = 1;
        while (depth > 0) {
            if (atEnd())
                fail(opener, "'" + std::string(open) + "' is never closed");
            if (current().is(open))
                ++depth;
            else if (current().is(close))
                --depth;
            if (depth > 0)
                take();
        }
        return take();
    }

    // Skips to just past the next ';' at this nesting level.
    void skipToSemicolon()
    {
        const Token& start = current();
        while (!current().is(";")) {
            if (atEnd())
                fail(start, "missing ';'");
            if (current().is("{"))
                skipBalanced("{", "}");
            else
                take();
        }
        take();
    }

    // The token before the current one.
    const Token& previous() const { return tokens_[pos_ == 0 ? 0 : pos_ - 1]; }

private:
    std::string file_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
};

} // namespace fxc
