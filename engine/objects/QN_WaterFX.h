// Water: the painted area becomes a rippling water surface seen in
// perspective. Long waves roll along a direction, a ripple map turning with
// the effect clock makes the surface shimmer, and the water colour, the
// brightness of the crests and a highlight light it.
//
// Record "QN_WaterFX", version 1: UI values (uint) of perspective, ripple
// amplitude, wave amplitude and wavelength, the angle (uint), UI values of
// brightness and highlight, the colour (int), the ripple map's link key
// (string, int64), then the "QN_FX_Constructor" record.
#pragma once

#include <d3d9.h>
#include <d3dx9math.h>

#include <memory>

#include "QN_FX_Constructor.h"
#include "core/ComRef.h"
#include "core/MediaColor.h"
#include "core/ParamBinders.h"
#include "core/QN_ImageFileLink.h"

class QN_WaterFX : public QN_FX_Constructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_WaterFX";
  static constexpr int kEffectId = 90;
  static constexpr int kRippleMapId = 89;

  // UI values 1..100 as the editor offers them: 0 would divide by zero below,
  // and from 10000 on the surface formula has no real value.
  static constexpr unsigned int kMinPerspective = 1, kMaxPerspective = 100;
  UINTSclaleTo<float> perspective{20, 0.0001f, 0.0f};
  // Texture units of the turning ripple shift.
  UINTSclaleTo<float> rippleAmplitude{20, 0.001f, 0.0f};
  UINTSclaleTo<float> waveAmplitude{20, 0.00025f, 0.0f};
  // Never 0 (its offset).
  static constexpr StoredRange<unsigned int> kWavelengthRange{1, 100};
  UINTSclaleTo<float> wavelength{20, 0.0005f, 0.001f};
  MediaParamT<unsigned int> directionDeg{40};
  // How much the wave crests are lit.
  UINTSclaleTo<float> brightness{0, 0.01f, 0.0f};
  // Tilt of the highlight.
  UINTSclaleTo<float> highlight{0, 0.1f, 0.0f};
  MediaColor color{0x00FFFFFFul};
  // The ripple map: slopes in red and green around one half.
  QN_ImageFileLink bumpLink{kRippleMapId, kEffectLibrary};
  ComRef<IDirect3DTexture9> bumpTexture;
  // 2 x 2 rotation (rows first) of the ripple lookup, sized by the ripple
  // amplitude.
  D3DXVECTOR4 bumpTransform{0, 0, 0, 0};
  // The way the waves roll: turned by the angle itself about z (unlike the
  // waves and move effects, which turn by 360 degrees minus it).
  D3DXVECTOR4 direction{1, 0, 0, 0};

  // The effect's scale starts at 0.6.
  QN_WaterFX();
  QN_WaterFX(const QN_WaterFX& other);

  // The ripple map from the document, then the effect and the mask.
  void AcquireResources(IDirect3DTexture9* documentMask) override;
  void Update(double t) override;
  void Render(QN_ABRender* renderer) override;
  std::unique_ptr<QN_FX_Constructor> Clone() const override;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_WaterFX& fx, int version);

  void UpdateDirection();

 private:
  void BindDirection();
  void TurnRipples();

  // Declared last: the binders leave the parameters before these die.
  OwnedObjectList<QN_WaterFX> binders_{this};
};
