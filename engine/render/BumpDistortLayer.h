// The heat haze of the flame light: the finished scene is drawn once more,
// through a bump map that scrolls with its own clock, on a quad the size of the
// picture, so that the whole image shimmers.
//
// Effect contract: technique "BumpmapDistortLow2"; textures "SceneTex" and
// "Bumpmap"; "stenght" (float), "Offset" and "bump_scale" (float2).
#pragma once

#include <d3d9.h>
#include <d3dx9effect.h>

#include <cstdint>

#include "QN_SimpleMesh.h"
#include "VertexFormats.h"
#include "core/ComRef.h"
#include "core/MediaSpeedParam.h"
#include "core/QN_FileLink3.h"
#include "core/QN_ImageFileLink.h"
#include "core/UINTSclaleTo.h"

class QN_ABRender;

class BumpDistortLayer {
 public:
  static constexpr int kBumpImageId = 62;
  static constexpr int kEffectId = 63;
  // The haze repeats when its clock advances by this much: the effect scrolls
  // its layers by 1/4, 2, 13/40 and 8/5 of the offset over a wrapping bump
  // map. The clock wraps there, so the offset stays exact for any length of
  // play.
  static constexpr double kOffsetPeriod = 40.0;

  BumpDistortLayer() { speed.SetClockPeriod(kOffsetPeriod); }

  // Picture pixels, (0, h), (0, 0), (w, h), (w, 0) with the full texture.
  QN_SimpleMesh<DX_V::PT> quad;
  QN_ImageFileLink bumpImage{kBumpImageId, L"Lorvask.dll"};
  QN_HLSLEffectFile effectLink{kEffectId, L"Lorvask.dll"};
  // 0.05 by default: the bump map moves a twentieth of its size a second.
  MediaSpeedParam speed{50, 0.001f, 0.0f};
  // 0.05 by default; the effect receives a twentieth of it.
  UINTSclaleTo<float> strength{25, 0.002f, 0.0f};
  // Repetitions of the bump map across the picture: 1 - 0.009 x UI.
  UINTSclaleTo<float> bumpScale{88, -0.009f, 1.0f};
  ComRef<ID3DXEffect> effect;
  ComRef<IDirect3DTexture9> bumpTexture;
  // Quad height / quad width, so that the bump map keeps its own aspect.
  float aspect = 1.0f;

  // A quad of 800 x 600 until the picture is known, the bump picture and the
  // effect from the document; false when no effect could be had.
  bool Setup();
  // The quad for a picture of w x h pixels.
  void SetSize(std::uint32_t w, std::uint32_t h);
  // Advances the clock to scene time t and uploads the settings; nothing
  // without an effect.
  void FrameMove(double t);
  void SetPlayedTime(double seconds) { speed.SetPlayedTime(seconds); }
  // Draws the quad with the scene texture through every pass; nothing without
  // an effect or a scene.
  void Draw(QN_ABRender& renderer, IDirect3DTexture9* scene);
};
