// Light rays: tall bands that span the picture's height, slanted by the ray
// angle, drifting slowly sideways and fading in and out; a ray that fades out
// comes back elsewhere in the region.
//
// Record "QN_GodRayConstructor", version 1: ray angle (uint), then the
// "QN_BaseSpriteProp" record.
#pragma once

#include <memory>

#include "QN_ParticleSystemCtrl.h"
#include "core/MediaParamT.h"

class QN_GodRayConstructor : public QN_ParticleSystemCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_GodRayConstructor";
  // Sideways drift, pixels per second of object time, at most.
  static constexpr float kMaxDrift = 10.0f;
  // How often (object time) a ray may pick a new drift.
  static constexpr float kDriftPeriod = 0.25f;

  // Degrees from the picture's x axis: 90 stands the rays upright.
  MediaParamT<unsigned int> rayAngle{80};

  QN_GodRayConstructor() = default;
  QN_GodRayConstructor(const QN_GodRayConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_GodRayConstructor& object, int version);
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;

  void SpawnParticle(Particle& particle) override;
  void UpdateParticle(Particle& particle) override;

  // Half width from the size, half height half the picture's height, and the
  // second axis sheared to the ray angle.
  void LayoutRay(Particle& particle) const;
  // The cotangent that shears the second axis. Angles whose slant would be
  // unbounded (multiples of 180) lean as far as 1 degree from flat, no more.
  float RaySlant() const;
};
