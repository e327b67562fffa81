/*
 * Holds the fixed tables of states that the effect language accepts inside passes and
 * sampler_state blocks. Each entry has an operation number, a value kind and, for Enum and Flags,
 * the table of names its values may use. findPassState and findSamplerState search their table
 * through findIn, and findNamedValue searches one value table. Every comparison ignores case, and
 * each returned pointer points into these static arrays, so it stays valid for the whole program.
 */
#include "States.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace fxc {
namespace {

// Values of the Direct3D 9 enumerations the states take, spelled the way
// effect sources name them.
constexpr NamedValue kBlend[] = {
    {"Zero", 1},        {"One", 2},           {"SrcColor", 3},         {"InvSrcColor", 4},
    {"SrcAlpha", 5},    {"InvSrcAlpha", 6},   {"DestAlpha", 7},        {"InvDestAlpha", 8},
    {"DestColor", 9},   {"InvDestColor", 10}, {"SrcAlphaSat", 11},     {"BothSrcAlpha", 12},
    {"BothInvSrcAlpha", 13}, {"BlendFactor", 14}, {"InvBlendFactor", 15},
};
constexpr NamedValue kBlendOp[] = {
    {"Add", 1}, {"Subtract", 2}, {"RevSubtract", 3}, {"Min", 4}, {"Max", 5},
};
constexpr NamedValue kCompare[] = {
    {"Never", 1},   {"Less", 2},     {"Equal", 3},        {"LessEqual", 4},
    {"Greater", 5}, {"NotEqual", 6}, {"GreaterEqual", 7}, {"Always", 8},
};
// "None" is 1 here but 0 in kFilter. Each state searches only its own table, so each state gets
// that table's value.
constexpr NamedValue kCull[] = {{"None", 1}, {"CW", 2}, {"CCW", 3}};
constexpr NamedValue kFill[] = {{"Point", 1}, {"Wireframe", 2}, {"Solid", 3}};
constexpr NamedValue kShade[] = {{"Flat", 1}, {"Gouraud", 2}, {"Phong", 3}};
// ZEnable takes a named value rather than a Bool, so besides False and True (0 and 1) it also
// accepts UseW.
constexpr NamedValue kZBuffer[] = {{"False", 0}, {"True", 1}, {"UseW", 2}};
// "Zero" is 2 here and 1 in kBlend; which value applies depends on the state being set.
constexpr NamedValue kStencilOp[] = {
    {"Keep", 1}, {"Zero", 2}, {"Replace", 3}, {"IncrSat", 4},
    {"DecrSat", 5}, {"Invert", 6}, {"Incr", 7}, {"Decr", 8},
};
// Each name is a separate bit, so a Flags value such as Red | Alpha combines to 1 | 8 = 9.
constexpr NamedValue kColorWrite[] = {{"Red", 1}, {"Green", 2}, {"Blue", 4}, {"Alpha", 8}};
constexpr NamedValue kFilter[] = {
    {"None", 0}, {"Point", 1}, {"Linear", 2}, {"Anisotropic", 3}, {"PyramidalQuad", 6}, {"GaussianQuad", 7},
};
constexpr NamedValue kAddress[] = {
    {"Wrap", 1}, {"Mirror", 2}, {"Clamp", 3}, {"Border", 4}, {"MirrorOnce", 5},
};
constexpr NamedValue kTextureOp[] = {
    {"Disable", 1},           {"SelectArg1", 2},          {"SelectArg2", 3},
    {"Modulate", 4},          {"Modulate2x", 5},          {"Modulate4x", 6},
    {"Add", 7},               {"AddSigned", 8},           {"AddSigned2x", 9},
    {"Subtract", 10},         {"AddSmooth", 11},          {"BlendDiffuseAlpha", 12},
    {"BlendTextureAlpha", 13}, {"BlendFactorAlpha", 14},  {"BlendTextureAlphaPM", 15},
    {"BlendCurrentAlpha", 16}, {"PreModulate", 17},       {"ModulateAlpha_AddColor", 18},
    {"ModulateColor_AddAlpha", 19}, {"ModulateInvAlpha_AddColor", 20}, {"ModulateInvColor_AddAlpha", 21},
    {"BumpEnvMap", 22},       {"BumpEnvMapLuminance", 23}, {"DotProduct3", 24},
    {"MultiplyAdd", 25},      {"Lerp", 26},
};
// A stage argument is one source, optionally joined with its modifiers:
// Texture | Complement.
constexpr NamedValue kTextureArg[] = {
    {"Diffuse", 0}, {"Current", 1}, {"Texture", 2}, {"TFactor", 3}, {"Specular", 4}, {"Temp", 5},
    {"Constant", 6}, {"Complement", 0x10}, {"AlphaReplicate", 0x20},
};

// The operation numbers have gaps, such as 16 to 22, so they are not positions in this array;
// lookups go only by name. The 52 entries use an empty names span for every kind that takes no
// named values.
constexpr StateInfo kPassStates[] = {
    {"ZEnable", 0, StateKind::Enum, kZBuffer},
    {"FillMode", 1, StateKind::Enum, kFill},
    {"ShadeMode", 2, StateKind::Enum, kShade},
    {"ZWriteEnable", 3, StateKind::Bool, {}},
    {"AlphaTestEnable", 4, StateKind::Bool, {}},
    {"LastPixel", 5, StateKind::Bool, {}},
    {"SrcBlend", 6, StateKind::Enum, kBlend},
    {"DestBlend", 7, StateKind::Enum, kBlend},
    {"CullMode", 8, StateKind::Enum, kCull},
    {"ZFunc", 9, StateKind::Enum, kCompare},
    {"AlphaRef", 10, StateKind::Dword, {}},
    {"AlphaFunc", 11, StateKind::Enum, kCompare},
    {"DitherEnable", 12, StateKind::Bool, {}},
    {"AlphaBlendEnable", 13, StateKind::Bool, {}},
    {"FogEnable", 14, StateKind::Bool, {}},
    {"SpecularEnable", 15, StateKind::Bool, {}},
    {"FogColor", 16, StateKind::Color, {}},
    {"StencilEnable", 22, StateKind::Bool, {}},
    {"StencilFail", 23, StateKind::Enum, kStencilOp},
    {"StencilZFail", 24, StateKind::Enum, kStencilOp},
    {"StencilPass", 25, StateKind::Enum, kStencilOp},
    {"StencilFunc", 26, StateKind::Enum, kCompare},
    {"StencilRef", 27, StateKind::Dword, {}},
    {"StencilMask", 28, StateKind::Dword, {}},
    {"StencilWriteMask", 29, StateKind::Dword, {}},
    {"TextureFactor", 30, StateKind::Color, {}},
    {"Clipping", 47, StateKind::Bool, {}},
    {"Lighting", 48, StateKind::Bool, {}},
    {"MultiSampleAntialias", 68, StateKind::Bool, {}},
    {"ColorWriteEnable", 73, StateKind::Flags, kColorWrite},
    {"BlendOp", 75, StateKind::Enum, kBlendOp},
    {"ScissorTestEnable", 78, StateKind::Bool, {}},
    {"SlopeScaleDepthBias", 79, StateKind::Float, {}},
    {"BlendFactor", 96, StateKind::Color, {}},
    {"SRGBWriteEnable", 97, StateKind::Bool, {}},
    {"DepthBias", 98, StateKind::Float, {}},
    {"SeparateAlphaBlendEnable", 99, StateKind::Bool, {}},
    {"SrcBlendAlpha", 100, StateKind::Enum, kBlend},
    {"DestBlendAlpha", 101, StateKind::Enum, kBlend},
    {"BlendOpAlpha", 102, StateKind::Enum, kBlendOp},
    // Texture stage states of the fixed-function stages; the index is the stage.
    {"ColorOp", 103, StateKind::Enum, kTextureOp},
    {"ColorArg0", 104, StateKind::Flags, kTextureArg},
    {"ColorArg1", 105, StateKind::Flags, kTextureArg},
    {"ColorArg2", 106, StateKind::Flags, kTextureArg},
    {"AlphaOp", 107, StateKind::Enum, kTextureOp},
    {"AlphaArg0", 108, StateKind::Flags, kTextureArg},
    {"AlphaArg1", 109, StateKind::Flags, kTextureArg},
    {"AlphaArg2", 110, StateKind::Flags, kTextureArg},
    {"ResultArg", 111, StateKind::Flags, kTextureArg},
    {"TexCoordIndex", 116, StateKind::Dword, {}},
    {"VertexShader", 146, StateKind::VertexShader, {}},
    {"PixelShader", 147, StateKind::PixelShader, {}},
};

// Texture is the only entry of kind Texture; its value names a texture parameter, which the parser
// resolves after the whole file is read. It is unrelated to the Texture name in kTextureArg,
// because each lookup stays within one table.
constexpr StateInfo kSamplerStates[] = {
    {"Texture", 164, StateKind::Texture, {}},
    {"AddressU", 165, StateKind::Enum, kAddress},
    {"AddressV", 166, StateKind::Enum, kAddress},
    {"AddressW", 167, StateKind::Enum, kAddress},
    {"BorderColor", 168, StateKind::Color, {}},
    {"MagFilter", 169, StateKind::Enum, kFilter},
    {"MinFilter", 170, StateKind::Enum, kFilter},
    {"MipFilter", 171, StateKind::Enum, kFilter},
    {"MipMapLodBias", 172, StateKind::Float, {}},
    {"MaxMipLevel", 173, StateKind::Dword, {}},
    {"MaxAnisotropy", 174, StateKind::Dword, {}},
    {"SRGBTexture", 175, StateKind::Bool, {}},
};

// Taking the array by reference keeps N, so one template serves both tables. It returns the first
// case-insensitive match, or nullptr.
template <std::size_t N>
const StateInfo* findIn(const StateInfo (&table)[N], std::string_view name)
{
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [&](const StateInfo& s) { return equalsIgnoringCase(s.name, name); });
    return it == std::end(table) ? nullptr : it;
}

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // Comparing sizes first also stops std::equal's three-iterator form from reading past the end
    // of b. Each char is cast to unsigned char because std::tolower needs a value in that range.
    // Case is folded byte by byte, so only single-byte letters match regardless of case.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Both lookups are linear scans: 52 pass states and 12 sampler states.
const StateInfo* findPassState(std::string_view name) { return findIn(kPassStates, name); }
const StateInfo* findSamplerState(std::string_view name) { return findIn(kSamplerStates, name); }

// Any value table can be passed as a span. The result points into that table, or is nullptr when
// no name matches; for example, "srcalpha" in kBlend gives the SrcAlpha entry, whose value is 5.
const NamedValue* findNamedValue(std::span<const NamedValue> names, std::string_view name)
{
    const auto it = std::find_if(names.begin(), names.end(),
                                 [&](const NamedValue& v) { return equalsIgnoringCase(v.name, name); });
    return it == names.end() ? nullptr : &*it;
}

} // namespace fxc
