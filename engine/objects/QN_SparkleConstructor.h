// Sparkles: small glints that wander in every direction, swelling as they
// brighten and shrinking as they fade; one that fades out comes back at a new
// place in the region.
//
// Record "QN_SparkleConstructor", version 1: no fields of its own, then the
// "QN_BaseSpriteProp" record.
#pragma once

#include <memory>

#include "QN_ParticleSystemCtrl.h"

class QN_SparkleConstructor : public QN_ParticleSystemCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_SparkleConstructor";
  // Wandering speed along each axis, pixels per second, at most.
  static constexpr float kMaxWander = 25.0f;

  QN_SparkleConstructor();
  QN_SparkleConstructor(const QN_SparkleConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_SparkleConstructor& object, int version);
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;

  void SpawnParticle(Particle& particle) override;
  void UpdateParticle(Particle& particle) override;
};
