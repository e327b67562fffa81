// Lightning: bolts that flash at random places of the region, tilted up to
// 22.5 degrees either way and mirrored at random. The phase is the flash's
// brightness: a flash fades in 1/6 s of object time and may flicker up again
// every 0.15 s; a dark bolt gets a chance of a new flash, at a new place, once
// a second.
//
// Record "QN_LightingConstructor", version 1: no fields of its own, then the
// "QN_BaseSpriteProp" record.
#pragma once

#include <d3dx9math.h>

#include <memory>

#include "QN_ParticleSystemCtrl.h"

class QN_LightingConstructor : public QN_ParticleSystemCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_LightingConstructor";
  // Brightness lost per second of object time.
  static constexpr float kFadeRate = 6.0f;
  // Object time between chances to flicker up while lit, and between chances
  // of a new flash while dark.
  static constexpr float kFlickerPeriod = 0.15f;
  static constexpr float kDarkPeriod = 1.0f;

  QN_LightingConstructor();
  QN_LightingConstructor(const QN_LightingConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_LightingConstructor& object, int version);
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;

  void SpawnParticle(Particle& particle) override;
  void UpdateParticle(Particle& particle) override;

  // A point at which the particle lies wholly inside the region (its half
  // extents in from each edge), z 0.
  D3DXVECTOR3 RandomPointInsetRegion(const Particle& particle) const;

 private:
  void FadeOrFlicker(Particle& particle);
  void MaybeFlash(Particle& particle);
};
