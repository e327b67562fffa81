// Fish: pictures that swim about the region, facing the way they swim. They
// leave the region sideways and come back the other way, turn round at its top
// and bottom, and about once a second of real time may pick a new speed. Ghosts
// and birds swim the same way with rules of their own on top.
//
// Record "QN_FishConstructor", version 1: max horizontal speed, max vertical
// speed (floats), then the "QN_BaseSpriteProp" record.
#pragma once

#include <memory>

#include "QN_ParticleSystemCtrl.h"

class QN_FishConstructor : public QN_ParticleSystemCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_FishConstructor";
  // Seconds of real time between chances of a new speed.
  static constexpr float kTurnPeriod = 1.0f;

  // Pixels per second of object time; speeds are drawn from [-max, max].
  static constexpr float kDefaultHorizontalSpeed = 80;
  static constexpr float kDefaultVerticalSpeed = 50;
  float maxHorizontalSpeed = kDefaultHorizontalSpeed;
  float maxVerticalSpeed = kDefaultVerticalSpeed;

  QN_FishConstructor() = default;
  QN_FishConstructor(const QN_FishConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_FishConstructor& object, int version);
  // Reads a nested "QN_FishConstructor" record (tag checked, version 1).
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_FishConstructor& object);
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;

  void SpawnParticle(Particle& particle) override;
  void UpdateParticle(Particle& particle) override;

 protected:
  float RandomHorizontalSpeed() const;
  float RandomVerticalSpeed() const;

 private:
  // Out of the region sideways: back the other way, facing it.
  void TurnAtSides(Particle& particle) const;
  // Reaching past the top or bottom: straight back in.
  void TurnAtTopAndBottom(Particle& particle) const;
  void MaybePickNewSpeed(Particle& particle) const;
};
