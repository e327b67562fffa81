// Full-screen compositing effects of the kind the players draw with
// pre-transformed vertices, plus one technique with a vertex shader.

float Brightness : BRIGHTNESS
<
    string UIName = "Brightness";
    float UIMax = 2.0;
    int UISteps = 20;
    bool UIVisible = true;
    float2 UIRange = float2(0.0, 2.0);
> = 1.0;

float4 Tint < string UIName = "Tint colour"; > = float4(1.0, 1.0, 1.0, 1.0);
float2 Offset = {0.0, 0.0};
float3 Unused = float3(0.25, 0.5, 0.75);
float4x4 ColorMatrix = { 1, 0, 0, 0,
                         0, 1, 0, 0,
                         0, 0, 1, 0,
                         0, 0, 0, 1 };
float4x4 WorldViewProjection : WORLDVIEWPROJECTION;
int Mode = -2;
bool Invert = false;
float Weights[3] = { 0.5, 0.25, 0.125 };
shared float Time : TIME = 0.5f;
string Description = "compositing test effect";

texture SourceTexture < string ResourceName = "source.png"; >;
texture2D MaskTexture;

sampler2D SourceClamp = sampler_state
{
    Texture = <SourceTexture>;
    MinFilter = Point;
    MagFilter = Point;
    MipFilter = None;
    AddressU = Clamp;
    AddressV = Clamp;
};

sampler2D SourceWrap = sampler_state
{
    Texture = <SourceTexture>;
    MinFilter = POINT; MagFilter = POINT; MipFilter = NONE;
    AddressU = Wrap; AddressV = Wrap;
};

sampler SourceBorder = sampler_state
{
    Texture = (SourceTexture);
    MinFilter = Point;
    MagFilter = Point;
    AddressU = Border;
    AddressV = Border;
    AddressW = Clamp;
    BorderColor = float4(1.0, 1.0, 0.0, 1.0);
    SRGBTexture = false;
};

static const float3 kLuma = float3(0.299, 0.587, 0.114);

struct VertexOut
{
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
};

VertexOut TransformVS(float4 position : POSITION, float2 uv : TEXCOORD0)
{
    VertexOut result;
    result.position = mul(position, WorldViewProjection);
    result.uv = uv;
    return result;
}

float4 TintedPS(float2 uv : TEXCOORD0) : COLOR0
{
    float4 c = tex2D(SourceClamp, uv + Offset);
    return float4(c.rgb * Tint.rgb * Brightness, c.a * Tint.a);
}

float4 ClampPS(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(SourceClamp, uv); }
float4 WrapPS(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(SourceWrap, uv); }
float4 BorderPS(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(SourceBorder, uv); }
float4 SolidPS() : COLOR0 { return Tint; }
float4 AddBluePS() : COLOR0 { return float4(0.0, 0.0, 1.0, 1.0); }
float4 MatrixPS() : COLOR0 { return mul(float4(0.25, 0.5, 0.75, 1.0), ColorMatrix); }
float4 GreyPS(float2 uv : TEXCOORD0) : COLOR0
{
    float4 c = tex2D(SourceClamp, uv);
    return float4(dot(c.rgb, kLuma).xxx, 1.0);
}
float4 InvertPS(float2 uv : TEXCOORD0) : COLOR0
{
    float4 c = tex2D(SourceClamp, uv);
    return float4(lerp(c.rgb, 1.0 - c.rgb, Invert ? 1.0 : 0.0), c.a);
}

technique Tinted < string Category = "basic"; int Order = 1; >
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 TintedPS();
        ZEnable = false;
        CullMode = None;
        AlphaBlendEnable = false;
    }
}

technique AddressClamp { pass P0 { PixelShader = compile ps_2_0 ClampPS(); } }
technique AddressWrap { pass P0 { PixelShader = compile ps_2_0 WrapPS(); } }
technique AddressBorder { pass P0 { PixelShader = compile ps_2_0 BorderPS(); } }

technique Blend
{
    pass P0
    {
        PixelShader = compile ps_2_0 SolidPS();
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        BlendOp = Add;
        ZWriteEnable = false;
    }
}

technique Opaque { pass P0 { PixelShader = compile ps_2_0 SolidPS(); AlphaBlendEnable = false; } }

technique TwoPasses
{
    pass Base { PixelShader = compile ps_2_0 SolidPS(); AlphaBlendEnable = false; }
    pass Add < string Note = "additive"; >
    {
        PixelShader = compile ps_2_0 AddBluePS();
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = One;
    }
}

technique ColorMask { pass P0 { PixelShader = compile ps_2_0 SolidPS(); ColorWriteEnable = RED | ALPHA; } }

technique AlphaTest
{
    pass P0
    {
        PixelShader = compile ps_2_0 ClampPS();
        AlphaTestEnable = true;
        AlphaRef = 128;
        AlphaFunc = Greater;
    }
}

technique Matrix { pass P0 { PixelShader = compile ps_2_0 MatrixPS(); } }
technique Grey { pass P0 { PixelShader = compile ps_2_0 GreyPS(); } }
technique InvertColours { pass P0 { PixelShader = compile ps_2_0 InvertPS(); } }

technique Transformed
{
    pass P0
    {
        VertexShader = compile vs_2_0 TransformVS();
        PixelShader = compile ps_2_0 TintedPS();
        CullMode = None;
        ZEnable = false;
    }
}

// No shaders: the fixed-function stages modulate the texture on stage 0 by the
// texture factor and take the complement of the factor's alpha.
technique Stages
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = NULL;
        TextureFactor = 0x80FF8000;
        ColorOp[0] = Modulate;
        ColorArg1[0] = Texture;
        ColorArg2[0] = TFactor;
        AlphaOp[0] = SelectArg1;
        AlphaArg1[0] = TFactor | Complement;
        ColorOp[1] = Disable;
        AlphaOp[1] = Disable;
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
    }
}

technique States
{
    pass P0
    {
        PixelShader = compile ps_2_0 SolidPS();
        ZEnable = true;
        ZWriteEnable = true;
        ZFunc = LessEqual;
        CullMode = CW;
        FillMode = Wireframe;
        AlphaTestEnable = true;
        AlphaRef = 0x40;
        AlphaFunc = GreaterEqual;
        BlendOp = RevSubtract;
        ColorWriteEnable = 7;
        SrcBlend = DestColor;
        DestBlend = Zero;
        StencilEnable = false;
        DepthBias = 0.5;
    }
}
