// Mask painting in the editor: stamping brush dots into an effect's mask, the
// brush cursors, and a preview of the painted area.
//
// The mask's alpha is the coverage that the effects read; the colour channels
// stay white. Dots are square quads with texture coordinates 0..1 across;
// the brush is the disc inscribed in the square.

// Strength of one dot (dot factor x opacity) or, for the cursors, the opacity.
float translucency = 1.0;
// Softness of the brush edge: 1 - hardness; 1 fades from the centre out,
// 0 is a hard edge.
float hardness = 1.0;

static const float4 kColourOnly = {1.0, 1.0, 1.0, 0.0};
static const float4 kAlphaOnly = {0.0, 0.0, 0.0, 1.0};

// Distance from the dot's centre, 1 on the inscribed circle.
float Radius(float2 uv)
{
    return length(uv * 2.0 - 1.0);
}

// Coverage only builds up (or, erasing, goes down); the colour stays white.
float4 GradientDotPS(float2 uv : TEXCOORD0) : COLOR0
{
    float edge = saturate((1.0 - Radius(uv)) / max(hardness, 0.02));
    return kColourOnly + kAlphaOnly * (translucency * edge * edge * (3.0 - 2.0 * edge));
}

float4 PencilDotPS(float2 uv : TEXCOORD0) : COLOR0
{
    return kColourOnly + kAlphaOnly * (Radius(uv) < 1.0 ? translucency : 0.0);
}

// A ring at the rim, white inside and dark outside so that it reads on any
// picture; the gradient brush adds a fainter ring where its soft edge begins.
float4 GradientCursorPS(float2 uv : TEXCOORD0) : COLOR0
{
    float r = Radius(uv);
    float rim = saturate(1.0 - abs(r - 0.94) * 16.0);
    float soft = saturate(1.0 - abs(r + hardness * 0.9 - 1.0) * 33.0) * 0.5;
    float white = (r < 0.94 ? 1.0 : 0.0) + soft;
    return kColourOnly * white + kAlphaOnly * (max(rim, soft) * (translucency * 0.6 + 0.4));
}

// The pencil's ring has a dot at its centre instead.
float4 PencilCursorPS(float2 uv : TEXCOORD0) : COLOR0
{
    float r = Radius(uv);
    float rim = saturate(1.0 - abs(r - 0.94) * 16.0);
    float centre = r < 0.06 ? 1.0 : 0.0;
    float white = r < 0.94 ? 1.0 : 0.0;
    return kColourOnly * white + kAlphaOnly * (max(rim, centre) * (translucency * 0.6 + 0.4));
}

// Unpainted parts get a veil, painted parts stay clear. The editor puts the
// mask on texture stage 0 and the overlay's tint in the texture factor before
// drawing: the factor's grey is the veil's colour, its alpha the veil's
// strength, which the mask's coverage takes away. A pixel shader cannot read
// the texture factor, so the fixed-function stages draw it.
technique DrawMaskPreview
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = NULL;
        ColorOp[0] = SelectArg1;
        ColorArg1[0] = TFactor;
        AlphaOp[0] = Modulate;
        AlphaArg1[0] = Texture | Complement;
        AlphaArg2[0] = TFactor;
        ColorOp[1] = Disable;
        AlphaOp[1] = Disable;
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}

technique GradientBrushCursor
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 GradientCursorPS();
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}

// Coverage only builds up: a' = a + d (1 - a), colour untouched.
technique DrawGradientBrushDot
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 GradientDotPS();
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = InvSrcAlpha;
        BlendOp = Add;
        ColorWriteEnable = ALPHA;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}

technique PencilCursor
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 PencilCursorPS();
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}

technique DrawPencilDot
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 PencilDotPS();
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = InvSrcAlpha;
        BlendOp = Add;
        ColorWriteEnable = ALPHA;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}

// The eraser takes coverage away: a' = a - d.
technique EraseDot
{
    pass P0
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 GradientDotPS();
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = One;
        BlendOp = RevSubtract;
        ColorWriteEnable = ALPHA;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}
