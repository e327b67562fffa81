// Fire: flames drawn on a grid spread over an area of the picture (technique
// "Main", the fire object) or on the flame light's band along the bottom of
// the picture ("AsEffect"). A flame-shape picture is bent by three layers of
// noise that scroll upwards at different speeds, and coloured from red at
// the edges to yellow at the hottest.

float4x4 WorldViewProj;
texture Noise;
texture Pattern;
texture Mask;
// The fire object uploads these as well; the flames need neither: they are
// placed by WorldViewProj and cover the scene by blending.
float4x4 ViewProj;
texture Background;
// Scroll offsets of the three noise layers (texture coordinates).
float2 c11 = {0.0, 0.0};
float2 c12 = {0.0, 0.0};
float2 c13 = {0.0, 0.0};
// Picture-fit factors: turn offsets from the screen centre into offsets
// within the picture ((1, 1) while drawing into a render target).
float2 bg_scale_factor = {1.0, 1.0};
// Colour of the coolest flame, and what is added towards the hottest.
float3 ColorK1 = {1.0, 0.0, 0.0};
float3 ColorK2 = {0.0, 1.0, 0.0};
float Brightness = 0.3;
// -1 thins the flames out, 0 leaves them, positive values thicken them.
float Density = 0.0;

sampler2D NoiseSampler = sampler_state
{
    Texture = <Noise>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Wrap; AddressV = Wrap;
};

sampler2D PatternSampler = sampler_state
{
    Texture = <Pattern>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Wrap; AddressV = Clamp;
};

sampler2D MaskSampler = sampler_state
{
    Texture = <Mask>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Clamp; AddressV = Clamp;
};

// The vertex shader's output as the pixel shaders read it: this shader model
// gives them no position. The vertex shader does what it can for them,
// since their instruction budget is small.
struct FirePixel
{
    float2 uv : TEXCOORD0;
    float2 layer1 : TEXCOORD1;
    float2 layer2 : TEXCOORD2;
    float2 layer3 : TEXCOORD3;
    // Where in the picture (0..1) the mask is read; the grid is flat and
    // drawn without perspective, so this interpolates exactly.
    float2 picture : TEXCOORD4;
    // How far the turbulence bends the flame here (x, y), and how much it
    // eats into it (z): more the higher up the flame.
    float3 sway : TEXCOORD5;
};

struct FireVertex
{
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
    float2 layer1 : TEXCOORD1;
    float2 layer2 : TEXCOORD2;
    float2 layer3 : TEXCOORD3;
    float2 picture : TEXCOORD4;
    float3 sway : TEXCOORD5;
};

FireVertex FireVS(float4 position : POSITION, float2 uv : TEXCOORD0)
{
    FireVertex result;
    result.position = mul(float4(position.xyz, 1.0), WorldViewProj);
    result.uv = uv;
    // Adding the offset to v moves the noise up the flames.
    result.layer1 = uv * float2(1.0, 0.8) + c11;
    result.layer2 = uv * float2(1.6, 1.3) + c12;
    result.layer3 = uv * float2(2.7, 2.1) + c13;
    result.picture = result.position.xy / result.position.w * float2(0.5, -0.5) * bg_scale_factor + 0.5;
    // v runs 0 at the top of the flames to 1 at their foot.
    result.sway = float3(0.18, 0.45, 0.35) * (1.0 - uv.y);
    return result;
}

// How much flame there is (0 none, 1 the hottest): a flame-shape picture
// bent and eaten away by the turbulence.
float FlameAt(FirePixel v, float density)
{
    float turbulence = (tex2D(NoiseSampler, v.layer1).r + tex2D(NoiseSampler, v.layer2).r +
                        tex2D(NoiseSampler, v.layer3).r) * 0.3333;
    float shape = tex2D(PatternSampler, v.uv + v.sway.xy * (turbulence - 0.5)).r;
    return saturate(shape * density - turbulence * v.sway.z);
}

static const float4 kColourOnly = {1.0, 1.0, 1.0, 0.0};
static const float4 kGlowAlpha = {0.0, 0.0, 0.0, 0.85};

// Premultiplied: the flame glows over what lies behind it and hides a little
// of it. The colour runs from the cool one at thin flames to the hot one.
float4 MainPS(FirePixel v) : COLOR0
{
    float flame = FlameAt(v, 1.0 + Density) * tex2D(MaskSampler, v.picture).a;
    return ((ColorK1.rgbr + ColorK2.rgbr * flame) * kColourOnly * (0.75 + Brightness) + kGlowAlpha) * flame;
}

// The flame light never uploads colours: its fire keeps a fixed palette so
// that fire objects drawn earlier cannot recolour it.
static const float4 kLightCool = {0.8, 0.15, 0.02, 0.0};
static const float4 kLightHot = {0.2, 0.75, 0.25, 0.0};

float4 AsEffectPS(FirePixel v) : COLOR0
{
    float flame = FlameAt(v, 1.0);
    return (kLightCool + kLightHot * flame + kGlowAlpha) * flame;
}

technique Main
{
    pass P0
    {
        VertexShader = compile vs_2_0 FireVS();
        PixelShader = compile ps_2_0 MainPS();
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = InvSrcAlpha;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}

technique AsEffect
{
    pass P0
    {
        VertexShader = compile vs_2_0 FireVS();
        PixelShader = compile ps_2_0 AsEffectPS();
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = InvSrcAlpha;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}
