// The parts of fxc2 that need no Direct3D: reading effect sources, the text
// handed to the shader compiler, and the layout of the compiled form.
#include "CompileError.h"
#include "EffectWriter.h"
#include "Parser.h"
#include "ShaderSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace fxc;

namespace {

// Returns the line of the CompileError that parseEffect throws, or -1 if parsing succeeds. Other
// exceptions are not caught.
int errorLine(std::string_view source)
{
    try {
        parseEffect(source, "test.fx");
    } catch (const CompileError& error) {
        return error.where().line;
    }
    return -1;
}

const char* const kSample = R"(float4 Tint < string UIName = "Tint"; > = float4(1, 0.5, 0, 1);
texture Source;
sampler2D Sampler = sampler_state
{
    Texture = <Source>;
    AddressU = Clamp;
};
float4 PS(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(Sampler, uv) * Tint; }
technique T
{
    pass P { PixelShader = compile ps_2_0 PS(); AlphaBlendEnable = true; SrcBlend = SrcAlpha; }
}
)";

TEST(EffectParser, ReadsParametersWithTheirValues)
{
    const ParsedEffect parsed = parseEffect(kSample, "sample.fx");
    ASSERT_EQ(parsed.effect.parameters.size(), 3u);
    const Parameter& tint = parsed.effect.parameters[0];
    EXPECT_EQ(tint.name, "Tint");
    EXPECT_EQ(tint.type.valueClass, ValueClass::Vector);
    ASSERT_EQ(tint.initial.size(), 4u);
    float half = 0;
    // Initial values are stored as 32-bit words, so the float is read back through its bit
    // pattern.
    std::memcpy(&half, &tint.initial[1], sizeof half);
    EXPECT_FLOAT_EQ(half, 0.5f);
    ASSERT_EQ(tint.annotations.size(), 1u);
    EXPECT_EQ(tint.annotations[0].text, "Tint");
    const Parameter& sampler = parsed.effect.parameters[2];
    // Sampler states keep their written order: Texture first, then AddressU.
    ASSERT_EQ(sampler.samplerStates.size(), 2u);
    EXPECT_EQ(std::get<TextureReference>(sampler.samplerStates[0].value).parameter, "Source");
    EXPECT_EQ(std::get<std::uint32_t>(sampler.samplerStates[1].value), 3u);  // clamp
}

TEST(EffectParser, ReadsTechniquesPassesAndStates)
{
    const ParsedEffect parsed = parseEffect(kSample, "sample.fx");
    ASSERT_EQ(parsed.effect.techniques.size(), 1u);
    const Pass& pass = parsed.effect.techniques[0].passes.at(0);
    ASSERT_EQ(pass.states.size(), 3u);
    EXPECT_EQ(std::get<ShaderCompile>(pass.states[0].value).entry, "PS");
    EXPECT_EQ(std::get<std::uint32_t>(pass.states[1].value), 1u);
    EXPECT_EQ(std::get<std::uint32_t>(pass.states[2].value), 5u);  // source alpha
    // The line is the one on which the state is written.
    EXPECT_EQ(pass.states[2].line, 11);
}

TEST(EffectParser, ReportsTheLineOfEachProblem)
{
    // Cases in order: two values with no separator, an unknown state, three values for a float4,
    // an unclosed comment reported where it opens, end of input with no technique, an unknown type
    // name, a vertex profile on PixelShader, and a repeated parameter name reported at its second
    // declaration.
    EXPECT_EQ(errorLine("float a;\n\nfloat b = 1 2;\ntechnique T { pass P { } }"), 3);
    EXPECT_EQ(errorLine("float a;\ntechnique T {\n pass P {\n  Bogus = 1;\n }\n}"), 4);
    EXPECT_EQ(errorLine("float4 v = float4(1, 2, 3);\ntechnique T { pass P { } }"), 1);
    EXPECT_EQ(errorLine("float a;\n/* never\nclosed"), 2);
    EXPECT_EQ(errorLine("float a;\n\n"), 3);  // no technique at all
    EXPECT_EQ(errorLine("matrix4 m;\ntechnique T { pass P { } }"), 1);
    EXPECT_EQ(errorLine("technique T { pass P { PixelShader = compile vs_2_0 PS(); } }"), 1);
    EXPECT_EQ(errorLine("float a;\nfloat a;\ntechnique T { pass P { } }"), 2);
}

TEST(EffectParser, StoresIntegersAsTheir32BitPattern)
{
    const ParsedEffect parsed = parseEffect("int a = -1;\nint b = 0xFFFFFFFF;\nint2 c = {7, -7};\n"
                                            "technique T { pass P { } }",
                                            "ints.fx");
    // -1 and 0xFFFFFFFF store the same word, and -7 stores 0xFFFFFFF9, as two's complement.
    EXPECT_EQ(parsed.effect.parameters[0].initial, Words{0xFFFFFFFFu});
    EXPECT_EQ(parsed.effect.parameters[1].initial, Words{0xFFFFFFFFu});
    EXPECT_EQ(parsed.effect.parameters[2].initial, (Words{7u, 0xFFFFFFF9u}));
}

TEST(EffectParser, CombinesFlagsAndPacksColours)
{
    const ParsedEffect parsed = parseEffect(
        "sampler s = sampler_state { BorderColor = float4(1, 0.5, 0, 1); };\n"
        "technique T { pass P { ColorWriteEnable = Red | blue; BlendFactor = 0x80FF0000; } }",
        "states.fx");
    // The border colour packs as alpha, red, green, blue: 1, 0.5, 0, 1 becomes FF, FF, 80, 00,
    // because 0.5 * 255 = 127.5 rounds to 128. The hex BlendFactor is kept unchanged.
    EXPECT_EQ(std::get<std::uint32_t>(parsed.effect.parameters[0].samplerStates[0].value), 0xFFFF8000u);
    const Pass& pass = parsed.effect.techniques[0].passes[0];
    EXPECT_EQ(std::get<std::uint32_t>(pass.states[0].value), 5u);
    EXPECT_EQ(std::get<std::uint32_t>(pass.states[1].value), 0x80FF0000u);
}

TEST(EffectParser, ReadsTextureStageStatesWithTheirStage)
{
    const ParsedEffect parsed = parseEffect(
        "technique T { pass P { ColorOp[1] = SelectArg2; AlphaArg1[0] = TFactor | Complement; TexCoordIndex[2] = 1; } }",
        "stages.fx");
    const Pass& pass = parsed.effect.techniques[0].passes[0];
    ASSERT_EQ(pass.states.size(), 3u);
    // The bracketed number after a state name becomes the index, and the operation is checked
    // against the given codes.
    EXPECT_EQ(pass.states[0].operation, 103u);
    EXPECT_EQ(pass.states[0].index, 1u);
    EXPECT_EQ(std::get<std::uint32_t>(pass.states[0].value), 3u);  // select argument 2
    EXPECT_EQ(pass.states[1].operation, 109u);
    EXPECT_EQ(pass.states[1].index, 0u);
    EXPECT_EQ(std::get<std::uint32_t>(pass.states[1].value), 0x13u);  // the factor's complement
    EXPECT_EQ(pass.states[2].operation, 116u);
    EXPECT_EQ(pass.states[2].index, 2u);
}

TEST(EffectParser, RejectsWhatItCannotCompile)
{
    EXPECT_EQ(errorLine("float4 PS(float k) : COLOR { return k; }\n"
                        "technique T { pass P { PixelShader = compile ps_2_0 PS(1.0); } }"),
              2);
    EXPECT_EQ(errorLine("float a, b;\ntechnique T { pass P { } }"), 1);
    EXPECT_EQ(errorLine("texture t[2];\ntechnique T { pass P { } }"), 1);
}

TEST(ShaderSource, DropsEffectOnlyTextButKeepsEveryLine)
{
    const ParsedEffect parsed = parseEffect(kSample, "sample.fx");
    const std::string shader = shaderSource(kSample, parsed.effectOnlyText);
    // The shader text keeps every newline, so the shader compiler's line numbers still point at
    // the same lines of the .fx file.
    EXPECT_EQ(std::count(shader.begin(), shader.end(), '\n'), std::count(kSample, kSample + std::strlen(kSample), '\n'));
    EXPECT_EQ(shader.find("sampler_state"), std::string::npos);
    EXPECT_EQ(shader.find("technique"), std::string::npos);
    EXPECT_EQ(shader.find("UIName"), std::string::npos);
    EXPECT_EQ(shader.find("texture"), std::string::npos);
    EXPECT_NE(shader.find("sampler2D Sampler"), std::string::npos);
    EXPECT_NE(shader.find("float4 Tint"), std::string::npos);
    // The shader function is still on line 8.
    std::size_t at = 0;
    for (int line = 1; line < 8; ++line)
        at = shader.find('\n', at) + 1;
    EXPECT_EQ(shader.compare(at, 9, "float4 PS"), 0);
}

TEST(ShaderSource, NamesTheEffectFileInCompilerMessages)
{
    // Both message shapes are rewritten as file(line,col): error code text and end with a newline,
    // even when the input had none.
    EXPECT_EQ(attributeMessages("<anonymous>:5:12: E5005: Identifier \"x\" is not declared.\n", "a.fx"),
              "a.fx(5,12): error E5005: Identifier \"x\" is not declared.\n");
    EXPECT_EQ(attributeMessages("memory(3,1): error X3004: undeclared identifier 'x'", "a.fx"),
              "a.fx(3,1): error X3004: undeclared identifier 'x'\n");
}

// memcpy avoids an unaligned read and takes the word in the machine's byte order.
std::uint32_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

TEST(EffectWriter, LaysOutTheHeaderAndTables)
{
    const ParsedEffect parsed = parseEffect(kSample, "sample.fx");
    std::map<ShaderCompile, std::vector<std::uint8_t>> shaders;
    // These bytes are not a real shader; they only have to appear verbatim in the output.
    shaders[{"ps_2_0", "PS"}] = {0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
    const std::vector<std::uint8_t> binary = writeEffectBinary(parsed.effect, shaders);
    ASSERT_GE(binary.size(), 24u);
    EXPECT_EQ(binary.size() % 4, 0u);
    EXPECT_EQ(wordAt(binary, 0), kEffectVersionTag);
    const std::uint32_t dataSize = wordAt(binary, 4);
    EXPECT_EQ(dataSize % 4, 0u);
    // The header is two words, a version tag and the size of the data block. The tables start
    // right after the data: the parameter count at their start, the technique count at +4 and the
    // object count at +12.
    const std::size_t tables = 8 + dataSize;
    EXPECT_EQ(wordAt(binary, tables), 3u);      // parameters
    EXPECT_EQ(wordAt(binary, tables + 4), 1u);  // techniques
    // Objects: the unused id 0, the texture, the annotation string, the
    // sampler's texture state and the pass's pixel shader.
    EXPECT_EQ(wordAt(binary, tables + 12), 5u);
    // The shader's bytes are in the file.
    const auto code = std::search(binary.begin(), binary.end(), shaders.begin()->second.begin(),
                                  shaders.begin()->second.end());
    EXPECT_NE(code, binary.end());
}

} // namespace
