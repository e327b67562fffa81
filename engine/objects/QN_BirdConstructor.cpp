/*
 * Turns the fish movement step into a bird's. After the fish update, a vertical speed slower than
 * 0.7 of maxVerticalSpeed is remapped to between 0.4 and 1 times that maximum. A horizontal speed
 * slower than 0.7 of maxHorizontalSpeed is redrawn between that floor and the maximum, keeping its
 * sign. Saving and reading add only a version-checked header ahead of the fish record.
 */
#include "QN_BirdConstructor.h"

#include <cmath>

#include "EffectFields.h"
#include "ParticleRules.h"
#include "core/ObjectRecord.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_BirdConstructor> g_QN_BirdConstructorReader(L"QN_BirdConstructor");

std::unique_ptr<QN_BaseSpriteProp> QN_BirdConstructor::Clone() const {
  return std::make_unique<QN_BirdConstructor>(*this);
}

void QN_BirdConstructor::UpdateParticle(Particle& particle) {
  QN_FishConstructor::UpdateParticle(particle);
  const float leastVertical = kLeastShare * maxVerticalSpeed;
  // The remap sends (-0.7M, 0.7M) linearly onto (0.4M, 1.0M): with M = 10 and y = -3.5, -3.5 * 0.3
  // / 0.7 = -1.5, so y becomes 7 - 1.5 = 5.5.
  if (std::fabs(particle.velocity.y) < leastVertical)
    particle.velocity.y = leastVertical + particle.velocity.y * (1.0f - kLeastShare) / kLeastShare;
  const float leastHorizontal = kLeastShare * maxHorizontalSpeed;
  if (std::fabs(particle.velocity.x) < leastHorizontal)
    particle.velocity.x = WithSignOf(RandomRange(leastHorizontal, maxHorizontalSpeed), particle.velocity.x);
}

void QN_BirdConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  QN_FishConstructor::Write(stream);
}

void QN_BirdConstructor::ReadFields(QN_IOF_Virtual& stream, QN_BirdConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  QN_FishConstructor::ReadBaseRecord(stream, object);
}

ENGINE_READER_ANCHOR(QN_BirdConstructor)
