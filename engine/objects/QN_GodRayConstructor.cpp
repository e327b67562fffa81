/*
 * Runs light rays as tall bands across the region. Each spawns at a random x with a random drift
 * and phase, and is sized and sheared to the ray angle. Each update may pick a new drift once per
 * drift period, then moves the ray, advances its phase and recomputes its colour. The ray angle is
 * written before the base record and read back in that order.
 */
#include "QN_GodRayConstructor.h"

#include <algorithm>
#include <cmath>

#include "EffectFields.h"
#include "ParticleOps.h"
#include "ParticleRules.h"
#include "core/EngineMath.h"
#include "core/ObjectRecord.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_GodRayConstructor> g_QN_GodRayConstructorReader(L"QN_GodRayConstructor");

namespace {

// The slant angle stays this far from 0 and 180 degrees, where its
// cotangent has no value.
constexpr double kFlattestDegrees = 1.0;

double CotangentOfDegrees(double degrees) { return 1.0 / std::tan(DegreesToRadians(degrees)); }

}  // namespace

std::unique_ptr<QN_BaseSpriteProp> QN_GodRayConstructor::Clone() const {
  return std::make_unique<QN_GodRayConstructor>(*this);
}

float QN_GodRayConstructor::RaySlant() const {
  // Reduces the angle to [0, 360); an angle and that angle plus 180 give the same slant. Example:
  // 80 gives a = 100 and a cotangent of about -0.18; 90 gives a = 90 and slant 0, upright.
  const unsigned int angle = rayAngle.Value() % 360u;
  const double a = angle < 180u ? 180.0 - angle : 360.0 - angle;
  // Angle 0 gives a = 180, which is clamped to 179 for a cotangent of about -57.
  return static_cast<float>(CotangentOfDegrees(std::clamp(a, kFlattestDegrees, 180.0 - kFlattestDegrees)));
}

void QN_GodRayConstructor::LayoutRay(Particle& particle) const {
  particle.halfWidth = static_cast<float>(size.Value()) * 0.5f;
  particle.halfHeight = PictureHeight() * 0.5f;
  // Only the second axis is sheared, so the band keeps its width along x.
  particle.secondAxis = {RaySlant(), 1.0f, 0.0f};
}

void QN_GodRayConstructor::SpawnParticle(Particle& particle) {
  particle.velocity = {RandomRange(-kMaxDrift, kMaxDrift), 0.0f, 0.0f};
  const float x = RandomRange(RegionLeftInPixels(), RegionRightInPixels());
  particle.position = {x, (regionBottom - regionTop) * PictureHeight() * 0.5f, 0.0f};
  LayoutRay(particle);
  particle.phase = RandomRange(0.0f, 1.0f);
}

void QN_GodRayConstructor::UpdateParticle(Particle& particle) {
  // At most one chance per kDriftPeriod of object time, and then only when OddCoin comes up, so
  // the drift changes rarely.
  if (objectTime - particle.markTime > kDriftPeriod) {
    particle.markTime = objectTime;
    if (OddCoin()) particle.velocity = {RandomRange(-kMaxDrift, kMaxDrift), 0.0f, 0.0f};
  }
  MoveParticle(particle, frameStep);
  // The phase advances after the move, and the colour follows it.
  AdvanceParticlePhase(particle, *this, true);
  ComputeParticleColor(*this, particle);
}

void QN_GodRayConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  WriteAngle(stream, rayAngle);
  QN_BaseSpriteProp::Write(stream);
}

void QN_GodRayConstructor::ReadFields(QN_IOF_Virtual& stream, QN_GodRayConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadAngle(stream, object.rayAngle);
  ReadBaseRecord(stream, object);
}

ENGINE_READER_ANCHOR(QN_GodRayConstructor)
