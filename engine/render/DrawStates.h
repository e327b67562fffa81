// Device states shared by the light's drawing calls, so that each call sets up
// every state it relies on instead of trusting what the last caller left.
#pragma once

#include <windows.h>

#include <d3d9.h>

// What a target is cleared to before anything is drawn on it.
constexpr D3DCOLOR kOpaqueBlack = 0xFF000000u;

// Flat drawing: no pixel shader, depth test or writes, lighting, culling or
// alpha test, solid fill; blended over the target with source alpha when
// blend, else replacing it.
void SetFlatStates(bool blend);

// Stage 0 passes its texture's colour and alpha on (texture coordinates 0);
// stage 1 is off.
void SetTextureCopyStages();

// Vertex colours and alphas blended over the target with source alpha: no
// pixel shader, lighting, depth, culling or alpha test; stage 0 passes the
// diffuse colour and alpha on, stage 1 is off.
void SetBlendedDiffuseStates();

// A texture blended over the target with source alpha, with the same states
// off as above: stage 0 takes the colour from the texture and the alpha from
// the texture times `alphaFactor` (D3DTA_DIFFUSE or D3DTA_TFACTOR).
void SetBlendedTextureStates(DWORD alphaFactor);
