// Move: the picture sways to and fro along a direction, evenly or at random.
//
// Record "QN_MoveFX", version 1: mode (ulong), then the "QN_DirectionBased"
// record.
#pragma once

#include <d3dx9math.h>

#include <memory>

#include "QN_DirectionBased.h"

class QN_MoveFX : public QN_DirectionBased {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_MoveFX";
  static constexpr int kEffectId = 91;

  enum Mode { kPeriodic = 0, kChaotic = 1 };
  static constexpr int kModes = 2;

  MediaParamT<int> mode{kPeriodic};
  // The displacement now, in texture units.
  D3DXVECTOR2 offset{0, 0};

  // The amplitude starts at 0.01 texture units.
  QN_MoveFX();
  QN_MoveFX(const QN_MoveFX&) = default;

  void Update(double t) override;
  void Render(QN_ABRender* renderer) override;
  std::unique_ptr<QN_FX_Constructor> Clone() const override;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_MoveFX& fx, int version);
};
