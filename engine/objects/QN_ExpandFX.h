// Expand: the picture swells and shrinks about the centre, swinging from the
// largest compression to the largest stretch and back, in straight ramps or
// along a sine.
//
// Record "QN_ExpandFX", version 1: stretch and compression UI values (uint),
// harmonic flag (ulong), then the "QN_CentralBased" record.
#pragma once

#include <memory>

#include "QN_CentralBased.h"

class QN_ExpandFX : public QN_CentralBased {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_ExpandFX";
  static constexpr int kEffectId = 102;

  UINTSclaleTo<float> stretch{50, 0.005f, 0.0f};
  UINTSclaleTo<float> compress{0, 0.005f, 0.0f};
  // 0: straight ramps, 1: a sine.
  MediaParamT<int> harmonic{0};
  // The swing now: from -compress to +stretch.
  float current = 0;

  QN_ExpandFX();
  QN_ExpandFX(const QN_ExpandFX&) = default;

  void Update(double t) override;
  void Render(QN_ABRender* renderer) override;
  std::unique_ptr<QN_FX_Constructor> Clone() const override;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_ExpandFX& fx, int version);
};
