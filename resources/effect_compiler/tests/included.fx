#include "common.fxh"
#define HALF 0.5

float4 Colour = float4(1.0, 0.5, 0.25, 0.5);

float4 PremultipliedPS() : COLOR0 { return Premultiply(Colour) * (HALF * 2.0); }

technique Premultiplied
{
    pass P0 { PixelShader = compile ps_2_0 PremultipliedPS(); }
}
