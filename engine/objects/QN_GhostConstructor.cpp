/*
 * Runs fish that fade. Spawning and motion come from the fish base. On top of that, each particle
 * gets a random starting phase, and each update advances the phase and recomputes the colour. The
 * record adds no fields before the fish record.
 */
#include "QN_GhostConstructor.h"

#include "EffectFields.h"
#include "ParticleOps.h"
#include "core/ObjectRecord.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_GhostConstructor> g_QN_GhostConstructorReader(L"QN_GhostConstructor");

// Overrides the fish defaults with slower speeds and a set pulse rate, and makes ghosts half
// transparent.
QN_GhostConstructor::QN_GhostConstructor() {
  maxHorizontalSpeed = 50;
  maxVerticalSpeed = 50;
  pulseRate = 0.66f;
  transparency.SetValue(50, nullptr);
}

std::unique_ptr<QN_BaseSpriteProp> QN_GhostConstructor::Clone() const {
  return std::make_unique<QN_GhostConstructor>(*this);
}

void QN_GhostConstructor::SpawnParticle(Particle& particle) {
  QN_FishConstructor::SpawnParticle(particle);
  // The random phase keeps ghosts from fading in unison.
  particle.phase = RandomRange(0.0f, 1.0f);
}

void QN_GhostConstructor::UpdateParticle(Particle& particle) {
  QN_FishConstructor::UpdateParticle(particle);
  // The phase advances after the fish motion, and the colour is computed from the phase just
  // reached.
  AdvanceParticlePhase(particle, *this, true);
  ComputeParticleColor(*this, particle);
}

void QN_GhostConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  QN_FishConstructor::Write(stream);
}

void QN_GhostConstructor::ReadFields(QN_IOF_Virtual& stream, QN_GhostConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  QN_FishConstructor::ReadBaseRecord(stream, object);
}

ENGINE_READER_ANCHOR(QN_GhostConstructor)
