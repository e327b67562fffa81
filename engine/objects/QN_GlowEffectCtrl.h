// A particle object whose particles bloom into the picture: their glow
// pictures are gathered into a glow target, the scene is redrawn with the
// glow target laid over it in the glow colour, and the particles' own
// pictures are drawn on top. Its runtime object is a QN_GlowingObj.
//
// Contract with the effect source: techniques "Blend_Max" (accumulates by
// maximum), "Blend_Screen" and "Blend_Normal" (the scene "Texture1" combined
// with the glow target "Texture2" tinted by "BlendColor", float4) and
// "Common" (the quads with "Texture1").
//
// Record "QN_GlowEffectCtrl", version 1: glow colour (int), glow strength UI
// value (uint), then the "QN_FXParticleSystemCtrl" record.
#pragma once

#include <d3d9.h>
#include <d3dx9math.h>

#include "QN_FXParticleSystemCtrl.h"
#include "core/MediaColor.h"
#include "core/UINTSclaleTo.h"

class QN_GlowEffectCtrl : public QN_FXParticleSystemCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_GlowEffectCtrl";

  // Windows byte order (red in the low byte).
  MediaColor glowColour{0};
  // 1.0 at 100.
  UINTSclaleTo<float> glowStrength{100, 0.01f, 0.0f};
  // First frames of the glow image and of the image.
  ComRef<IDirect3DTexture9> glowTexture;
  ComRef<IDirect3DTexture9> imageTexture;

  QN_GlowEffectCtrl() = default;
  QN_GlowEffectCtrl(const QN_GlowEffectCtrl&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  // A QN_GlowingObj over a clone.
  QN_ABObj* CreateRuntimeObject() override;
  // The effect and both pictures' first frames.
  void AcquireResources() override;
  void UpdateEffect(QN_ABRender*) override {}

  // The glow colour as (red, green, blue) / 255 with the glow strength as alpha.
  D3DXVECTOR4 BlendColour() const;
  // "Blend_Screen" for blend mode 1, else "Blend_Normal".
  const char* CombineTechnique() const;

  // Reads a nested "QN_GlowEffectCtrl" record (tag checked, version 1).
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_GlowEffectCtrl& object);

 protected:
  // Both pictures' first frames, in place of the previous ones.
  void LoadPictures();
};
