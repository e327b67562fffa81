// Expand: the picture swells and shrinks about a centre, strongest at the
// centre and fading out with distance, like something breathing.

float2 Scale = {1.0, 1.0};
texture Mask;
texture Background;

// (stretch, 0) while the picture swells, (0, compression) while it shrinks.
float2 amplitude = {0.0, 0.0};
// The centre in texture coordinates.
float2 center = {0.5, 0.5};

sampler2D MaskSampler = sampler_state
{
    Texture = <Mask>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Clamp; AddressV = Clamp;
};

sampler2D BackgroundSampler = sampler_state
{
    Texture = <Background>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Clamp; AddressV = Clamp;
};

#include "fullscreen.fxh"

float4 EffectColour(float2 uv)
{
    float2 d = uv - center;
    // Strongest at the centre, gone 0.6 picture heights away.
    float w = saturate(1.0 - dot(d * Scale, d * Scale) * 2.8);
    // Reading closer to the centre magnifies, reading farther out shrinks.
    float k = 1.0 + (amplitude.y - amplitude.x) * w;
    return tex2D(BackgroundSampler, center + d * k);
}

#include "fullscreen_passes.fxh"

technique Main
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 MainPS();
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = InvSrcAlpha;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}

technique MainFX
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 MainFXPS();
        AlphaBlendEnable = false;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}
