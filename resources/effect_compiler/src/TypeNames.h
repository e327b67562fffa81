#pragma once

#include "Effect.h"

#include <optional>
#include <string>
#include <string_view>

namespace fxc {

// texture, texture2D, sampler, sampler2D, string, ...
std::optional<TypeDesc> objectType(std::string_view name);

// float, float3, float4x4, int2, bool, half4, ...
std::optional<TypeDesc> numericType(std::string_view name);

// Any type a global parameter may have.
std::optional<TypeDesc> parameterType(std::string_view name);

// The text of a string literal, quotes removed and escapes resolved.
std::string unquote(std::string_view literal);

} // namespace fxc
