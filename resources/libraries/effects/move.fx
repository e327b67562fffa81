// Move: the picture sways along a direction; the effect class computes the
// current displacement.

float2 Scale = {1.0, 1.0};
texture Mask;
texture Background;

// Current displacement in texture coordinates.
float2 Direction = {0.0, 0.0};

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
    return tex2D(BackgroundSampler, uv - Direction);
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
