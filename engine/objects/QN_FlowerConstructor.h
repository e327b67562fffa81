// A flower: a placed picture that sways about the foot of its stem by up to
// sway degrees either way, turned with the picture's rotation.
//
// Particle words: velocity y is the sway's time offset (0 for a placed
// flower).
//
// Record "QN_FlowerConstructor", version 1: sway (float), then the
// "QN_StatObjConstructor" record.
#pragma once

#include "QN_StatObjConstructor.h"

class QN_FlowerConstructor : public QN_StatObjConstructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_FlowerConstructor";

  // Degrees either side of upright.
  static constexpr float kDefaultSway = 1.5f;
  float sway = kDefaultSway;

  QN_FlowerConstructor() = default;
  QN_FlowerConstructor(const QN_FlowerConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  void UpdateParticle(Particle& particle) override;

  static void ReadFields(QN_IOF_Virtual& stream, QN_FlowerConstructor& flower, int version);
};
