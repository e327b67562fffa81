#pragma once

#include "Effect.h"
#include "TokenStream.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace fxc {

struct StateInfo;

// Reads the values an effect source writes: initial values of parameters,
// annotation blocks and the right-hand sides of state assignments.
class ValueReader {
public:
    explicit ValueReader(TokenStream& tokens) : tokens_(tokens) {}

    // Literals, {...} lists or constructors like float4(...), stored for
    // `type`; a single value fills every component of a non-array.
    Words numeric(const TypeDesc& type, std::uint32_t elements);

    // < type name = value; ... >
    std::vector<Annotation> annotations();

    // A whole number such as an array size or a state index.
    std::uint64_t unsignedNumber(std::string_view what);

    // The value of `info` after its '=', stored into `s`.
    void stateValue(const StateInfo& info, StateAssignment& s);

private:
    double numberValue(const Token& t) const;
    void collectNumbers(std::vector<double>& out);
    std::uint32_t parseBool();
    std::uint32_t parseEnum(const StateInfo& info);
    std::uint32_t parseFlags(const StateInfo& info);
    std::uint32_t parseColor();
    void parseShader(const StateInfo& info, StateAssignment& s);
    void parseTextureReference(StateAssignment& s);

    TokenStream& tokens_;
};

} // namespace fxc
