/*
 * Moves fish particles and keeps their records. SpawnParticle gives each fish a random velocity
 * within the maxima, a random point in the region and a size and colour, and mirrors its picture
 * when it swims left. Each frame UpdateParticle moves the fish, turns it back at the sides and at
 * the top and bottom, then, on real time, may give it a new speed that keeps its facing. The
 * record holds both speed maxima before the QN_BaseSpriteProp record.
 */
#include "QN_FishConstructor.h"

#include <cmath>

#include "EffectFields.h"
#include "ParticleOps.h"
#include "ParticleRules.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_FishConstructor> g_QN_FishConstructorReader(L"QN_FishConstructor");

std::unique_ptr<QN_BaseSpriteProp> QN_FishConstructor::Clone() const {
  return std::make_unique<QN_FishConstructor>(*this);
}

float QN_FishConstructor::RandomHorizontalSpeed() const {
  // Uniform over [-max, max]; a maximum of 0 gives 0, so that axis stands still.
  return RandomRange(-maxHorizontalSpeed, maxHorizontalSpeed);
}

float QN_FishConstructor::RandomVerticalSpeed() const { return RandomRange(-maxVerticalSpeed, maxVerticalSpeed); }

void QN_FishConstructor::SpawnParticle(Particle& particle) {
  const float vx = RandomHorizontalSpeed();
  const float vy = RandomVerticalSpeed();
  particle.velocity = {vx, vy, 0.0f};
  particle.position = RandomPointInRegion();
  FitParticleHalfSize(static_cast<float>(size.Value()), particle);
  ComputeParticleColor(*this, particle);
  // A negative half width mirrors the picture, so a fish drawn towards negative x faces left.
  if (particle.velocity.x < 0) particle.halfWidth = -particle.halfWidth;
}

void QN_FishConstructor::TurnAtSides(Particle& particle) const {
  if (IsBeyondLeft(particle)) {
    particle.velocity.x = std::fabs(particle.velocity.x);
    // Velocity and half width change sign together, so the fish never swims backwards.
    particle.halfWidth = std::fabs(particle.halfWidth);
  } else if (IsBeyondRight(particle)) {
    particle.velocity.x = -std::fabs(particle.velocity.x);
    particle.halfWidth = -std::fabs(particle.halfWidth);
  }
}

void QN_FishConstructor::TurnAtTopAndBottom(Particle& particle) const {
  // Only the vertical velocity is flipped; the half width is untouched, so turning at top or
  // bottom does not mirror the fish.
  if (CrossesTop(particle))
    particle.velocity.y = std::fabs(particle.velocity.y);
  else if (CrossesBottom(particle))
    particle.velocity.y = -std::fabs(particle.velocity.y);
}

// Timed on the clock's real time, so fish change course once a second whatever
// the speed setting; the new horizontal speed keeps the way the fish faces.
void QN_FishConstructor::MaybePickNewSpeed(Particle& particle) const {
  // Each fish keeps its own markTime, so fish spawned at different times do not all change course
  // in the same frame.
  if (lastTime - particle.markTime <= kTurnPeriod) return;
  // The mark moves on even when no new speed is picked, so the next chance is again a full period
  // away.
  particle.markTime = lastTime;
  if (!OddCoin()) return;
  // Keeping the sign of the current horizontal speed keeps it in step with the half width that
  // sets the facing.
  const float vx = WithSignOf(RandomHorizontalSpeed(), particle.velocity.x);
  const float vy = RandomVerticalSpeed();
  particle.velocity = {vx, vy, 0.0f};
}

void QN_FishConstructor::UpdateParticle(Particle& particle) {
  // Moving comes first so the turns act on the new position; the speed change comes last and,
  // keeping the sign, cannot undo a turn made this frame.
  MoveParticle(particle, frameStep);
  TurnAtSides(particle);
  TurnAtTopAndBottom(particle);
  MaybePickNewSpeed(particle);
}

void QN_FishConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  stream.WriteFloat(maxHorizontalSpeed);
  stream.WriteFloat(maxVerticalSpeed);
  QN_BaseSpriteProp::Write(stream);
}

void QN_FishConstructor::ReadFields(QN_IOF_Virtual& stream, QN_FishConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  // Each maximum is read against kPictureSpeedRange, with its default passed along; the order
  // matches Write.
  ReadHeldFloat(stream, object.maxHorizontalSpeed, kPictureSpeedRange, kDefaultHorizontalSpeed);
  ReadHeldFloat(stream, object.maxVerticalSpeed, kPictureSpeedRange, kDefaultVerticalSpeed);
  QN_BaseSpriteProp::ReadBaseRecord(stream, object);
}

void QN_FishConstructor::ReadBaseRecord(QN_IOF_Virtual& stream, QN_FishConstructor& object) {
  const int version = ReadNestedRecordHeader(stream, kTag, kVersion);
  ReadFields(stream, object, version);
}

ENGINE_READER_ANCHOR(QN_FishConstructor)
