// Waves: straight waves run across the picture and push its pixels sideways
// (transverse) or back and forth along the way they travel (longitudinal).

float2 Scale = {1.0, 1.0};
texture Mask;
texture Background;

// Unit vector against the direction of travel, and the unit vector along
// which the picture is displaced.
float2 direction = {-1.0, 0.0};
float2 direction_n = {0.0, 1.0};
// Radians of phase per picture height, and the largest shift in texture
// coordinates.
float frequency = 38.46;
float amplitude = 0.0125;
// Phase in radians; grows by about two radians a second at the default speed.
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
    // Aspect-true coordinates keep the crests straight at any angle.
    float phase = dot(uv * Scale, direction) * frequency + time;
    return tex2D(BackgroundSampler, uv + direction_n * (amplitude * sin(phase)));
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
