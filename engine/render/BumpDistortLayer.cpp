/*
 * Sets up, animates and draws the heat-haze layer. Setup gives the quad a start size, takes the
 * bump picture and loads the effect from the current document. SetSize resizes the quad and keeps
 * its height-to-width aspect. FrameMove ticks the clock and uploads strength, offset and bump
 * scale. Draw binds the scene and bump textures and draws the quad with the named technique.
 * FrameMove and Draw both return at once while the effect is empty, so nothing animates or draws
 * until Setup has loaded one.
 */
#include "BumpDistortLayer.h"

#include <array>

#include "QN_ABRender.h"
#include "QuadOps.h"
#include "core/DocEffects.h"
#include "core/QN_DocResManager.h"
#include "objects/FirstFrameTexture.h"

namespace {

// The size the quad has before the picture is known.
constexpr float kStartWidth = 800;
constexpr float kStartHeight = 600;
// The effect takes the strength in these units.
constexpr float kStrengthUnit = 0.05f;

bool SetQuadSize(QN_SimpleMesh<DX_V::PT>& quad, float w, float h) {
  // Each corner is x, y, z, u, v: corner (0, h) takes texel (0, 1) and corner (w, 0) takes (1, 0),
  // so the full texture spans the quad once.
  const std::array<GridVertex, 4> corners = {{
      {0, h, 0, 0, 1},
      {0, 0, 0, 0, 0},
      {w, h, 0, 1, 1},
      {w, 0, 0, 1, 0},
  }};
  return SetPTQuadVertices(quad, corners);
}

}  // namespace

bool BumpDistortLayer::Setup() {
  SetQuadSize(quad, kStartWidth, kStartHeight);
  // Clearing first means a failed or skipped load leaves the effect empty and Setup returns false.
  effect.Reset();
  bumpTexture = FirstFrameTexture(bumpImage);
  // With no current document the effect stays empty.
  if (QN_DocResManager* manager = CurrentDocResManager()) effect = LoadEffectFromModule(*manager, effectLink);
  return static_cast<bool>(effect);
}

void BumpDistortLayer::SetSize(std::uint32_t w, std::uint32_t h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // For example, SetSize(1024, 768) gives an aspect of 0.75; a width of 0 makes the quad empty.
  SetQuadSize(quad, fw, fh);
  // Without a picture the quad is empty and the aspect stays as it was.
  if (w != 0) aspect = fh / fw;
}

void BumpDistortLayer::FrameMove(double t) {
  if (!effect) return;
  speed.Tick(t);
  const auto c = static_cast<float>(speed.ClockTime());
  // The offset moves along the diagonal, x forward and y backward, by the wrapped clock.
  const float offset[2] = {c, -c};
  const float s = bumpScale.Scaled();
  // For example, the default scale of 1 - 0.009 x 88 = 0.208 with an aspect of 0.75 gives {0.208,
  // 0.156}.
  const float scale[2] = {s, s * aspect};
  // For example, the default strength of 25 x 0.002 = 0.05 reaches the effect as 0.0025.
  effect->SetFloat("stenght", strength.Scaled() * kStrengthUnit);
  effect->SetFloatArray("Offset", offset, 2);
  effect->SetFloatArray("bump_scale", scale, 2);
}

void BumpDistortLayer::Draw(QN_ABRender& renderer, IDirect3DTexture9* scene) {
  if (!effect || !scene) return;
  effect->SetTexture("SceneTex", scene);
  effect->SetTexture("Bumpmap", bumpTexture.Get());
  const D3DXHANDLE technique = effect->GetTechniqueByName("BumpmapDistortLow2");
  // A missing technique or a failed SetTechnique skips this frame's draw.
  if (!technique || FAILED(effect->SetTechnique(technique))) return;
  renderer.DrawMeshWithEffect(quad, effect.Get());
}
