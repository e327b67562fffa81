// Effects compiled by fxc2 at build time load with D3DXCreateEffect on a real
// device and behave as their sources say: names, types, defaults and
// annotations of parameters, techniques and passes, sampler and render states,
// and the pixels they draw.
#include "D3DTestDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace fxtest;

namespace {

const std::filesystem::path kCompiled = FXC2_TEST_COMPILED_DIR;

constexpr D3DCOLOR kRed = D3DCOLOR_ARGB(255, 255, 0, 0);
constexpr D3DCOLOR kGreen = D3DCOLOR_ARGB(255, 0, 255, 0);
constexpr D3DCOLOR kBlue = D3DCOLOR_ARGB(255, 0, 0, 255);
constexpr D3DCOLOR kFaintWhite = D3DCOLOR_ARGB(64, 255, 255, 255);
// Same value as kBlue, so any pixel a draw leaves untouched reads (0, 0, 255); several tests below
// expect exactly that where nothing should be drawn.
constexpr D3DCOLOR kBackground = D3DCOLOR_ARGB(255, 0, 0, 255);

// Pixel positions inside the four quadrants of the render target.
constexpr UINT kNear = 12;
// With the 2 x 2 texture stretched over the screen, (kNear, kNear) samples the red texel, (kFar,
// kNear) the green, (kNear, kFar) the blue and (kFar, kFar) the faint white one, as the first
// Tinted draw below checks.
constexpr UINT kFar = 52;

// Compares only r, g and b, ignoring alpha, each within the tolerance, so rounding such as 0.5 *
// 255 = 127.5 read back as 127 or 128 still matches.
bool closeTo(const Rgba& actual, const Rgba& expected, int tolerance = 2)
{
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

// Reads the pixel once into pixelValue, builds the expected Rgba from the remaining arguments, and
// on mismatch prints both through toString; the do/while(0) makes the macro one statement, so it
// works after an unbraced if.
#define EXPECT_PIXEL(actual, ...)                                                                     \
    do {                                                                                              \
        const Rgba pixelValue = (actual);                                                             \
        const Rgba expectedValue{__VA_ARGS__};                                                        \
        EXPECT_TRUE(closeTo(pixelValue, expectedValue))                                                  \
            << #actual << " is " << toString(pixelValue) << ", expected " << toString(expectedValue); \
    } while (0)

// Each test gets a fresh device, the composite effect, a 2 x 2 texture bound to SourceTexture and
// a render target cleared to kBackground, so a parameter one test sets never carries into another.
class CompositeEffect : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made first because the effect and the texture are both created on this device.
        device_ = std::make_unique<D3DTestDevice>();
        effect_ = device_->loadEffect(kCompiled / "composite.fxo");
        // 2 x 2 texels: red, green / blue, white at quarter opacity.
        texture_ = device_->makeTexture(2, 2, {kRed, kGreen, kBlue, kFaintWhite});
        // A fatal failure here stops SetUp, and gtest then skips the test body instead of drawing
        // with no source texture.
        ASSERT_EQ(effect_->SetTexture("SourceTexture", texture_.get()), D3D_OK);
        device_->clear(kBackground);
    }

    ID3DXEffect* effect() const { return effect_.get(); }

    // Looks the name up among top-level parameters (null parent); a missing name is recorded as a
    // non-fatal failure and a zeroed description comes back, so the caller's checks fail instead
    // of dereferencing a null handle.
    D3DXPARAMETER_DESC describe(const char* name) const
    {
        D3DXPARAMETER_DESC desc{};
        const D3DXHANDLE handle = effect_->GetParameterByName(nullptr, name);
        EXPECT_NE(handle, nullptr) << name;
        if (handle) {
            EXPECT_EQ(effect_->GetParameterDesc(handle, &desc), D3D_OK) << name;
        }
        return desc;
    }

    // Yields "<missing>" when the annotation is absent, is not a string or gives no text, so a
    // failed lookup shows up as a readable mismatch in the comparison.
    std::string annotationString(D3DXHANDLE owner, const char* name) const
    {
        const D3DXHANDLE annotation = effect_->GetAnnotationByName(owner, name);
        LPCSTR text = nullptr;
        if (!annotation || FAILED(effect_->GetString(annotation, &text)) || !text)
            return "<missing>";
        return text;
    }

    // Members are destroyed in reverse order of declaration, so texture_ and effect_ are released
    // before the device they were created on.
    std::unique_ptr<D3DTestDevice> device_;
    ComPtr<ID3DXEffect> effect_;
    ComPtr<IDirect3DTexture9> texture_;
};

TEST_F(CompositeEffect, ListsItsTechniquesByName)
{
    D3DXEFFECT_DESC desc{};
    ASSERT_EQ(effect()->GetDesc(&desc), D3D_OK);
    // 15 matches the names listed below; the 16 parameters include the ones described by the tests
    // that follow.
    EXPECT_EQ(desc.Techniques, 15u);
    EXPECT_EQ(desc.Parameters, 16u);
    for (const char* name : {"Tinted", "AddressClamp", "AddressWrap", "AddressBorder", "Blend", "Opaque", "TwoPasses",
                             "ColorMask", "AlphaTest", "Matrix", "Grey", "InvertColours", "Transformed", "Stages",
                             "States"}) {
        const D3DXHANDLE technique = effect()->GetTechniqueByName(name);
        ASSERT_NE(technique, nullptr) << name;
        D3DXTECHNIQUE_DESC techniqueDesc{};
        ASSERT_EQ(effect()->GetTechniqueDesc(technique, &techniqueDesc), D3D_OK);
        EXPECT_STREQ(techniqueDesc.Name, name);
        // TwoPasses is the only technique with two passes; every other one has one.
        EXPECT_EQ(techniqueDesc.Passes, std::string(name) == "TwoPasses" ? 2u : 1u) << name;
    }
    EXPECT_EQ(effect()->GetTechniqueByName("Missing"), nullptr);
    // Index 0 and the name Tinted must give the same handle.
    EXPECT_EQ(effect()->GetTechnique(0), effect()->GetTechniqueByName("Tinted"));
}

TEST_F(CompositeEffect, NamesPassesAndKeepsTheirAnnotations)
{
    const D3DXHANDLE technique = effect()->GetTechniqueByName("TwoPasses");
    const D3DXHANDLE base = effect()->GetPassByName(technique, "Base");
    // Taken by index so that the check below proves the second pass is named Add.
    const D3DXHANDLE add = effect()->GetPass(technique, 1);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(add, nullptr);
    D3DXPASS_DESC desc{};
    ASSERT_EQ(effect()->GetPassDesc(add, &desc), D3D_OK);
    EXPECT_STREQ(desc.Name, "Add");
    EXPECT_EQ(desc.Annotations, 1u);
    // The Add pass has a pixel shader but no vertex shader, so vertices go through fixed-function
    // processing.
    EXPECT_NE(desc.pPixelShaderFunction, nullptr);
    EXPECT_EQ(desc.pVertexShaderFunction, nullptr);
    EXPECT_EQ(annotationString(add, "Note"), "additive");
}

TEST_F(CompositeEffect, KeepsTechniqueAnnotations)
{
    const D3DXHANDLE technique = effect()->GetTechniqueByName("Tinted");
    EXPECT_EQ(annotationString(technique, "Category"), "basic");
    INT order = 0;
    // A missing Order annotation gives a null handle, GetInt then fails, and this check reports
    // it.
    EXPECT_EQ(effect()->GetInt(effect()->GetAnnotationByName(technique, "Order"), &order), D3D_OK);
    EXPECT_EQ(order, 1);
}

TEST_F(CompositeEffect, DescribesNumericParameters)
{
    const D3DXPARAMETER_DESC brightness = describe("Brightness");
    EXPECT_EQ(brightness.Class, D3DXPC_SCALAR);
    EXPECT_EQ(brightness.Type, D3DXPT_FLOAT);
    EXPECT_STREQ(brightness.Semantic, "BRIGHTNESS");
    // The five are the ones KeepsParameterAnnotationsOfEveryType reads: UIName, UIMax, UISteps,
    // UIVisible and UIRange.
    EXPECT_EQ(brightness.Annotations, 5u);

    const D3DXPARAMETER_DESC tint = describe("Tint");
    EXPECT_EQ(tint.Class, D3DXPC_VECTOR);
    EXPECT_EQ(tint.Rows, 1u);
    EXPECT_EQ(tint.Columns, 4u);
    // A parameter declared without a semantic reports a null Semantic, not an empty string.
    EXPECT_EQ(tint.Semantic, nullptr);

    EXPECT_EQ(describe("Offset").Columns, 2u);
    EXPECT_EQ(describe("Unused").Columns, 3u);

    const D3DXPARAMETER_DESC matrix = describe("ColorMatrix");
    EXPECT_EQ(matrix.Class, D3DXPC_MATRIX_ROWS);
    EXPECT_EQ(matrix.Rows, 4u);
    EXPECT_EQ(matrix.Columns, 4u);
    // 4 rows * 4 columns * 4-byte floats = 64 bytes.
    EXPECT_EQ(matrix.Bytes, 64u);
    // The lookup by semantic and the lookup by name must land on the same parameter.
    EXPECT_EQ(effect()->GetParameterBySemantic(nullptr, "WORLDVIEWPROJECTION"),
              effect()->GetParameterByName(nullptr, "WorldViewProjection"));

    EXPECT_EQ(describe("Mode").Type, D3DXPT_INT);
    EXPECT_EQ(describe("Invert").Type, D3DXPT_BOOL);
    EXPECT_EQ(describe("Weights").Elements, 3u);
    // Masks out every other flag bit, then casts so both sides are DWORD.
    EXPECT_EQ(describe("Time").Flags & D3DX_PARAMETER_SHARED, static_cast<DWORD>(D3DX_PARAMETER_SHARED));
}

TEST_F(CompositeEffect, DescribesObjectParameters)
{
    EXPECT_EQ(describe("SourceTexture").Type, D3DXPT_TEXTURE);
    EXPECT_EQ(describe("SourceTexture").Class, D3DXPC_OBJECT);
    // Separates a plain texture from texture2D, and below a plain sampler from sampler2D, since
    // each keeps its own D3DXPT type.
    EXPECT_EQ(describe("MaskTexture").Type, D3DXPT_TEXTURE2D);
    EXPECT_EQ(describe("SourceClamp").Type, D3DXPT_SAMPLER2D);
    EXPECT_EQ(describe("SourceBorder").Type, D3DXPT_SAMPLER);
    EXPECT_EQ(describe("Description").Type, D3DXPT_STRING);
    LPCSTR text = nullptr;
    // The parameter name is passed directly where a D3DXHANDLE is expected, which D3DX accepts as
    // a lookup by name.
    ASSERT_EQ(effect()->GetString("Description", &text), D3D_OK);
    EXPECT_STREQ(text, "compositing test effect");
    EXPECT_EQ(annotationString(effect()->GetParameterByName(nullptr, "SourceTexture"), "ResourceName"), "source.png");
}

TEST_F(CompositeEffect, StartsFromTheInitialValues)
{
    // Each output starts at a value different from the expected default (0, TRUE, zeros), so a Get
    // that wrote nothing cannot pass.
    FLOAT brightness = 0;
    EXPECT_EQ(effect()->GetFloat("Brightness", &brightness), D3D_OK);
    EXPECT_FLOAT_EQ(brightness, 1.0f);
    D3DXVECTOR4 tint;
    EXPECT_EQ(effect()->GetVector("Tint", &tint), D3D_OK);
    EXPECT_EQ(tint, D3DXVECTOR4(1, 1, 1, 1));
    D3DXVECTOR4 unused;
    EXPECT_EQ(effect()->GetVector("Unused", &unused), D3D_OK);
    // Unused has three columns, so the fourth component reads back as 0.
    EXPECT_EQ(unused, D3DXVECTOR4(0.25f, 0.5f, 0.75f, 0));
    D3DXMATRIX matrix;
    EXPECT_EQ(effect()->GetMatrix("ColorMatrix", &matrix), D3D_OK);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    EXPECT_EQ(matrix, identity);
    INT mode = 0;
    EXPECT_EQ(effect()->GetInt("Mode", &mode), D3D_OK);
    EXPECT_EQ(mode, -2);
    BOOL invert = TRUE;
    EXPECT_EQ(effect()->GetBool("Invert", &invert), D3D_OK);
    EXPECT_FALSE(invert);
    FLOAT weights[3] = {};
    EXPECT_EQ(effect()->GetFloatArray("Weights", weights, 3), D3D_OK);
    EXPECT_FLOAT_EQ(weights[0], 0.5f);
    EXPECT_FLOAT_EQ(weights[1], 0.25f);
    EXPECT_FLOAT_EQ(weights[2], 0.125f);
    FLOAT time = 0;
    EXPECT_EQ(effect()->GetFloat("Time", &time), D3D_OK);
    EXPECT_FLOAT_EQ(time, 0.5f);
}

TEST_F(CompositeEffect, KeepsParameterAnnotationsOfEveryType)
{
    const D3DXHANDLE brightness = effect()->GetParameterByName(nullptr, "Brightness");
    EXPECT_EQ(annotationString(brightness, "UIName"), "Brightness");
    FLOAT max = 0;
    EXPECT_EQ(effect()->GetFloat(effect()->GetAnnotationByName(brightness, "UIMax"), &max), D3D_OK);
    EXPECT_FLOAT_EQ(max, 2.0f);
    INT steps = 0;
    EXPECT_EQ(effect()->GetInt(effect()->GetAnnotationByName(brightness, "UISteps"), &steps), D3D_OK);
    EXPECT_EQ(steps, 20);
    BOOL visible = FALSE;
    EXPECT_EQ(effect()->GetBool(effect()->GetAnnotationByName(brightness, "UIVisible"), &visible), D3D_OK);
    EXPECT_TRUE(visible);
    D3DXVECTOR4 range;
    EXPECT_EQ(effect()->GetVector(effect()->GetAnnotationByName(brightness, "UIRange"), &range), D3D_OK);
    // Only the first two components, 0 and 2, are non-zero.
    EXPECT_EQ(range, D3DXVECTOR4(0, 2, 0, 0));
    EXPECT_EQ(annotationString(effect()->GetParameterByName(nullptr, "Tint"), "UIName"), "Tint colour");
}

TEST_F(CompositeEffect, DrawsTheTextureThroughTheTintAndBrightness)
{
    // With the default Tint (1, 1, 1, 1) and Brightness 1 the texels come through unchanged; the
    // faint white one reads as white because alpha is not compared.
    device_->drawFullScreen(effect(), "Tinted");
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 255, 0, 0);
    EXPECT_PIXEL(device_->pixel(kFar, kNear), 0, 255, 0);
    EXPECT_PIXEL(device_->pixel(kNear, kFar), 0, 0, 255);
    EXPECT_PIXEL(device_->pixel(kFar, kFar), 255, 255, 255);

    const D3DXVECTOR4 tint(0.5f, 1.0f, 0.25f, 1.0f);
    ASSERT_EQ(effect()->SetVector("Tint", &tint), D3D_OK);
    ASSERT_EQ(effect()->SetFloat("Brightness", 0.5f), D3D_OK);
    device_->drawFullScreen(effect(), "Tinted");
    // Each channel is texel * tint * brightness: red 255 * 0.5 * 0.5 = 63.75 → 64, green 255 * 1 *
    // 0.5 = 127.5 → 128, blue 255 * 0.25 * 0.5 = 31.9 → 32.
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 64, 0, 0);
    EXPECT_PIXEL(device_->pixel(kFar, kNear), 0, 128, 0);
    EXPECT_PIXEL(device_->pixel(kNear, kFar), 0, 0, 32);
    EXPECT_PIXEL(device_->pixel(kFar, kFar), 64, 128, 32);
}

TEST_F(CompositeEffect, ShiftsTheTextureByAFloat2Parameter)
{
    // Half the texture's width in u, that is one texel of the two.
    const D3DXVECTOR4 offset(0.5f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(effect()->SetVector("Offset", &offset), D3D_OK);
    device_->drawFullScreen(effect(), "Tinted");
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 0, 255, 0);  // the green texel moved left
    EXPECT_PIXEL(device_->pixel(kFar, kNear), 0, 255, 0);   // and the clamped edge repeats it
}

TEST_F(CompositeEffect, AppliesEachSamplersAddressMode)
{
    // u runs from 0 to 2: the right half of the screen samples past the texture's edge.
    device_->drawFullScreen(effect(), "AddressClamp", 2.0f, 1.0f);
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 255, 0, 0);
    EXPECT_PIXEL(device_->pixel(40, kNear), 0, 255, 0);  // clamped to the right column

    // u between 1 and 1.5 wraps to 0 to 0.5, the left column, hence red again.
    device_->drawFullScreen(effect(), "AddressWrap", 2.0f, 1.0f);
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 255, 0, 0);
    EXPECT_PIXEL(device_->pixel(40, kNear), 255, 0, 0);  // wrapped to the left column

    device_->drawFullScreen(effect(), "AddressBorder", 2.0f, 1.0f);
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 255, 0, 0);
    EXPECT_PIXEL(device_->pixel(40, kNear), 255, 255, 0);  // the yellow border colour
}

TEST_F(CompositeEffect, SetsSamplerStatesOnTheShadersSampler)
{
    // Drives Begin and BeginPass by hand so the device's sampler states can be read while the pass
    // is active; D3DXFX_DONOTSAVESTATE asks the effect not to save and restore device state around
    // Begin and End.
    ASSERT_EQ(effect()->SetTechnique("AddressBorder"), D3D_OK);
    UINT passes = 0;
    ASSERT_EQ(effect()->Begin(&passes, D3DXFX_DONOTSAVESTATE), D3D_OK);
    ASSERT_EQ(effect()->BeginPass(0), D3D_OK);
    DWORD value = 0;
    device_->device()->GetSamplerState(0, D3DSAMP_ADDRESSU, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DTADDRESS_BORDER));
    device_->device()->GetSamplerState(0, D3DSAMP_ADDRESSW, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DTADDRESS_CLAMP));
    device_->device()->GetSamplerState(0, D3DSAMP_BORDERCOLOR, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DCOLOR_ARGB(255, 255, 255, 0)));
    device_->device()->GetSamplerState(0, D3DSAMP_MINFILTER, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DTEXF_POINT));
    device_->device()->GetSamplerState(0, D3DSAMP_SRGBTEXTURE, &value);
    EXPECT_EQ(value, 0u);
    ComPtr<IDirect3DBaseTexture9> bound;
    device_->device()->GetTexture(0, bound.out());
    // Cast to void* because a base-texture pointer and a 2D-texture pointer are different types;
    // the check is for the same object.
    EXPECT_EQ(static_cast<void*>(bound.get()), static_cast<void*>(texture_.get()));
    effect()->EndPass();
    effect()->End();
}

TEST_F(CompositeEffect, SetsThePassRenderStates)
{
    ASSERT_EQ(effect()->SetTechnique("States"), D3D_OK);
    UINT passes = 0;
    ASSERT_EQ(effect()->Begin(&passes, D3DXFX_DONOTSAVESTATE), D3D_OK);
    ASSERT_EQ(effect()->BeginPass(0), D3D_OK);
    const auto state = [&](D3DRENDERSTATETYPE type) {
        // Sentinel, so a GetRenderState that wrote nothing does not look like a state of 0.
        DWORD value = 0xDEADBEEF;
        device_->device()->GetRenderState(type, &value);
        return value;
    };
    EXPECT_EQ(state(D3DRS_ZENABLE), static_cast<DWORD>(D3DZB_TRUE));
    EXPECT_EQ(state(D3DRS_ZWRITEENABLE), static_cast<DWORD>(TRUE));
    EXPECT_EQ(state(D3DRS_ZFUNC), static_cast<DWORD>(D3DCMP_LESSEQUAL));
    EXPECT_EQ(state(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_CW));
    EXPECT_EQ(state(D3DRS_FILLMODE), static_cast<DWORD>(D3DFILL_WIREFRAME));
    EXPECT_EQ(state(D3DRS_ALPHATESTENABLE), static_cast<DWORD>(TRUE));
    // 0x40 is 64 of 255.
    EXPECT_EQ(state(D3DRS_ALPHAREF), 0x40u);
    EXPECT_EQ(state(D3DRS_ALPHAFUNC), static_cast<DWORD>(D3DCMP_GREATEREQUAL));
    EXPECT_EQ(state(D3DRS_BLENDOP), static_cast<DWORD>(D3DBLENDOP_REVSUBTRACT));
    // 7 is the red, green and blue write bits (1 | 2 | 4), with alpha writes off.
    EXPECT_EQ(state(D3DRS_COLORWRITEENABLE), 7u);
    EXPECT_EQ(state(D3DRS_SRCBLEND), static_cast<DWORD>(D3DBLEND_DESTCOLOR));
    EXPECT_EQ(state(D3DRS_DESTBLEND), static_cast<DWORD>(D3DBLEND_ZERO));
    EXPECT_EQ(state(D3DRS_STENCILENABLE), static_cast<DWORD>(FALSE));
    // DEPTHBIAS stores the bits of a float in the DWORD, so memcpy reinterprets them instead of
    // converting the integer value.
    const DWORD bias = state(D3DRS_DEPTHBIAS);
    float biasValue = 0;
    std::memcpy(&biasValue, &bias, sizeof biasValue);
    EXPECT_FLOAT_EQ(biasValue, 0.5f);
    ComPtr<IDirect3DVertexShader9> vertexShader;
    device_->device()->GetVertexShader(vertexShader.out());
    EXPECT_FALSE(vertexShader);
    ComPtr<IDirect3DPixelShader9> pixelShader;
    device_->device()->GetPixelShader(pixelShader.out());
    EXPECT_TRUE(pixelShader);
    effect()->EndPass();
    effect()->End();
}

// The stage states reach the fixed-function stages: red and green texels
// times the factor's (1, 0.5, 0), at the complement of its alpha (0.5) over
// the blue background.
TEST_F(CompositeEffect, DrawsThroughTheTextureStagesAPassSets)
{
    ASSERT_EQ(device_->device()->SetTexture(0, texture_.get()), D3D_OK);
    device_->drawFullScreen(effect(), "Stages");
    device_->device()->SetTexture(0, nullptr);
    // Red texel: 255 * 1 * 0.5 = 127.5 plus blue background 255 * 0.5 = 127.5 gives (127, 0, 128);
    // green texel: 255 * 0.5 * 0.5 = 63.75 → 64 green over the same 128 blue.
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 127, 0, 128);
    EXPECT_PIXEL(device_->pixel(kFar, kNear), 0, 64, 128);
    DWORD argument = 0;
    device_->device()->GetTextureStageState(0, D3DTSS_ALPHAARG1, &argument);
    EXPECT_EQ(argument, static_cast<DWORD>(D3DTA_TEXTURE)) << "the saved stage state is back after the effect";
}

TEST_F(CompositeEffect, BlendsOnlyWhenThePassEnablesIt)
{
    const D3DXVECTOR4 halfRed(1.0f, 0.0f, 0.0f, 0.5f);
    ASSERT_EQ(effect()->SetVector("Tint", &halfRed), D3D_OK);
    device_->drawFullScreen(effect(), "Blend");
    // Red at alpha 0.5 over the blue background: 255 * 0.5 = 127.5 in red and in blue, read back
    // as (128, 0, 127) within tolerance.
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 128, 0, 127);

    // Cleared again so Opaque draws over the background and not over the blended result.
    device_->clear(kBackground);
    device_->drawFullScreen(effect(), "Opaque");
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 255, 0, 0);
}

TEST_F(CompositeEffect, RunsEveryPassOfATechnique)
{
    const D3DXVECTOR4 red(1.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(effect()->SetVector("Tint", &red), D3D_OK);
    // Green background: the result's green of 0 shows that the first pass replaced it instead of
    // adding to it.
    device_->clear(D3DCOLOR_ARGB(255, 0, 255, 0));
    device_->drawFullScreen(effect(), "TwoPasses");
    EXPECT_PIXEL(device_->pixel(kFar, kFar), 255, 0, 255);  // red drawn, then blue added
}

TEST_F(CompositeEffect, WritesOnlyTheEnabledColourChannels)
{
    const D3DXVECTOR4 yellow(1.0f, 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(effect()->SetVector("Tint", &yellow), D3D_OK);
    device_->drawFullScreen(effect(), "ColorMask");
    // Red comes from the yellow tint, while green and blue keep the background's 0 and 255, so of
    // the three colour channels only red is written.
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 255, 0, 255);
}

TEST_F(CompositeEffect, DropsPixelsThatFailTheAlphaTest)
{
    // The red texel's alpha of 255 passes the test and is drawn.
    device_->drawFullScreen(effect(), "AlphaTest");
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 255, 0, 0);
    EXPECT_PIXEL(device_->pixel(kFar, kFar), 0, 0, 255);  // alpha 64 is not above 128: background stays
}

TEST_F(CompositeEffect, MultipliesByAMatrixParameter)
{
    device_->drawFullScreen(effect(), "Matrix");
    // The identity leaves the shader's input colour (0.25, 0.5, 0.75) as it is: 64, 128 and 191 of
    // 255.
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 64, 128, 191);  // the identity default

    D3DXMATRIX matrix;
    D3DXMatrixIdentity(&matrix);
    matrix._41 = 0.25f;  // row 3 adds to red
    matrix._13 = 1.0f;   // x feeds blue
    ASSERT_EQ(effect()->SetMatrix("ColorMatrix", &matrix), D3D_OK);
    device_->drawFullScreen(effect(), "Matrix");
    // As a row vector times the matrix, red becomes 0.25 + w * 0.25 = 0.5 → 128 when w is 1, and
    // blue becomes 0.75 + x * 1 = 0.75 + 0.25 = 1.0 → 255; green stays at 128.
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 128, 128, 255);
}

TEST_F(CompositeEffect, UsesStaticConstantsOfTheSource)
{
    device_->drawFullScreen(effect(), "Grey");
    // The same grey goes to all three channels: 0.299 * 255 = 76.2 → 76, and below 0.587 * 255 =
    // 149.7 → 150.
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 76, 76, 76);     // 0.299 of red
    EXPECT_PIXEL(device_->pixel(kFar, kNear), 150, 150, 150);   // 0.587 of green
}

TEST_F(CompositeEffect, ReadsBoolParameters)
{
    device_->drawFullScreen(effect(), "InvertColours");
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 255, 0, 0);
    ASSERT_EQ(effect()->SetBool("Invert", TRUE), D3D_OK);
    device_->drawFullScreen(effect(), "InvertColours");
    // With Invert set, red (255, 0, 0) becomes its complement (0, 255, 255).
    EXPECT_PIXEL(device_->pixel(kNear, kNear), 0, 255, 255);
}

TEST_F(CompositeEffect, PlacesGeometryWithTheVertexShader)
{
    // Half size, moved right by half the screen: x covers [32, 64), y covers [16, 48).
    D3DXMATRIX scale, move, transform;
    D3DXMatrixScaling(&scale, 0.5f, 0.5f, 1.0f);
    D3DXMatrixTranslation(&move, 0.5f, 0.0f, 0.0f);
    // Under the row-vector convention, scale times move scales first and then moves: the quad's x
    // range [-1, 1] becomes [-0.5, 0.5] and then [0, 1].
    D3DXMatrixMultiply(&transform, &scale, &move);
    ASSERT_EQ(effect()->SetMatrix("WorldViewProjection", &transform), D3D_OK);
    device_->drawClipSpaceQuad(effect(), "Transformed");
    // The three points fall in the quad's top-left, top-right and bottom-left quarters, which take
    // the red, green and blue texels.
    EXPECT_PIXEL(device_->pixel(36, 20), 255, 0, 0);
    EXPECT_PIXEL(device_->pixel(60, 20), 0, 255, 0);
    EXPECT_PIXEL(device_->pixel(36, 44), 0, 0, 255);
    EXPECT_PIXEL(device_->pixel(8, 20), 0, 0, 255);   // left of the quad: background
    EXPECT_PIXEL(device_->pixel(40, 4), 0, 0, 255);   // above it: background
}

TEST(IncludedEffect, CompilesCodeFromIncludedFilesAndMacros)
{
    // Uses its own device rather than the fixture, so no texture or parameter is set on this
    // effect before it draws over black.
    D3DTestDevice device;
    ComPtr<ID3DXEffect> effect = device.loadEffect(kCompiled / "included.fxo");
    device.clear(D3DCOLOR_ARGB(255, 0, 0, 0));
    device.drawFullScreen(effect.get(), "Premultiplied");
    EXPECT_PIXEL(device.pixel(kNear, kNear), 128, 64, 32);
}

} // namespace
