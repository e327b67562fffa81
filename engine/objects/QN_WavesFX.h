// Waves: straight waves run across the picture, pushing its pixels sideways
// (transverse) or back and forth along their way (longitudinal).
//
// Record "QN_WavesFX", version 1: amplitude and wavelength UI values (uint),
// angle (uint), longitudinal flag (ulong), then the "QN_FX_Constructor"
// record.
#pragma once

#include <d3dx9math.h>

#include <memory>

#include "QN_FX_Constructor.h"
#include "core/ParamBinders.h"

class QN_WavesFX : public QN_FX_Constructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_WavesFX";
  static constexpr int kEffectId = 77;

  // Texture units of displacement.
  UINTSclaleTo<float> amplitude{50, 0.00025f, 0.0f};
  // Picture heights per wave; never 0 (its offset).
  static constexpr StoredRange<unsigned int> kWavelengthRange{1, 150};
  UINTSclaleTo<float> wavelength{50, 0.0005f, 0.001f};
  MediaParamT<unsigned int> directionDeg{0};
  // 0: transverse, 1: longitudinal.
  MediaParamT<int> longitudinal{0};
  // The way the waves travel, turned clockwise on the picture by the angle
  // (360 degrees minus it about z, whose y points down), and the way the
  // pixels move: across it, or along it for longitudinal waves.
  D3DXVECTOR4 direction{1, 0, 0, 0};
  D3DXVECTOR4 normal{0, 1, 0, 0};

  QN_WavesFX();
  QN_WavesFX(const QN_WavesFX& other);

  void Render(QN_ABRender* renderer) override;
  std::unique_ptr<QN_FX_Constructor> Clone() const override;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_WavesFX& fx, int version);

  void UpdateVectors();

 private:
  void BindVectors();

  // Declared last: the binders leave the parameters before these die.
  OwnedObjectList<QN_WavesFX> binders_{this};
};
