/*
 * Sways blades of grass standing on the region's bottom. Spawning puts each at a random x with a
 * random sway offset, records its root x, and flips it at random. Updates lean each blade with a
 * wave that runs along x and keep its foot at the root. Refresh recomputes colour and size and
 * seats the blade on the bottom again. The sway is written before the base record and read back in
 * that order.
 */
#include "QN_GrassConstructor.h"

#include <cmath>
#include <cstdlib>

#include "EffectFields.h"
#include "ParticleOps.h"
#include "SwayAngle.h"
#include "core/EngineMath.h"
#include "core/ObjectRecord.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_GrassConstructor> g_QN_GrassConstructorReader(L"QN_GrassConstructor");

namespace {


// The particle's velocity y and z are reused as the sway offset and the root x; grass never moves
// by velocity.
float& SwayOffset(Particle& particle) { return particle.velocity.y; }
float& RootX(Particle& particle) { return particle.velocity.z; }

}  // namespace

void QN_GrassConstructor::SpawnParticle(Particle& particle) {
  particle.position.x = RandomRange(RegionLeftInPixels(), RegionRightInPixels());
  // Seats the blade so its lower end touches the region's bottom.
  particle.position.y = RegionBottomInPixels() - particle.halfHeight;
  SwayOffset(particle) = RandomRange(0, kPi / 2);
  RootX(particle) = particle.position.x;
  // Half the blades face the other way.
  particle.firstAxis = {(std::rand() & 1) ? -1.0f : 1.0f, 0, 0};
}

// The blade leans with the wave at its place and keeps its foot at the root.
// Without a picture width the wave has no length: the blades sway alike.
void QN_GrassConstructor::UpdateParticle(Particle& particle) {
  const float width = PictureWidth();
  // Across one picture width the wave's phase grows by 2π. Example: x = width / 2 lags a blade at
  // x = 0 by π.
  const float along = width > 0 ? particle.position.x / width * 2 * kPi : 0.0f;
  const float swing = std::sin(objectTime + SwayOffset(particle) + along);
  particle.secondAxis = {SwaySlant(SwayLean(swing, sway)), 1, 0};
  // The centre shifts against the lean so the foot stays at the root x.
  particle.position.x = RootX(particle) - particle.secondAxis.x * particle.halfHeight;
}

void QN_GrassConstructor::RefreshParticle(Particle& particle) {
  ComputeParticleColor(*this, particle);
  FitParticleHalfSize(static_cast<float>(size.Value()), particle);
  // The half height may have changed, so the blade is seated on the bottom again.
  particle.position.y = RegionBottomInPixels() - particle.halfHeight;
}

std::unique_ptr<QN_BaseSpriteProp> QN_GrassConstructor::Clone() const {
  return std::make_unique<QN_GrassConstructor>(*this);
}

void QN_GrassConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  stream.WriteFloat(sway);
  QN_BaseSpriteProp::Write(stream);
}

void QN_GrassConstructor::ReadFields(QN_IOF_Virtual& stream, QN_GrassConstructor& grass, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadHeldFloat(stream, grass.sway, kSwayDegreesRange, kDefaultSway);
  QN_BaseSpriteProp::ReadBaseRecord(stream, grass);
}

ENGINE_READER_ANCHOR(QN_GrassConstructor)
