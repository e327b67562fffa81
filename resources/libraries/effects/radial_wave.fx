// Radial wave: circular waves run out from a centre (or into it).

float2 Scale = {1.0, 1.0};
texture Mask;
texture Background;

// Turns texture offsets into picture widths, squeezing the circles vertically
// as the deformation setting asks.
float2 bg_scale_factor = {1.0, 0.75};
// The centre in texture coordinates.
float2 center = {0.5, 0.5};
// Radians of phase per picture width.
float frequency = 166.7;
// Displacement in picture widths.
float amplitude = 0.0125;
// Phase in radians; falling time sends the waves outwards.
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

float4 EffectColour(float2 uv)
{
    float2 d = (uv - center) * bg_scale_factor;
    float r = length(d);
    // Waves calm down far from the centre, as rings on water do; the shift
    // points away from the centre (d / r), back in texture units.
    float strength = amplitude * sin(r * frequency + time) * saturate(1.2 - r) / (r + 0.0001);
    return tex2D(BackgroundSampler, uv + d * strength / bg_scale_factor);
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
