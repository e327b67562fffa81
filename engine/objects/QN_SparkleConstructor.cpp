/*
 * Sparkles spawn anywhere in the region with a random drift and a random phase. Each frame they
 * move, advance their phase, take their colour and resize from that phase.
 */
#include "QN_SparkleConstructor.h"

#include "EffectFields.h"
#include "ParticleOps.h"
#include "ParticleRules.h"
#include "core/ObjectRecord.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_SparkleConstructor> g_QN_SparkleConstructorReader(L"QN_SparkleConstructor");

QN_SparkleConstructor::QN_SparkleConstructor() { movementBounds = true; }

std::unique_ptr<QN_BaseSpriteProp> QN_SparkleConstructor::Clone() const {
  return std::make_unique<QN_SparkleConstructor>(*this);
}

void QN_SparkleConstructor::SpawnParticle(Particle& particle) {
  // Each axis is drawn on its own, so the drift's speed reaches up to about 35.4 when both axes
  // draw 25.
  const float vx = RandomRange(-kMaxWander, kMaxWander);
  const float vy = RandomRange(-kMaxWander, kMaxWander);
  particle.velocity = {vx, vy, 0.0f};
  particle.position = RandomPointInRegion();
  particle.phase = RandomRange(0.0f, 1.0f);
}

// The glint grows with its phase: at phase 0 it is half its full size each
// way, at phase 1 its full size.
void QN_SparkleConstructor::UpdateParticle(Particle& particle) {
  MoveParticle(particle, frameStep);
  AdvanceParticlePhase(particle, *this, true);
  ComputeParticleColor(*this, particle);
  // b is half the scaled size. With size 40 and sizeFactor 1, b is 20: phase 0 gives 10 by 10,
  // phase 0.5 gives 15 by 13.75, and phase 1 gives 20 by 20. halfHeight uses the halfWidth just
  // set, so these two lines must stay in this order.
  const float b = particle.sizeFactor * static_cast<float>(size.Value()) * 0.5f;
  particle.halfWidth = b * (1.0f + particle.phase) / 2.0f;
  particle.halfHeight = b / 2.0f + particle.phase * particle.halfWidth / 2.0f;
}

void QN_SparkleConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  QN_BaseSpriteProp::Write(stream);
}

void QN_SparkleConstructor::ReadFields(QN_IOF_Virtual& stream, QN_SparkleConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadBaseRecord(stream, object);
}

ENGINE_READER_ANCHOR(QN_SparkleConstructor)
