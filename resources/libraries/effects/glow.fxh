// Shared by the glow effects. The glow object draws in three steps: its
// particles' glow pictures into a cleared glow target, keeping the brightest
// value of each texel ("Blend_Max"); the whole scene again with the glow
// target laid over it ("Blend_Screen" or "Blend_Normal"); the particles'
// own pictures on top ("Common").
//
// Written for the ps_2_0 budget as the build's compiler spends it: whole-
// vector arithmetic, few constants (see fullscreen.fxh).

// Screen: the light brightens, never darkens, and white stays white.
float4 ScreenBlend(float4 scene, float4 light)
{
    return scene + light * (1.0 - scene);
}

// Fizz: a fine grain that the glow crackles with. A cheap stand-in for a
// random value, salted with the glow itself: the glow target changes every
// frame as the particles move, so the grain flickers without a time value.
float Fizz(float2 uv, float glow)
{
    return frac(dot(uv, float2(157.31, 311.77)) * 7.13 + glow * 23.7) * 0.9 + 0.55;
}
