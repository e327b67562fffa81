// Fog: large soft clouds that drift inside the region, bounce off its edges,
// turn slowly and breathe between the phase bounds without ever vanishing.
//
// Record "QN_FogConstructor", version 1: max horizontal speed, max vertical
// speed (floats), then the "QN_BaseSpriteProp" record.
#pragma once

#include <memory>

#include "QN_ParticleSystemCtrl.h"

class QN_FogConstructor : public QN_ParticleSystemCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_FogConstructor";
  // A cloud's turn per update, radians, at most either way.
  static constexpr float kMaxSpin = 0.004f;

  // Pixels per second of object time; speeds are drawn from [-max, max].
  static constexpr float kDefaultSpeed = 40;
  float maxHorizontalSpeed = kDefaultSpeed;
  float maxVerticalSpeed = kDefaultSpeed;

  QN_FogConstructor();
  QN_FogConstructor(const QN_FogConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_FogConstructor& object, int version);
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;

  void SpawnParticle(Particle& particle) override;
  void UpdateParticle(Particle& particle) override;

 private:
  // The centre bounces on the region's edges.
  void BounceOnRegion(Particle& particle) const;
};
