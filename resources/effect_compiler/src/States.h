#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fxc {

// How the right-hand side of a state assignment is written and stored.
enum class StateKind {
    Bool,          // true / false
    Enum,          // a named value (Linear, SrcAlpha, ...) or a number
    Flags,         // named bits joined with '|' (RED | GREEN) or a number
    Dword,         // a plain number
    Color,         // a packed ARGB number or float4(r, g, b, a)
    Float,         // a floating-point number
    VertexShader,  // compile vs_x_y Entry() or NULL
    PixelShader,   // compile ps_x_y Entry() or NULL
    Texture,       // <textureParameter>
};

struct NamedValue {
    std::string_view name;
    std::uint32_t value;
};

struct StateInfo {
    std::string_view name;
    std::uint32_t operation;  // position in the binary form's fixed state table
    StateKind kind;
    std::span<const NamedValue> names;  // for Enum and Flags
};

// States allowed inside a pass and inside a sampler_state block. Lookups
// ignore case, as the effect language does.
const StateInfo* findPassState(std::string_view name);
const StateInfo* findSamplerState(std::string_view name);

// The value of `name` among `names`, ignoring case.
const NamedValue* findNamedValue(std::span<const NamedValue> names, std::string_view name);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace fxc
