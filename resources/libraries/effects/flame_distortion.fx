// Heat haze of the flame light: the finished scene is redrawn through a
// scrolling bump map, so it shimmers as if seen through rising hot air.

// Largest shift in texture coordinates (the spelling is the one the light uses).
float stenght = 0.0025;
// Scroll position of the bump map; the light moves it as (c, -c), c wrapping
// to 0 at 40: every factor applied to it below must stay a multiple of 1/40
// for the haze to run on seamlessly there.
float2 Offset = {0.0, 0.0};
// Bump map repetitions across the picture (x) and down it (y, with the aspect).
float2 bump_scale = {0.208, 0.156};
texture SceneTex;
texture Bumpmap;

sampler2D SceneSampler = sampler_state
{
    Texture = <SceneTex>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Clamp; AddressV = Clamp;
};

sampler2D BumpSampler = sampler_state
{
    Texture = <Bumpmap>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Wrap; AddressV = Wrap;
};

float4 BumpmapDistortPS(float2 uv : TEXCOORD0) : COLOR0
{
    // Two layers rise at different speeds and drift apart sideways, so the
    // haze boils instead of sliding as one sheet.
    float2 rise = float2(Offset.x * 0.25, Offset.x - Offset.y);
    float2 a = tex2D(BumpSampler, uv * bump_scale + rise).rg;
    float2 b = tex2D(BumpSampler, uv * bump_scale * 1.7 + float2(0.37, 0.11) + rise * float2(-1.3, 0.8)).rg;
    // The fire band sits at the bottom: the air there is hottest.
    float heat = 0.35 + 0.65 * uv.y;
    float2 shift = (a + b - 1.0) * stenght * heat;
    return float4(tex2D(SceneSampler, uv + shift).rgb, 1.0);
}

technique BumpmapDistortLow2
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 BumpmapDistortPS();
        AlphaBlendEnable = false;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}
