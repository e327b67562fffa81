/*
 * Turns effect source into a flat token list of identifiers, numbers, string literals,
 * single-character punctuation and whole preprocessor lines. Each token carries its line and its
 * start and end offsets, and the list ends in an End token. Whitespace and both comment styles are
 * dropped, and the first malformed input throws CompileError.
 */
#include "Lexer.h"

#include <cctype>

namespace fxc {
namespace {

bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

class Lexer {
public:
    Lexer(std::string_view source, const std::string& fileName) : src_(source), file_(fileName) {}

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        for (;;) {
            skipSpaceAndComments();
            if (pos_ >= src_.size())
                break;
            tokens.push_back(next());
        }
        // The End token sits at the source length and the last line reached, so the parser has a
        // token to look at past the final real one.
        tokens.push_back(Token{TokenKind::End, {}, line_, src_.size(), src_.size()});
        return tokens;
    }

private:
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0'; }

    // The only place line_ grows; the pos_ += 2 jumps elsewhere skip fixed characters that are
    // never a newline, so line counts stay right.
    void advance()
    {
        if (src_[pos_] == '\n') {
            ++line_;
            // atLineStart_ stays true through spaces and comments because only make() clears it: "
            // #define" is a directive, but "x #define" hits the unexpected-character error.
            atLineStart_ = true;
        }
        ++pos_;
    }

    [[noreturn]] void fail(const std::string& message) const { throw CompileError({file_, line_}, message); }

    void skipSpaceAndComments()
    {
        while (pos_ < src_.size()) {
            const char c = peek();
            if (c == '/' && peek(1) == '/') {
                while (pos_ < src_.size() && peek() != '\n')
                    advance();
            } else if (c == '/' && peek(1) == '*') {
                const int startLine = line_;
                pos_ += 2;
                while (pos_ < src_.size() && !(peek() == '*' && peek(1) == '/'))
                    advance();
                if (pos_ >= src_.size())
                    throw CompileError({file_, startLine}, "unterminated comment");
                pos_ += 2;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                advance();
            } else {
                return;
            }
        }
    }

    Token make(TokenKind kind, std::size_t begin, int line)
    {
        atLineStart_ = false;
        return Token{kind, src_.substr(begin, pos_ - begin), line, begin, pos_};
    }

    Token next()
    {
        const std::size_t begin = pos_;
        const int line = line_;
        const char c = peek();
        if (c == '#' && atLineStart_)
            return directive(begin, line);
        if (isIdentifierStart(c)) {
            while (isIdentifierChar(peek()))
                advance();
            return make(TokenKind::Identifier, begin, line);
        }
        if (isDigit(c) || (c == '.' && isDigit(peek(1))))
            return number(begin, line);
        if (c == '"')
            return string(begin, line);
        if (std::string_view("{}()[]<>;,=:|+-*/%.!&^~?").find(c) != std::string_view::npos) {
            advance();
            return make(TokenKind::Punct, begin, line);
        }
        fail(std::string("unexpected character '") + c + "'");
    }

    Token directive(std::size_t begin, int line)
    {
        while (pos_ < src_.size() && peek() != '\n') {
            // A backslash before a newline carries the directive on, so a multi-line #define stays
            // one token.
            if (peek() == '\\' && peek(1) == '\n')
                advance();
            advance();
        }
        return make(TokenKind::Directive, begin, line);
    }

    Token number(std::size_t begin, int line)
    {
        if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            pos_ += 2;
            if (!std::isxdigit(static_cast<unsigned char>(peek())))
                fail("malformed hexadecimal number");
            while (std::isxdigit(static_cast<unsigned char>(peek())))
                advance();
        } else {
            while (isDigit(peek()))
                advance();
            if (peek() == '.') {
                advance();
                while (isDigit(peek()))
                    advance();
            }
            // An exponent is taken only with a digit after e or its sign; "1e" then fails below as
            // malformed, since e is an identifier character.
            if ((peek() == 'e' || peek() == 'E') &&
                (isDigit(peek(1)) || ((peek(1) == '-' || peek(1) == '+') && isDigit(peek(2))))) {
                pos_ += 2;
                while (isDigit(peek()))
                    advance();
            }
        }
        // Suffix letters are taken in any order and number, so "1.5f" and "10uL" are both
        // accepted.
        while (std::string_view("fFhHuUlL").find(peek()) != std::string_view::npos && peek() != '\0')
            advance();
        // A number that runs into letters or an underscore, such as "3px", is rejected rather than
        // split into two tokens.
        if (isIdentifierChar(peek()))
            fail("malformed number");
        return make(TokenKind::Number, begin, line);
    }

    Token string(std::size_t begin, int line)
    {
        advance();
        while (pos_ < src_.size() && peek() != '"') {
            if (peek() == '\n')
                fail("unterminated string");
            // A backslash consumes the next character too, so \" does not end the string and a
            // backslash-newline carries it onto the next line.
            if (peek() == '\\' && pos_ + 1 < src_.size())
                advance();
            advance();
        }
        if (pos_ >= src_.size())
            fail("unterminated string");
        advance();
        return make(TokenKind::String, begin, line);
    }

    std::string_view src_;
    const std::string& file_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool atLineStart_ = true;
};

} // namespace

std::vector<Token> tokenize(std::string_view source, const std::string& fileName)
{
    return Lexer(source, fileName).run();
}

} // namespace fxc
