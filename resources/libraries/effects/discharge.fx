// Discharge: the glow of an electric bolt. The core burns white, the halo
// takes the glow colour, and the whole crackles.

texture Texture1;
texture Texture2;
// The glow colour (red, green, blue) and the glow strength.
float4 BlendColor = {1.0, 1.0, 1.0, 1.0};

sampler2D Sampler1 = sampler_state
{
    Texture = <Texture1>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Clamp; AddressV = Clamp;
};

sampler2D Sampler2 = sampler_state
{
    Texture = <Texture2>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Clamp; AddressV = Clamp;
};

#include "glow.fxh"

// The tinted glow light at uv, premultiplied by its strength (alpha: unused).
float4 GlowOf(float2 uv)
{
    float4 glow = tex2D(Sampler2, uv);
    // The hottest part of the bolt is white whatever its colour.
    float core = glow.a * glow.a;
    return (glow * BlendColor + core) * (glow.a * BlendColor.a * Fizz(uv, glow.a));
}

float4 TexturedPS(float2 uv : TEXCOORD0, float4 colour : COLOR0) : COLOR0
{
    return tex2D(Sampler1, uv) * colour;
}

float4 ScreenPS(float2 uv : TEXCOORD0) : COLOR0
{
    return ScreenBlend(tex2D(Sampler1, uv), GlowOf(uv));
}

// "Over" with the premultiplied glow: the glow's strength hides the scene.
float4 NormalPS(float2 uv : TEXCOORD0) : COLOR0
{
    float4 glow = tex2D(Sampler2, uv);
    return tex2D(Sampler1, uv) * (1.0 - glow.a * BlendColor.a) + GlowOf(uv);
}

technique Blend_Max
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 TexturedPS();
        AlphaBlendEnable = true;
        BlendOp = Max;
        SrcBlend = One;
        DestBlend = One;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}

technique Blend_Screen
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 ScreenPS();
        AlphaBlendEnable = false;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}

technique Blend_Normal
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 NormalPS();
        AlphaBlendEnable = false;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}

technique Common
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 TexturedPS();
        AlphaBlendEnable = true;
        BlendOp = Add;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}
