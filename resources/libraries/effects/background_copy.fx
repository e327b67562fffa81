// Background copy: a painted part of the picture shows again somewhere else,
// shifted by the copy's position and optionally mirrored.

float2 Scale = {1.0, 1.0};
texture Mask;
texture Background;

// Shift of the copy in texture coordinates. The effect class adds 1 to a
// component to ask for a mirrored copy: with mirrored addressing a
// coordinate in [-1, 0] reads the picture mirrored, so the same subtraction
// then gives the mirror image.
float2 offset = {0.0, 0.0};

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

sampler2D MirroredBackground = sampler_state
{
    Texture = <Background>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Mirror; AddressV = Mirror;
};

// The painted area travels with the copy: the mask is read where the copied
// pixels come from.
sampler2D MirroredMask = sampler_state
{
    Texture = <Mask>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Mirror; AddressV = Mirror;
};

float4 MainPS(float2 uv : TEXCOORD0) : COLOR0
{
    float2 source = uv - offset;
    return OverTarget(tex2D(MirroredBackground, source), tex2D(MirroredMask, source).a);
}

float4 MainFXPS(float2 uv : TEXCOORD0) : COLOR0
{
    float2 source = uv - offset;
    return IntoFreshTarget(tex2D(BackgroundSampler, uv), tex2D(MirroredBackground, source),
                           tex2D(MirroredMask, source).a);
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
