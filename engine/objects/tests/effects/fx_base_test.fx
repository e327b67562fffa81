// A full-screen effect that shows what it was given: "Main" writes the two
// "Scale" values (quartered) into red and green, "MainFX" copies the
// "Background" colour; both put the mask's alpha into blue.

float2 Scale = {0.0, 0.0};
texture Mask;
texture Background;

sampler MaskSampler = sampler_state
{
    Texture = <Mask>;
    MinFilter = Point;
    MagFilter = Point;
    MipFilter = None;
    AddressU = Clamp;
    AddressV = Clamp;
};

sampler BackgroundSampler = sampler_state
{
    Texture = <Background>;
    MinFilter = Point;
    MagFilter = Point;
    MipFilter = None;
    AddressU = Clamp;
    AddressV = Clamp;
};

float4 MainPS(float2 uv : TEXCOORD0) : COLOR0
{
    return float4(Scale.x * 0.25, Scale.y * 0.25, tex2D(MaskSampler, uv).a, 1.0);
}

float4 MainFXPS(float2 uv : TEXCOORD0) : COLOR0
{
    float4 background = tex2D(BackgroundSampler, uv);
    return float4(background.r, background.g, tex2D(MaskSampler, uv).a, 1.0);
}

technique Main
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 MainPS();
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
        PixelShader = compile ps_2_0 MainFXPS();
        ZEnable = false;
        CullMode = None;
        AlphaBlendEnable = false;
    }
}
