#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace fxc {

// Parameter types as D3DX describes them (D3DXPARAMETER_TYPE / _CLASS values
// are fixed by the binary effect form, so they are spelled out here rather
// than borrowed from a header the parser would otherwise not need).
enum class ValueType : std::uint32_t {
    Bool = 1,
    Int = 2,
    Float = 3,
    String = 4,
    Texture = 5,
    Texture2D = 7,
    Texture3D = 8,
    TextureCube = 9,
    Sampler = 10,
    Sampler2D = 12,
    Sampler3D = 13,
    SamplerCube = 14,
    PixelShader = 15,
    VertexShader = 16,
};

enum class ValueClass : std::uint32_t { Scalar = 0, Vector = 1, MatrixRows = 2, Object = 4 };

struct TypeDesc {
    ValueType type = ValueType::Float;
    ValueClass valueClass = ValueClass::Scalar;
    std::uint32_t rows = 1;
    std::uint32_t columns = 1;

    bool isNumeric() const { return valueClass != ValueClass::Object; }
    bool isSampler() const
    {
        return type == ValueType::Sampler || type == ValueType::Sampler2D || type == ValueType::Sampler3D ||
               type == ValueType::SamplerCube;
    }
    bool isTexture() const
    {
        return type == ValueType::Texture || type == ValueType::Texture2D || type == ValueType::Texture3D ||
               type == ValueType::TextureCube;
    }
    std::uint32_t componentCount() const { return rows * columns; }
};

// A numeric value as it is stored: one 32-bit word per component (IEEE float
// bits, a signed integer, or 0/1 for bool).
using Words = std::vector<std::uint32_t>;

struct Annotation {
    std::string name;
    TypeDesc type;
    Words numbers;      // numeric annotations
    std::string text;   // string annotations
    int line = 0;
};

struct ShaderCompile {
    std::string profile;  // "ps_2_0"
    std::string entry;    // "PS"
    bool operator<(const ShaderCompile& other) const
    {
        return profile != other.profile ? profile < other.profile : entry < other.entry;
    }
};

struct NullShader {};
struct TextureReference {
    std::string parameter;
};

// What a state is set to: a constant word, a texture parameter, a compiled
// shader or no shader.
using StateValue = std::variant<std::uint32_t, TextureReference, ShaderCompile, NullShader>;

struct StateAssignment {
    std::uint32_t operation = 0;  // index into the binary form's state table
    std::uint32_t index = 0;      // e.g. a light or stage number; 0 for most
    TypeDesc type;                // how the constant is stored (bool/int/float or object)
    StateValue value;
    int line = 0;
};

struct Parameter {
    std::string name;
    std::string semantic;
    TypeDesc type;
    std::uint32_t elements = 0;  // 0 for a plain value, N for an array
    bool shared = false;
    Words initial;               // numeric parameters: components of every element
    std::string text;            // string parameters
    std::vector<Annotation> annotations;
    std::vector<StateAssignment> samplerStates;
    int line = 0;
};

struct Pass {
    std::string name;
    std::vector<Annotation> annotations;
    std::vector<StateAssignment> states;
    int line = 0;
};

struct Technique {
    std::string name;
    std::vector<Annotation> annotations;
    std::vector<Pass> passes;
    int line = 0;
};

struct Effect {
    std::vector<Parameter> parameters;
    std::vector<Technique> techniques;
};

} // namespace fxc
