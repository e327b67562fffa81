texture Source;
sampler2D SourceSampler = sampler_state
{
    Texture = <Source>;
    AddressQ = Clamp;
};
float4 CopyPS(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(SourceSampler, uv); }
technique Copy { pass P0 { PixelShader = compile ps_2_0 CopyPS(); } }
