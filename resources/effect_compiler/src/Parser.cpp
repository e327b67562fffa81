/*
 * Reads an effect source token by token and turns its parameters, techniques, passes and state
 * blocks into an Effect. While doing so it records the byte ranges that only the effect framework
 * understands, so that shaderSource can blank them. The Parser owns a TokenStream and a
 * ValueReader that reads from that same stream, so both share one read position. run calls
 * parseTopLevel until the end token, then requires a technique and resolves sampler texture names
 * once every parameter is known. parseEffect then sorts the recorded ranges.
 */
#include "Parser.h"

#include "States.h"
#include "TokenStream.h"
#include "TypeNames.h"
#include "ValueReader.h"

#include <algorithm>

namespace fxc {
namespace {

// Storage classes and modifiers that may come before a global declaration's type; they are
// consumed before the type and name are read.
constexpr std::string_view kModifiers[] = {"static", "uniform", "extern",  "shared",       "const",
                                           "volatile", "row_major", "column_major", "inline", "precise"};

bool isModifier(const Token& t)
{
    return t.kind == TokenKind::Identifier &&
           std::find(std::begin(kModifiers), std::end(kModifiers), t.text) != std::end(kModifiers);
}

class Parser {
public:
    Parser(std::string_view source, const std::string& fileName)
        : file_(fileName), tokens_(source, fileName), values_(tokens_) {}

    ParsedEffect run()
    {
        while (!tokens_.atEnd())
            parseTopLevel();
        // An effect without any technique is rejected, and the error is reported at the
        // end-of-file token.
        if (result_.effect.techniques.empty())
            tokens_.fail(tokens_.current(), "the effect has no technique");
        // Textures are resolved only after the whole file is read, so a sampler may name a texture
        // that is declared after it.
        resolveTextureReferences();
        return std::move(result_);
    }

private:
    // Ranges are appended in the order they are found, and parseEffect sorts them afterwards.
    void remove(std::size_t begin, std::size_t end) { result_.effectOnlyText.push_back({begin, end}); }

    void parseTopLevel()
    {
        const Token& t = tokens_.current();
        // Preprocessor lines and stray semicolons are consumed and stay in the shader text as
        // written.
        if (t.kind == TokenKind::Directive || t.is(";")) {
            tokens_.take();
        } else if (t.is("technique") || t.is("technique9")) {
            parseTechnique();
        } else if (t.is("struct")) {
            // A struct, with its optional name and body, is skipped without recording a range, so
            // the shader compiler sees it. skipToSemicolon also passes declarators after the
            // brace, as in "struct S {...} s;".
            tokens_.take();
            if (tokens_.current().kind == TokenKind::Identifier)
                tokens_.take();
            if (tokens_.current().is("{"))
                tokens_.skipBalanced("{", "}");
            tokens_.skipToSemicolon();
        } else if (t.is("typedef")) {
            tokens_.skipToSemicolon();
        } else if (t.kind == TokenKind::Identifier) {
            // Any other leading identifier starts a global variable or a function; the technique
            // keywords are tested first so they never reach this branch.
            parseDeclarationOrFunction();
        } else {
            tokens_.fail(t, "unexpected " + TokenStream::describe(t) + " at global scope");
        }
    }

    void parseDeclarationOrFunction()
    {
        // first is the first modifier or, when there are none, the type. A texture or string
        // declaration is blanked from here to its ';'.
        const Token& first = tokens_.current();
        bool isStatic = false;
        // Points into the token vector, which is only filled when the TokenStream is constructed,
        // so the pointer stays valid while the parser runs.
        const Token* sharedKeyword = nullptr;
        while (isModifier(tokens_.current())) {
            isStatic |= tokens_.current().is("static");
            if (tokens_.current().is("shared"))
                sharedKeyword = &tokens_.current();
            tokens_.take();
        }
        const Token& typeToken = tokens_.expectIdentifier("a type");
        const Token& nameToken = tokens_.expectIdentifier("a name");
        // A '(' after the name makes this a function, which is skipped whatever its modifiers are
        // and left in the shader text.
        if (tokens_.current().is("(")) {
            skipFunction();
            return;
        }
        // static globals are not effect parameters, so they are left entirely to the shader
        // compiler.
        if (isStatic) {
            tokens_.skipToSemicolon();
            return;
        }
        const auto type = parameterType(typeToken.text);
        // fail never returns, so *type below is only reached when the type is supported.
        if (!type)
            tokens_.fail(typeToken, "unsupported parameter type '" + std::string(typeToken.text) + "'");
        parseParameter(first, *type, nameToken, sharedKeyword);
    }

    void skipFunction()
    {
        tokens_.skipBalanced("(", ")");
        // Whatever sits between ')' and the body, such as ": COLOR", is passed over token by
        // token. A ';' here marks a prototype and is consumed instead of a body.
        while (!tokens_.current().is("{") && !tokens_.current().is(";")) {
            if (tokens_.atEnd())
                tokens_.fail(tokens_.current(), "function body expected");
            tokens_.take();
        }
        if (tokens_.current().is("{"))
            tokens_.skipBalanced("{", "}");
        else
            tokens_.take();
    }

    void parseParameter(const Token& first, const TypeDesc& type, const Token& name, const Token* sharedKeyword)
    {
        // Ranges are collected locally first, because a texture or string declaration replaces
        // them all with one range over the whole declaration.
        std::vector<RemovedRange> effectOnly;
        // The 'shared' keyword is effect-only, so only its token is blanked.
        if (sharedKeyword)
            effectOnly.push_back({sharedKeyword->begin, sharedKeyword->end});
        Parameter p;
        p.name = std::string(name.text);
        p.type = type;
        p.shared = sharedKeyword != nullptr;
        p.line = name.line;
        // Only numeric parameters may be arrays, and an array size of 0 is rejected.
        if (tokens_.accept("[")) {
            if (type.isSampler() || type.isTexture() || type.type == ValueType::String)
                tokens_.fail(name, "arrays of objects are not supported");
            p.elements = static_cast<std::uint32_t>(values_.unsignedNumber("an array size"));
            if (p.elements == 0)
                tokens_.fail(name, "an array needs at least one element");
            tokens_.expect("]");
        }
        // Several ':' clauses may follow. register(...) bindings are skipped and stay in the text,
        // and when more than one semantic is given, the last one is kept.
        while (tokens_.accept(":")) {
            if (tokens_.current().is("register")) {
                tokens_.take();
                tokens_.skipBalanced("(", ")");
            } else {
                p.semantic = std::string(tokens_.expectIdentifier("a semantic").text);
            }
        }
        if (tokens_.current().is("<")) {
            const std::size_t begin = tokens_.current().begin;
            p.annotations = values_.annotations();
            // previous() is the last token of the annotations once values_.annotations() has
            // consumed them, so the range runs from '<' through '>'.
            effectOnly.push_back({begin, tokens_.previous().end});
        }
        if (tokens_.current().is("=")) {
            const std::size_t begin = tokens_.current().begin;
            tokens_.take();
            parseInitialValue(p);
            // The range ends where ';' begins, so ';' stays in the text: "float4 c = {1,0,0,1};"
            // becomes "float4 c  ;".
            effectOnly.push_back({begin, tokens_.current().begin});
        }
        const Token& semicolon = tokens_.expect(";");
        // Textures and strings mean nothing to a shader: the whole declaration goes.
        if (p.type.isTexture() || p.type.type == ValueType::String)
            effectOnly = {{first.begin, semicolon.end}};
        result_.effectOnlyText.insert(result_.effectOnlyText.end(), effectOnly.begin(), effectOnly.end());
        addParameter(std::move(p), name);
    }

    void addParameter(Parameter p, const Token& at)
    {
        // Duplicates are found by a linear scan over the earlier parameters and reported at the
        // new name.
        for (const Parameter& other : result_.effect.parameters)
            if (other.name == p.name)
                tokens_.fail(at, "parameter '" + p.name + "' is declared twice");
        result_.effect.parameters.push_back(std::move(p));
    }

    void parseInitialValue(Parameter& p)
    {
        if (p.type.isSampler()) {
            tokens_.expect("sampler_state");
            // Sampler values must be written as "sampler_state { ... }", and their states are
            // checked against the sampler table, not the pass table.
            p.samplerStates = parseStateBlock(&findSamplerState, "sampler state");
        } else if (p.type.type == ValueType::String) {
            if (tokens_.current().kind != TokenKind::String)
                tokens_.fail(tokens_.current(), "a string parameter needs a string literal");
            // The string token keeps its quotes, and unquote removes them.
            p.text = unquote(tokens_.take().text);
        } else if (p.type.isTexture()) {
            tokens_.fail(tokens_.current(), "a texture parameter cannot have an initial value");
        } else {
            p.initial = values_.numeric(p.type, p.elements);
        }
    }


    void parseTechnique()
    {
        // keyword is 'technique' or 'technique9', and the name after it is optional.
        const Token& keyword = tokens_.take();
        Technique technique;
        technique.line = keyword.line;
        if (tokens_.current().kind == TokenKind::Identifier)
            technique.name = std::string(tokens_.take().text);
        for (const Technique& other : result_.effect.techniques)
            if (other.name == technique.name)
                tokens_.fail(keyword, "technique '" + technique.name + "' is declared twice");
        if (tokens_.current().is("<"))
            technique.annotations = values_.annotations();
        const Token& opener = tokens_.expect("{");
        // closes consumes the '}' or, if the file ends first, fails at the '{'. Every entry inside
        // the braces must be a pass.
        while (!tokens_.closes("}", opener)) {
            if (!tokens_.current().is("pass"))
                tokens_.fail(tokens_.current(), "expected 'pass' but found " + TokenStream::describe(tokens_.current()));
            technique.passes.push_back(parsePass());
        }
        // The whole technique is blanked, from its keyword to the '}' just consumed. This covers
        // its passes too, so parsePass records no ranges of its own.
        remove(keyword.begin, tokens_.previous().end);
        result_.effect.techniques.push_back(std::move(technique));
    }

    Pass parsePass()
    {
        const Token& keyword = tokens_.take();
        Pass pass;
        pass.line = keyword.line;
        if (tokens_.current().kind == TokenKind::Identifier)
            pass.name = std::string(tokens_.take().text);
        if (tokens_.current().is("<"))
            pass.annotations = values_.annotations();
        pass.states = parseStateBlock(&findPassState, "pass state");
        return pass;
    }

    using StateLookup = const StateInfo* (*)(std::string_view);

    // lookup chooses the table (findPassState or findSamplerState), and what names it in errors,
    // as in "unknown pass state 'Foo'".
    std::vector<StateAssignment> parseStateBlock(StateLookup lookup, std::string_view what)
    {
        const Token& opener = tokens_.expect("{");
        std::vector<StateAssignment> states;
        while (!tokens_.closes("}", opener)) {
            const Token& name = tokens_.expectIdentifier(std::string("a ") + std::string(what));
            const StateInfo* info = lookup(name.text);
            if (!info)
                tokens_.fail(name, "unknown " + std::string(what) + " '" + std::string(name.text) + "'");
            StateAssignment s;
            s.operation = info->operation;
            s.line = name.line;
            // An optional [n] index may follow the name, as in ColorOp[1] = Modulate; without it,
            // index keeps its default.
            if (tokens_.accept("[")) {
                s.index = static_cast<std::uint32_t>(values_.unsignedNumber("a state index"));
                tokens_.expect("]");
            }
            tokens_.expect("=");
            // stateValue reads the right-hand side according to info's kind and stores the result
            // in s.
            values_.stateValue(*info, s);
            tokens_.expect(";");
            states.push_back(std::move(s));
        }
        return states;
    }

    // Samplers name their textures; the name must be a texture parameter.
    void resolveTextureReferences()
    {
        for (Parameter& sampler : result_.effect.parameters) {
            for (StateAssignment& s : sampler.samplerStates) {
                // A TextureReference holds only a name until this point. The named parameter must
                // exist and be a texture, otherwise the error names the assignment's line.
                auto* ref = std::get_if<TextureReference>(&s.value);
                if (!ref)
                    continue;
                const auto& params = result_.effect.parameters;
                const auto it = std::find_if(params.begin(), params.end(),
                                             [&](const Parameter& p) { return p.name == ref->parameter; });
                if (it == params.end() || !it->type.isTexture())
                    throw CompileError({file_, s.line}, "'" + ref->parameter + "' is not a texture parameter");
                // The assignment takes the texture's value type as an Object, with both remaining
                // fields zero.
                s.type = TypeDesc{it->type.type, ValueClass::Object, 0, 0};
            }
        }
    }

    std::string file_;
    // tokens_ must stay declared before values_, because values_ is built from tokens_ and members
    // are constructed in declaration order.
    TokenStream tokens_;
    ValueReader values_;
    ParsedEffect result_;
};

} // namespace

ParsedEffect parseEffect(std::string_view source, const std::string& fileName)
{
    ParsedEffect parsed = Parser(source, fileName).run();
    // shaderSource copies the text between ranges from front to back, so the ranges must be in
    // ascending order of start.
    std::sort(parsed.effectOnlyText.begin(), parsed.effectOnlyText.end(),
              [](const RemovedRange& a, const RemovedRange& b) { return a.begin < b.begin; });
    return parsed;
}

} // namespace fxc
