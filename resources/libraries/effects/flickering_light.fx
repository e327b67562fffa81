// Flickering light: the picture brightens by a factor that the effect class
// varies over time (softly, in steps, or at random).

float2 Scale = {1.0, 1.0};
texture Mask;
texture Background;

// 0 leaves the picture as it is; 0.4 (the default strength at its peak) makes
// it 40 % brighter.
float multiplier = 0.0;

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

// A little light is added as well as multiplied, so dark parts glow too.
static const float4 kLift = {0.12, 0.1, 0.06, 0.0};

float4 EffectColour(float2 uv)
{
    return tex2D(BackgroundSampler, uv) * (1.0 + multiplier) + kLift * multiplier;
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
