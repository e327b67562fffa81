// Underwater: the picture wobbles as if seen through moving water. Also the
// effect that the underwater 2D light embeds and draws over the whole scene.
//
// Record "QN_UnderwaterFX", version 1: amplitude and wavelength UI values
// (uint), then the "QN_FX_Constructor" record. No reader is registered: the
// record is read where it stands, nested in the underwater light's, and a
// scene-object list that holds one cannot be read.
#pragma once

#include <memory>

#include "QN_FX_Constructor.h"
#include "core/Angles.h"

class QN_UnderwaterFX : public QN_FX_Constructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_UnderwaterFX";
  static constexpr int kEffectId = 88;
  // The effect swells its rows and columns at 1.1 and 0.8 times its phase:
  // both repeat after ten turns of it.
  static constexpr double kSwellPeriod = 10 * kFullTurn;

  // Texture units of displacement.
  UINTSclaleTo<float> amplitude{50, 0.000125f, 0.0f};
  // Picture heights per swell; never 0 (its offset).
  UINTSclaleTo<float> wavelength{50, 0.002f, 0.001f};

  QN_UnderwaterFX();
  QN_UnderwaterFX(const QN_UnderwaterFX&) = default;

  void Render(QN_ABRender* renderer) override;
  std::unique_ptr<QN_FX_Constructor> Clone() const override;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_UnderwaterFX& fx, int version);
  // The whole record where another record nests it: tag checked, then the
  // fields.
  static void ReadNestedRecord(QN_IOF_Virtual& stream, QN_UnderwaterFX& fx);
};
