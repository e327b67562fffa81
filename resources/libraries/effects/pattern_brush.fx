// Pattern brush: a pattern picture (one frame of it at a time) is tiled over
// the painted area, scaled, turned, mirrored and shifted as the effect class
// computes.

float2 Scale = {1.0, 1.0};
texture Mask;
texture Background;

texture Pattern;
// (pattern width / pattern height, 1): the turn happens in square units, so a
// pattern that is not square does not shear when turned.
float2 scale = {1.0, 1.0};
// Shift of the pattern in tiles.
float2 offset = {0.0, 0.0};
// 2 x 2 matrix (row-vector convention, rows first): texture coordinates to
// tiles, with scaling, turn and mirroring.
float4 coord_transf = {1.0, 0.0, 0.0, 1.0};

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

sampler2D PatternSampler = sampler_state
{
    Texture = <Pattern>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Wrap; AddressV = Wrap;
};

float4 PatternAt(float2 uv)
{
    float2 square = uv * scale;
    return tex2D(PatternSampler, (square.xx * coord_transf.xy + square.yy * coord_transf.zw) / scale + offset);
}

// The pattern's own transparency lets the picture through.
float4 MainPS(float2 uv : TEXCOORD0) : COLOR0
{
    float4 pattern = PatternAt(uv);
    return OverTarget(pattern, pattern.a * tex2D(MaskSampler, uv).a);
}

float4 MainFXPS(float2 uv : TEXCOORD0) : COLOR0
{
    float4 pattern = PatternAt(uv);
    return IntoFreshTarget(tex2D(BackgroundSampler, uv), pattern, pattern.a * tex2D(MaskSampler, uv).a);
}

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
