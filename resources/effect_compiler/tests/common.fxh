// Helpers shared by effects; pulled in with #include.
float4 Premultiply(float4 c)
{
    return float4(c.rgb * c.a, c.a);
}
