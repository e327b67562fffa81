// Grass: blades standing on the bottom edge of the region, spread along it,
// each swaying about its foot by up to sway degrees either way, the sway
// running along the picture as a wave.
//
// Particle words: velocity y is the blade's own sway offset (radians),
// velocity z the x of its foot.
//
// Record "QN_GrassConstructor", version 1: sway (float), then the
// "QN_BaseSpriteProp" record.
#pragma once

#include <memory>

#include "QN_ParticleSystemCtrl.h"

class QN_GrassConstructor : public QN_ParticleSystemCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_GrassConstructor";

  // Degrees either side of upright.
  static constexpr float kDefaultSway = 3;
  float sway = kDefaultSway;

  QN_GrassConstructor() = default;
  QN_GrassConstructor(const QN_GrassConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  void SpawnParticle(Particle& particle) override;
  void UpdateParticle(Particle& particle) override;

  // Colour, half size and height on the bottom edge after the size changed.
  void RefreshParticle(Particle& particle);

  static void ReadFields(QN_IOF_Virtual& stream, QN_GrassConstructor& grass, int version);
};
