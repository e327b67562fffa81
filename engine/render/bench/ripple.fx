// A ripple over the image drawn so far, at the cost of a typical full-screen
// effect: a few texture reads and some trigonometry per pixel, limited by the
// mask's alpha.

float2 Scale = {1.0, 1.0};
float Time = 0.0;
texture Mask;
texture Background;

sampler BackgroundSampler = sampler_state
{
    Texture = <Background>;
    MinFilter = Linear;
    MagFilter = Linear;
    MipFilter = None;
    AddressU = Clamp;
    AddressV = Clamp;
};

sampler MaskSampler = sampler_state
{
    Texture = <Mask>;
    MinFilter = Linear;
    MagFilter = Linear;
    MipFilter = None;
    AddressU = Clamp;
    AddressV = Clamp;
};

float4 RipplePS(float2 uv : TEXCOORD0) : COLOR0
{
    float2 p = (uv - 0.5) * Scale;
    float r = max(length(p), 0.001);
    float2 offset = p / r * sin(r * 40.0 - Time * 4.0) * 0.004;
    float4 still = tex2D(BackgroundSampler, uv);
    float4 moved = tex2D(BackgroundSampler, uv + offset);
    return lerp(still, moved, tex2D(MaskSampler, uv).a);
}

technique Main
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 RipplePS();
        ZEnable = false;
        CullMode = None;
        AlphaBlendEnable = false;
    }
}

technique MainFX
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 RipplePS();
        ZEnable = false;
        CullMode = None;
        AlphaBlendEnable = false;
    }
}
