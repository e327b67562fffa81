// Underwater: the picture wobbles as if seen through moving water. The
// underwater background light also draws it, over the whole finished scene
// and without a mask.

float2 Scale = {1.0, 1.0};
texture Mask;
texture Background;

// Radians of phase per texture unit, already corrected for the aspect.
float2 frequency = {13.2, 9.9};
// Largest shift, in texture coordinates.
float amplitude = 0.00625;
// Phase in radians.
float time = 0.0;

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

// Sideways swell from the rows, up-and-down swell from the columns, at
// unrelated speeds, so the picture wobbles rather than slides.
static const float2 kSpeeds = {1.1, 0.8};

float4 EffectColour(float2 uv)
{
    float2 swell = sin(uv.yx * frequency.yx * Scale.y + kSpeeds * time);
    return tex2D(BackgroundSampler, uv + swell * amplitude);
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
