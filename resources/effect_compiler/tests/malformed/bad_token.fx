float4 Tint = float4(1, 1, 1, 1);

float4 SolidPS() : COLOR0 { return Tint; }
float $Stray;

technique Solid { pass P0 { PixelShader = compile ps_2_0 SolidPS(); } }
