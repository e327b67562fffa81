/*
 * Reads single texels or back-buffer pixels through the shared test device's read-backs and draws
 * an effect over a quad that covers the square back buffer. TexelAt and BackBufferRgb both go
 * through PixelAt, which returns 0 for any coordinate outside the pixels read, so callers never
 * index past the image. DrawFullScreen turns off depth, culling and lighting and sets the
 * pretransformed vertex format before the scene begins, then runs every pass the technique
 * reports.
 */
#include "DeviceTestSupport.h"

#include "core/D3DDevice.h"

namespace {

struct PretransformedVertex {
  float x, y, z, rhw;
};

std::uint32_t PixelAt(const Pixels& pixels, UINT x, UINT y) {
  return x < pixels.width && y < pixels.height ? pixels.At(x, y) : 0;
}

}  // namespace

std::uint32_t TexelAt(IDirect3DTexture9* texture, UINT x, UINT y) { return PixelAt(ReadTexture(texture), x, y); }

// Only the low 24 bits are kept, so the back buffer's alpha never enters a comparison with an RGB
// constant.
std::uint32_t BackBufferRgb(UINT x, UINT y) { return PixelAt(ReadRenderTarget(), x, y) & 0xFFFFFF; }

void DrawFullScreen(ID3DXEffect* effect, const char* technique) {
  // Half-pixel offset: pixel centres then fall inside the quad.
  const float edge = static_cast<float>(kDeviceSide) - 0.5f;
  const PretransformedVertex quad[] = {
      {-0.5f, -0.5f, 0.0f, 1.0f}, {edge, -0.5f, 0.0f, 1.0f}, {-0.5f, edge, 0.0f, 1.0f}, {edge, edge, 0.0f, 1.0f}};
  g_D3DDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  g_D3DDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  g_D3DDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
  g_D3DDevice->SetFVF(D3DFVF_XYZRHW);
  g_D3DDevice->BeginScene();
  effect->SetTechnique(technique);
  UINT passes = 0;
  effect->Begin(&passes, 0);
  for (UINT pass = 0; pass < passes; ++pass) {
    effect->BeginPass(pass);
    g_D3DDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(PretransformedVertex));
    effect->EndPass();
  }
  effect->End();
  g_D3DDevice->EndScene();
}
