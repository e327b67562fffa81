// Blinking light: the picture brightens by a factor that rises and falls
// softly, jumps between off and on, or flickers at random.
//
// Record "QN_LightFX", version 1: intensity UI value (uint), mode (ulong),
// then the "QN_FX_Constructor" record.
#pragma once

#include <memory>

#include "QN_FX_Constructor.h"

class QN_LightFX : public QN_FX_Constructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_LightFX";
  static constexpr int kEffectId = 76;

  enum Mode { kSoftPeriodic = 0, kSharpPeriodic = 1, kChaotic = 2 };
  static constexpr int kModes = 3;

  // The brightening at the peak.
  UINTSclaleTo<float> intensity{40, 0.01f, 0.0f};
  MediaParamT<int> mode{kSoftPeriodic};

  QN_LightFX();
  QN_LightFX(const QN_LightFX&) = default;

  // How much of the intensity shows at effect time t, in 0..1.
  float Brightness(double t) const;

  void Render(QN_ABRender* renderer) override;
  std::unique_ptr<QN_FX_Constructor> Clone() const override;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_LightFX& fx, int version);
};
