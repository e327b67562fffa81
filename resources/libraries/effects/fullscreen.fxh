// Helpers of the full-screen effects (those offering "Main" and "MainFX").
//
// The mask's alpha is the painted coverage: 0 where the effect stays out, 1
// where it shows fully. A missing mask samples as opaque, so an effect
// without one covers the whole picture.
//
// These shaders must fit the ps_2_0 budget (64 arithmetic slots a pass) as the
// build's compiler translates them, and it spends a move on nearly every
// constant, component write and vector constructor: the code below prefers
// whole-vector arithmetic and masks to building vectors piece by piece.

static const float4 kColourOnly = {1.0, 1.0, 1.0, 0.0};
static const float4 kOpaque = {0.0, 0.0, 0.0, 1.0};

// "Main" draws over the image already on the target; the effect's colour,
// made opaque and premultiplied by the coverage, is blended with One /
// InvSrcAlpha, so outside the painted area whatever is there (the picture,
// the objects drawn before) stays.
float4 OverTarget(float4 colour, float coverage)
{
    return (colour * kColourOnly + kOpaque) * coverage;
}

// "MainFX" draws into a freshly cleared target and so must give back the
// whole image: the scene where the effect is out, the effect where it is in.
float4 IntoFreshTarget(float4 scene, float4 colour, float coverage)
{
    return lerp(scene, colour, coverage);
}
