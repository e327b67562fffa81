/*
 * Sets fixed-function states on the global device for flat 2D drawing. g_D3DDevice must exist,
 * since no setter checks it. The setters build on each other: SetBlendedDiffuseStates starts from
 * SetFlatStates with blending on, and SetBlendedTextureStates starts from that and swaps the
 * diffuse arguments for the texture.
 */
#include "DrawStates.h"

#include "RenderDevice.h"

void SetFlatStates(bool blend) {
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetPixelShader(nullptr);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, blend ? TRUE : FALSE);
  // The blend factors are set even with blending off, so a later enable blends with source alpha.
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

void SetTextureCopyStages() {
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  // Disabling stage 1 ends the cascade at stage 0.
  d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

void SetBlendedDiffuseStates() {
  SetFlatStates(true);
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

void SetBlendedTextureStates(DWORD alphaFactor) {
  SetBlendedDiffuseStates();
  IDirect3DDevice9* d = g_D3DDevice;
  // The colour op stays SELECTARG1 from the diffuse setup; only its argument changes.
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  // The alpha is the texel alpha times alphaFactor: for example, 0.5 x 0.4 = 0.2.
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG2, alphaFactor);
}
