#include "TestRenderer.h"

#include <d3dx9math.h>

#include "render/RenderDevice.h"

namespace {

// The quad of the picture in picture pixels, as the 2D light's picture quad
// lies: (0, h), (0, 0), (w, h), (w, 0).
ComRef<IDirect3DVertexBuffer9> MakeQuadBuffer(float w, float h) {
  ComRef<IDirect3DVertexBuffer9> buffer;
  if (!g_D3DDevice || FAILED(g_D3DDevice->CreateVertexBuffer(4 * sizeof(DX_V::PT), D3DUSAGE_WRITEONLY,
                                                             DX_V::PT::FVF, D3DPOOL_MANAGED, buffer.Put(), nullptr)))
    return {};
  void* data = nullptr;
  if (FAILED(buffer->Lock(0, 0, &data, 0))) return {};
  auto* v = static_cast<DX_V::PT*>(data);
  v[0] = {0, h, 0, 0, 1};
  v[1] = {0, 0, 0, 0, 0};
  v[2] = {w, h, 0, 1, 1};
  v[3] = {w, 0, 0, 1, 0};
  buffer->Unlock();
  return buffer;
}

// Picture pixels straight onto back-buffer pixels, y down. Direct3D 9 puts
// pixel centres on whole coordinates, so the picture is moved half a pixel up
// and left to cover each pixel's centre exactly once.
void SetPictureTransforms(float w, float h) {
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  D3DXMATRIX projection;
  D3DXMatrixOrthoOffCenterLH(&projection, 0.5f, w + 0.5f, h + 0.5f, 0.5f, 0.0f, 1.0f);
  g_D3DDevice->SetTransform(D3DTS_WORLD, &identity);
  g_D3DDevice->SetTransform(D3DTS_VIEW, &identity);
  g_D3DDevice->SetTransform(D3DTS_PROJECTION, &projection);
  g_D3DDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
}

}  // namespace

TestRenderer::TestRenderer(std::uint32_t w, std::uint32_t h) : width(w), height(h) {
  quad.vertexBuffer = MakeQuadBuffer(static_cast<float>(w), static_cast<float>(h));
  quad.vertexCount = 4;
  quad.primitiveType = D3DPT_TRIANGLESTRIP;
  quad.primitiveCount = 2;
}

void TestRenderer::DrawMeshWithEffect(QN_SimpleMesh<DX_V::PT>& mesh, ID3DXEffect* effect) {
  ++effectDraws;
  if (!effect || !mesh.vertexBuffer) return;
  SetPictureTransforms(static_cast<float>(width), static_cast<float>(height));
  g_D3DDevice->SetFVF(DX_V::PT::FVF);
  g_D3DDevice->SetStreamSource(0, mesh.vertexBuffer.Get(), 0, sizeof(DX_V::PT));
  UINT passes = 0;
  if (FAILED(effect->Begin(&passes, 0))) return;
  for (UINT pass = 0; pass < passes; ++pass) {
    effect->BeginPass(pass);
    g_D3DDevice->DrawPrimitive(mesh.primitiveType, 0, mesh.primitiveCount);
    effect->EndPass();
  }
  effect->End();
}
