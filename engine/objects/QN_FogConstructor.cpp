/*
 * Drifts fog clouds inside the region. Each gets a random place, velocity, phase and spin at
 * spawn. Each update moves the cloud, advances its phase, turns its velocity back inward past an
 * edge, spins its axes by its spin, and recolours it from the phase. The two speed limits are
 * written before the base record and read back in that order.
 */
#include "QN_FogConstructor.h"

#include <cmath>

#include "EffectFields.h"
#include "ParticleOps.h"
#include "ParticleRules.h"
#include "core/Angles.h"
#include "core/ObjectRecord.h"
#include "core/PlayPhase.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_FogConstructor> g_QN_FogConstructorReader(L"QN_FogConstructor");

namespace {

// A cloud is spawned with the unit axes; after the turn so far they are
// those axes turned about z.
void SpinAxes(Particle& particle) {
  // Wrapping keeps the accumulated turn within one period however long the cloud lives.
  particle.turn = WrapToPeriod(particle.turn + particle.spin, kFullTurn);
  const auto c = static_cast<float>(std::cos(particle.turn));
  const auto s = static_cast<float>(std::sin(particle.turn));
  particle.firstAxis = {c, s, 0};
  particle.secondAxis = {-s, c, 0};
}

}  // namespace

QN_FogConstructor::QN_FogConstructor() {
  phaseMin = 0.2f;
  // Fog starts half transparent.
  transparency.SetValue(50, nullptr);
}

std::unique_ptr<QN_BaseSpriteProp> QN_FogConstructor::Clone() const {
  return std::make_unique<QN_FogConstructor>(*this);
}

void QN_FogConstructor::SpawnParticle(Particle& particle) {
  particle.position = RandomPointInRegion();
  particle.velocity.x = RandomRange(-maxHorizontalSpeed, maxHorizontalSpeed);
  particle.velocity.y = RandomRange(-maxVerticalSpeed, maxVerticalSpeed);
  particle.phase = RandomRange(0.0f, 1.0f);
  // Maps [0, 1] onto [-kMaxSpin, kMaxSpin]: 0 gives -0.004 and 1 gives 0.004.
  particle.spin = RandomRange(0.0f, 1.0f) * 2.0f * kMaxSpin - kMaxSpin;
  particle.turn = 0;
}

void QN_FogConstructor::BounceOnRegion(Particle& particle) const {
  const D3DXVECTOR3& at = particle.position;
  // Setting the sign rather than negating keeps a cloud that stays outside for several frames
  // heading inward instead of flipping back and forth.
  if (at.y > RegionBottomInPixels()) particle.velocity.y = -std::fabs(particle.velocity.y);
  if (at.y < RegionTopInPixels()) particle.velocity.y = std::fabs(particle.velocity.y);
  if (at.x < RegionLeftInPixels()) particle.velocity.x = std::fabs(particle.velocity.x);
  if (at.x > RegionRightInPixels()) particle.velocity.x = -std::fabs(particle.velocity.x);
}

// The turn is per update, not per second: clouds turn faster at a higher
// frame rate.
void QN_FogConstructor::UpdateParticle(Particle& particle) {
  // Bouncing comes after the move, so a cloud can go one step past an edge before it turns back.
  MoveParticle(particle, frameStep);
  AdvanceParticlePhase(particle, *this, false);
  BounceOnRegion(particle);
  SpinAxes(particle);
  ComputeParticleColor(*this, particle);
}

void QN_FogConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  stream.WriteFloat(maxHorizontalSpeed);
  stream.WriteFloat(maxVerticalSpeed);
  QN_BaseSpriteProp::Write(stream);
}

void QN_FogConstructor::ReadFields(QN_IOF_Virtual& stream, QN_FogConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadHeldFloat(stream, object.maxHorizontalSpeed, kPictureSpeedRange, kDefaultSpeed);
  ReadHeldFloat(stream, object.maxVerticalSpeed, kPictureSpeedRange, kDefaultSpeed);
  ReadBaseRecord(stream, object);
}

ENGINE_READER_ANCHOR(QN_FogConstructor)
