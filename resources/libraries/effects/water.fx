// Water: the painted area becomes a rippling water surface seen in
// perspective: long waves roll along a direction, a turning ripple map makes
// the surface shimmer, the water colour tints it and a highlight lights it.
// Each technique draws in passes (shift, tint, light), because the whole
// would not fit one pass's instruction budget.

float2 Scale = {1.0, 1.0};
texture Mask;
texture Background;

texture BumpMap;
// The ripple map's slopes become a texture offset through this rotating
// 2 x 2 matrix (rows first), whose size is the ripple amplitude.
float4 BampTrans = {0.02, 0.0, 0.0, 0.02};
// Perspective of the surface: P1.x + 1 is the perspective setting e, P2.y a
// factor a little above 1 derived from it.
float3 P1 = {-0.998, -1.0, -0.998};
float3 P2 = {1.0, 1.0327, 1.0};
// Wave phase in radians.
float Time = 0.0;
// Wave vector (radians per surface unit) and largest shift (texture
// coordinates), both along the wave direction.
float2 Direction1 = {-45.45, 0.0};
float2 Direction2 = {-0.0025, 0.0};
// How much the wave crests are lit (the brightness setting).
float Shadows = 0.0;
// Half vector of the highlight; its z grows with the highlight setting.
float3 Vhalf = {0.4472, 0.8944, 0.0};
float3 Color = {1.0, 1.0, 1.0};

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

sampler2D BumpSampler = sampler_state
{
    Texture = <BumpMap>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Wrap; AddressV = Wrap;
};

#include "fullscreen.fxh"

// The shift of the picture at uv: the long wave and the turning ripples,
// smaller far away (towards the top) than near.
float2 WaterShift(float2 uv)
{
    // Nearer water (lower in the picture) has larger waves: the surface
    // coordinate grows as 1 / nearness, here 2 - nearness, its tangent at
    // nearness 1, which spares a division.
    float nearness = uv.y * P2.y + P1.x + 1.08;
    float2 surface = (uv - 0.5) * (2.0 - nearness);
    // Sharp crests and round troughs, as water waves have: a parabola per
    // cycle (the phase in radians turned into cycles first).
    float cycle = frac((dot(surface, Direction1) + Time) * 0.15915494) * 2.0 - 1.0;
    float2 slope = tex2D(BumpSampler, surface * Scale.y).rg - 0.5;
    return (Direction2 * (cycle * cycle * 2.0 - 1.0) + slope.x * BampTrans.xy + slope.y * BampTrans.zw) * nearness;
}

// The first pass: the picture seen through the moving surface. The picture
// (and the scene that "MainFX" reads) is opaque, so the texel's own alpha
// stands in for the forced alpha of OverTarget, which would not fit.
float4 MainPS(float2 uv : TEXCOORD0) : COLOR0
{
    return tex2D(BackgroundSampler, uv + WaterShift(uv)) * tex2D(MaskSampler, uv).a;
}

// "MainFX" first puts the scene back on its fresh target, then draws the
// water over it as "Main" does.
float4 SceneCopyPS(float2 uv : TEXCOORD0) : COLOR0
{
    return tex2D(BackgroundSampler, uv);
}

// The second pass multiplies what is drawn by the water colour, inside the
// painted area only.
float4 TintPS(float2 uv : TEXCOORD0) : COLOR0
{
    return 1.0 + (Color.rgbr - 1.0) * kColourOnly * tex2D(MaskSampler, uv).a;
}

// The third pass adds light on top: ripples facing the half vector catch
// the highlight, and the brightness setting lights the wave crests.
float4 LightPS(float2 uv : TEXCOORD0) : COLOR0
{
    float2 surface = (uv - 0.5) * (2.0 - (uv.y * P2.y + P1.x + 1.08));
    float cycle = frac((dot(surface, Direction1) + Time) * 0.15915494) * 2.0 - 1.0;
    float facing = dot(tex2D(BumpSampler, surface * Scale.y).rg, Vhalf.xy) + Vhalf.z;
    float light = pow(saturate(facing), 8.0) * 0.6 + cycle * cycle * Shadows * 0.3;
    return kColourOnly * (light * tex2D(MaskSampler, uv).a);
}

technique Main
{
    pass Colour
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
    pass Tint
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 TintPS();
        AlphaBlendEnable = true;
        SrcBlend = Zero;
        DestBlend = SrcColor;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
    pass Light
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 LightPS();
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = One;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}

technique MainFX
{
    pass Scene
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 SceneCopyPS();
        AlphaBlendEnable = false;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
    pass Colour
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
    pass Tint
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 TintPS();
        AlphaBlendEnable = true;
        SrcBlend = Zero;
        DestBlend = SrcColor;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
    pass Light
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 LightPS();
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = One;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}
