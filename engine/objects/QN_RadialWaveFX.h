// Radial wave: circular waves run out from the centre (or into it).
//
// Record "QN_RadialWaveFX", version 2: amplitude, wavelength, deformation
// (their UI values) and the reverse flag, then the "QN_CentralBased" record.
// Version 1 records carry no own fields; they read with the four defaults.
#pragma once

#include <memory>

#include "QN_CentralBased.h"

class QN_RadialWaveFX : public QN_CentralBased {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"QN_RadialWaveFX";
  static constexpr int kEffectId = 103;

  // Picture widths of displacement.
  UINTSclaleTo<float> amplitude{50, 0.00025f, 0.0f};
  // Picture widths per wave; never 0 (its offset).
  static constexpr StoredRange<unsigned int> kWavelengthRange{1, 150};
  UINTSclaleTo<float> wavelength{50, 0.0001f, 0.001f};
  // 75 keeps the circles round on a 4:3 picture; never 0 (its offset).
  UINTSclaleTo<float> deformation{50, 1.0f, 25.0f};
  // 0: the waves run outwards, 1: inwards.
  MediaParamT<int> reverse{0};

  QN_RadialWaveFX();
  QN_RadialWaveFX(const QN_RadialWaveFX&) = default;

  void Render(QN_ABRender* renderer) override;
  std::unique_ptr<QN_FX_Constructor> Clone() const override;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_RadialWaveFX& fx, int version);
};
