// Static text: the text, drawn white into a texture, is laid on the object's
// quad and takes the quad's colour and transparency.

texture Texture1;

sampler2D Sampler1 = sampler_state
{
    Texture = <Texture1>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Clamp; AddressV = Clamp;
};

float4 TexturedPS(float2 uv : TEXCOORD0, float4 colour : COLOR0) : COLOR0
{
    return tex2D(Sampler1, uv) * colour;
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
