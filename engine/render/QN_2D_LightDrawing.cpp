// The drawing services that a 2D light offers the scene objects.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "DrawStates.h"
#include "HandlePulse.h"
#include "MeshBuffers.h"
#include "QN_2D_Light.h"
#include "RenderDevice.h"
#include "ScreenLayout.h"
#include "core/EngineMath.h"

namespace {

// The edit-handle point sprite size in pixels. Point scaling is turned off, so this size holds
// whatever the zoom.
constexpr float kHandlePointSize = 60.0f;
// The handles and icons breathe at the given rate.
int PulseAlphaNow(float rate) { return PulseAlpha(rate, GetTickCount64()); }

// Stage 0 takes the colour from the texture and the alpha from the texture
// times the texture factor.
void SetHandleStates(int alpha) {
  // The texture factor is white with the alpha in its top byte; for example, alpha 128 gives
  // 0x80FFFFFF. The & 0xFF keeps only 0..255.
  SetBlendedTextureStates(D3DTA_TFACTOR);
  g_D3DDevice->SetRenderState(D3DRS_TEXTUREFACTOR, (static_cast<DWORD>(alpha & 0xFF) << 24) | 0x00FFFFFFu);
}

void RestoreDiffuseArguments() {
  // Puts stage 0's second arguments back to diffuse and turns blending off for the draws that
  // follow.
  g_D3DDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  g_D3DDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  g_D3DDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

// The quad's vertex colours and alphas, blended.
void DrawOutlinePC(const QN_SimpleMesh<DX_V::PC>& quad) {
  SetBlendedDiffuseStates();
  if (BindStream(quad)) DrawBoundPrimitives(quad);
}

// Every pass of the effect's current technique runs draw().
template <class Draw>
void ForEachPass(ID3DXEffect* effect, Draw draw) {
  UINT passes = 0;
  // A failed Begin draws nothing and skips End. A pass that fails to begin is skipped, but later
  // passes still run.
  if (FAILED(effect->Begin(&passes, 0))) return;
  for (UINT pass = 0; pass < passes; ++pass) {
    if (FAILED(effect->BeginPass(pass))) continue;
    draw();
    effect->EndPass();
  }
  effect->End();
}

void SetCull(D3DCULL mode) { g_D3DDevice->SetRenderState(D3DRS_CULLMODE, mode); }

// Counter-clockwise culling for frames wound with flag 1, clockwise for 0.
D3DCULL CullFor(const QN_Frame& frame, bool opposite) {
  // opposite flips the choice: a frame with winding 1 culls CCW without it and CW with it.
  const bool ccw = (frame.winding == 1) != opposite;
  return ccw ? D3DCULL_CCW : D3DCULL_CW;
}

bool BindInstancedMesh(const InstancedMesh& mesh) {
  // Without both buffers nothing is bound, and callers skip the draw.
  if (!mesh.vertexBuffer || !mesh.indexBuffer) return false;
  g_D3DDevice->SetTexture(0, mesh.texture.Get());
  g_D3DDevice->SetIndices(mesh.indexBuffer.Get());
  return BindStreamPNT(mesh);
}

void SetMeshStates() {
  IDirect3DDevice9* d = g_D3DDevice;
  // No pixel shader, lighting or depth. Colour and alpha come from the texture alone, blended by
  // source alpha when the caller enables blending, and stage 1 is off.
  d->SetPixelShader(nullptr);
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

}  // namespace

void QN_2D_Light::DrawIndexedWithEffect(QN_IndexedMesh<DX_V::PT>& mesh, ID3DXEffect* effect) {
  // Unlike the other effect draws here, this one leaves the world transform as it was before the
  // call.
  if (!g_D3DDevice || !effect || !mesh.vertexBuffer || !mesh.indexBuffer) return;
  g_D3DDevice->SetIndices(mesh.indexBuffer.Get());
  if (!BindStreamPT(mesh)) return;
  // The indices and stream bound before Begin serve every pass of the technique.
  ForEachPass(effect, [&] { DrawBoundIndexed(mesh); });
}

void QN_2D_Light::DrawMeshWithEffect(QN_SimpleMesh<DX_V::PT>& mesh, ID3DXEffect* effect) {
  if (!g_D3DDevice || !effect || !mesh.vertexBuffer) return;
  ScreenLayout::Instance().SetWorld(mesh.world);
  if (!BindStreamPT(mesh)) return;
  ForEachPass(effect, [&] { DrawBoundPrimitives(mesh); });
}

void QN_2D_Light::DrawTransformedIndexedWithEffect(QN_IndexedMesh<DX_V::PCT>& mesh, ID3DXEffect* effect) {
  if (!g_D3DDevice || !effect || !mesh.vertexBuffer || !mesh.indexBuffer) return;
  ScreenLayout::Instance().SetWorld(mesh.world);
  g_D3DDevice->SetIndices(mesh.indexBuffer.Get());
  if (!BindStreamPCT(mesh)) return;
  ForEachPass(effect, [&] { DrawBoundIndexed(mesh); });
}

void QN_2D_Light::DrawMeshInstances(InstancedMesh& mesh) {
  if (!g_D3DDevice || !mesh.vertexBuffer || !mesh.indexBuffer) return;
  ScreenLayout& layout = ScreenLayout::Instance();
  layout.ApplyTransforms();
  SetMeshStates();
  // An opaque mesh draws in a single round with no blending.
  g_D3DDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, mesh.blend ? TRUE : FALSE);
  if (!BindInstancedMesh(mesh)) return;
  // A blended mesh shows its back faces through its front ones: both rounds.
  const int rounds = mesh.blend ? 2 : 1;
  for (int round = 0; round < rounds; ++round) {
    for (QN_Frame* node : mesh.nodes) {
      if (!node) continue;
      layout.SetWorld(node->world);
      // Round 0 culls by the frame's winding and round 1 by the opposite winding, so the two
      // rounds draw complementary faces.
      SetCull(CullFor(*node, round == 1));
      DrawBoundIndexed(mesh);
    }
  }
  // Leaves the cull mode at none and blending off for the draws that follow.
  SetCull(D3DCULL_NONE);
  g_D3DDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

void QN_2D_Light::DrawDoubleSided(InstancedMesh& mesh) {
  if (!g_D3DDevice || !mesh.vertexBuffer || !mesh.indexBuffer) return;
  ScreenLayout& layout = ScreenLayout::Instance();
  layout.ApplyTransforms();
  SetMeshStates();
  // Always blended. Each node draws twice, first culling CCW and then culling CW.
  g_D3DDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  if (!BindInstancedMesh(mesh)) return;
  for (QN_Frame* node : mesh.nodes) {
    if (!node) continue;
    layout.SetWorld(node->world);
    SetCull(D3DCULL_CCW);
    DrawBoundIndexed(mesh);
    SetCull(D3DCULL_CW);
    DrawBoundIndexed(mesh);
  }
  SetCull(D3DCULL_NONE);
  g_D3DDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

void QN_2D_Light::DrawSpriteArray(const SpriteArrayView& sprites) {
  if (!g_D3DDevice || !sprites.geometry || !sprites.geometry->vertexBuffer || !sprites.geometry->indexBuffer) return;
  const QN_SpriteArrayT<DX_V::PCT>& geometry = *sprites.geometry;
  IDirect3DDevice9* d = g_D3DDevice;
  ScreenLayout& layout = ScreenLayout::Instance();
  layout.ApplyTransforms();
  layout.SetWorld(geometry.world);
  d->SetPixelShader(nullptr);
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  // Both colour and alpha are the texture times the vertex colour.
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  // Chooses the destination blend. It is INVSRCALPHA, an ordinary alpha blend, when there is a
  // glow texture or blendMode is 0, and ONE (additive) otherwise. For example, blendMode 1 without
  // glow adds. blendMode 1 with glow blends the first pass and adds the glow pass.
  const bool blended = sprites.glowTexture || sprites.blendMode == 0;
  d->SetRenderState(D3DRS_DESTBLEND, blended ? D3DBLEND_INVSRCALPHA : D3DBLEND_ONE);
  if (BindSpriteArrayBuffers(geometry, sprites.frameTexture)) {
    DrawBoundIndexed(geometry);
    if (sprites.glowTexture) {
      // The glow pass takes its colour from the glow texture alone, while alpha stays the texture
      // times diffuse.
      d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
      d->SetTexture(0, sprites.glowTexture.Get());
      if (sprites.blendMode == 1) d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
      DrawBoundIndexed(geometry);
    }
  }
  // Blending off, destination blend INVSRCALPHA and stage 0 modulate are restored whichever path
  // ran.
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
}

void QN_2D_Light::DrawEditHandles(QN_SimpleMesh<DX_V::PC>& quad, bool cornerMode, bool steady) {
  // Fewer than four vertices draws nothing, because corner mode addresses vertices 0 to 3.
  if (!g_D3DDevice || !quad.vertexBuffer || quad.vertexCount < 4) return;
  ScreenLayout::Instance().SetWorld(quad.world);
  // Outside corner mode the quad's coloured outline is drawn first, so the handle points land on
  // top of it.
  if (!cornerMode) DrawOutlinePC(quad);
  DrawHandlePoints(quad, cornerMode, steady);
  RestoreDiffuseArguments();
}

void QN_2D_Light::DrawHandlePoints(QN_SimpleMesh<DX_V::PC>& quad, bool cornerMode, bool steady) {
  int alpha = 0;
  // Steady corner handles are fully opaque, and other handles pulse. Outside corner mode the pulse
  // is compressed to alpha/3 + 80: a pulse of 0 gives 80, and 255 gives 165.
  if (cornerMode)
    alpha = steady ? 255 : PulseAlphaNow(kHandlePulseRate);
  else
    alpha = PulseAlphaNow(kOutlinePulseRate) / 3 + 80;
  SetHandleStates(alpha);
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
  // Point scaling is off, so the handles keep a fixed pixel size at any zoom.
  d->SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
  d->SetRenderState(D3DRS_POINTSIZE, FloatBits(kHandlePointSize));
  if (BindStream(quad)) {
    if (cornerMode) {
      // Left-top, right-top, right-bottom, left-bottom corners of the strip.
      constexpr UINT kVertexOfImage[4] = {1, 3, 2, 0};
      for (int i = 0; i < 4; ++i) {
        if (!handleImages_[i]) continue;
        d->SetTexture(0, handleImages_[i].Get());
        // Draws one point per image at its corner vertex. A corner whose image is missing is not
        // drawn.
        d->DrawPrimitive(D3DPT_POINTLIST, kVertexOfImage[i], 1);
      }
    } else if (handleImages_[4]) {
      d->SetTexture(0, handleImages_[4].Get());
      // Outside corner mode all four vertices draw as points with the shared image.
      d->DrawPrimitive(D3DPT_POINTLIST, 0, 4);
    }
  }
  d->SetRenderState(D3DRS_POINTSPRITEENABLE, FALSE);
}

void QN_2D_Light::DrawIconQuad(TexturedQuad<DX_V::PT>& quad, const D3DXMATRIX* parent, bool pulse) {
  if (!g_D3DDevice || !quad.vertexBuffer || !quad.texture) return;
  ScreenLayout& layout = ScreenLayout::Instance();
  // The quad's world is rebuilt from parent first, so the scaling below applies to the current
  // world.
  quad.UpdateTransforms(parent);
  // Scaled back by the picture's scale, so the icon keeps its screen size.
  const float r = layout.PictureScaleRatio();
  D3DXMATRIX scaling;
  D3DXMatrixScaling(&scaling, r, r, 1);
  // Scaling comes first in the product, so it acts in the icon's own space before placement. With
  // a ratio of 0.5, a 64-unit icon becomes 32 units before its world is applied.
  layout.SetWorld(scaling * quad.world);
  SetHandleStates(pulse ? PulseAlphaNow(kHandlePulseRate) : 255);
  g_D3DDevice->SetTexture(0, quad.texture.Get());
  if (BindStreamPT(quad)) DrawBoundPrimitives(quad);
  RestoreDiffuseArguments();
}
