// The pixel shaders of "Main" and "MainFX", shared by the full-screen effects.
// Included after the effect has defined EffectColour(uv), the effect's
// colour at uv, and the samplers MaskSampler and BackgroundSampler.

float4 MainPS(float2 uv : TEXCOORD0) : COLOR0
{
    return OverTarget(EffectColour(uv), tex2D(MaskSampler, uv).a);
}

float4 MainFXPS(float2 uv : TEXCOORD0) : COLOR0
{
    return IntoFreshTarget(tex2D(BackgroundSampler, uv), EffectColour(uv), tex2D(MaskSampler, uv).a);
}
