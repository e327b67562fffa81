// Explosion: a ball of fire on the object's quad. Noise, drifting and
// crossfading from one second's offset to the next, eats into a round ball;
// the result is looked up in the colour gradient and tinted between the two
// colours of the object.

texture GradientTex;
texture NoiseTex;
// The object's colour (hot) and second colour (cool).
float3 color1 = {1.0, 0.85, 0.5};
float3 color2 = {0.7, 0.15, 0.05};
// Noise offsets of this second (xy) and of the next (zw), drift included.
float4 noise_shift = {0.0, 0.0, 0.0, 0.0};
// Haze (how little the noise eats into the ball), temperature (shifts the
// gradient towards hot), colour balance (from the second colour to the first).
float3 noise_params = {0.79, 0.15, 0.42};
// (fraction of the second, 1 - fraction): how far this second's noise has
// faded into the next second's.
float2 time = {0.0, 1.0};
// (fade, 1 - fade) while the explosion fades out.
float2 phase_3rd = {0.0, 1.0};
// 2 at the start of the growth, falling to 0 when the ball is full.
float phase_1st = 0.0;

sampler2D GradientSampler = sampler_state
{
    Texture = <GradientTex>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Clamp; AddressV = Clamp;
};

sampler2D NoiseSampler = sampler_state
{
    Texture = <NoiseTex>;
    MinFilter = Linear; MagFilter = Linear; MipFilter = None;
    AddressU = Wrap; AddressV = Wrap;
};

// The ball drawn with one noise offset, its light weighted: the explosion is
// drawn twice and added up, with this second's offset and with the next's,
// weighted by how far the second has run, so the noise fades smoothly from
// one offset to the next.
float4 Explosion(float2 uv, float4 colour, float2 shift, float weight)
{
    float turbulence = tex2D(NoiseSampler, uv * 0.8 + shift).r;
    // A ball (1 inside, falling to 0 at its rim) that the noise eats into,
    // less so the thicker the haze.
    float density = saturate(dot(uv - 0.5, uv - 0.5) * -8.8 + turbulence * (noise_params.x - 1.25) + 2.2);
    float heat = saturate(density + noise_params.y - 0.15);
    // A young explosion flashes brighter; an old one fades.
    float strength = density * weight * phase_3rd.y * (phase_1st * 0.4 + 1.0) * colour.a;
    return tex2D(GradientSampler, heat.xx) * colour *
           lerp(color2.rgbr, color1.rgbr, saturate(heat + noise_params.z - 0.5)) * strength;
}

float4 ThisSecondPS(float2 uv : TEXCOORD0, float4 colour : COLOR0) : COLOR0
{
    return Explosion(uv, colour, noise_shift.xy, time.y);
}

float4 NextSecondPS(float2 uv : TEXCOORD0, float4 colour : COLOR0) : COLOR0
{
    return Explosion(uv, colour, noise_shift.zw, time.x);
}

// Fire light is added (One, One), premultiplied by the explosion's own
// alpha and by the sprite's colour and transparency.
technique Main
{
    pass ThisSecond
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 ThisSecondPS();
        AlphaBlendEnable = true;
        BlendOp = Add;
        SrcBlend = One;
        DestBlend = One;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
    pass NextSecond
    {
        VertexShader = NULL;
        PixelShader = compile ps_2_0 NextSecondPS();
        AlphaBlendEnable = true;
        BlendOp = Add;
        SrcBlend = One;
        DestBlend = One;
        ZEnable = false;
        CullMode = None;
        Lighting = false;
    }
}
