/*
 * Rain is a flow that falls straight down. The constructor points the flow down and sets the drop
 * speed and size range. Each spawned drop starts with no edge fade and a random pulse, and it is
 * turned upright when it turns with the flow. Each update moves the drop with its edge fade
 * standing in the phase, then advances the pulse and colours the drop from the pulse times the
 * edge fade. The record is a header followed by the flow's record.
 */
#include "QN_RainConstructor.h"

#include "EffectFields.h"
#include "ParticleOps.h"
#include "core/EngineMath.h"
#include "core/ObjectRecord.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

// Registers the reader for this record's tag.
static IOF_Virtual_ReaderT<QN_RainConstructor> g_QN_RainConstructorReader(L"QN_RainConstructor");

namespace {

constexpr unsigned int kFallingDown = 270;
constexpr float kDropSpeed = 2000.0f;

// The drop's fade at the edges, kept in its second velocity word.
float& EdgeFade(Particle& particle) { return particle.velocity.y; }

void TurnAxes(Particle& particle, const D3DXMATRIX& turn) {
  // Copies are taken so that each axis is turned from its value before this call.
  const D3DXVECTOR3 first = particle.firstAxis;
  const D3DXVECTOR3 second = particle.secondAxis;
  D3DXVec3TransformNormal(&particle.firstAxis, &first, &turn);
  D3DXVec3TransformNormal(&particle.secondAxis, &second, &turn);
}

}  // namespace

QN_RainConstructor::QN_RainConstructor() {
  D3DXMatrixRotationZ(&rainTurn, 3 * kPi / 2);
  flowSpeed = kDropSpeed;
  sizeRange = {0.5f, 1.0f};
  rotationMode.StoreQuietly(kTurnedWithFlow);
  // The direction is stored quietly, so OnDirectionChanged is run by hand with the value just
  // stored, bringing what the flow derives from its direction in line with 270.
  direction.StoreQuietly(kFallingDown);
  OnDirectionChanged(direction.Value());
}

void QN_RainConstructor::SpawnParticle(Particle& particle) {
  QN_FlowConstructor::SpawnParticle(particle);
  EdgeFade(particle) = 1;
  // A random start keeps the drops from pulsing in step.
  particle.phase = RandomRange(0, 1);
  OrientParticle(particle);
  if (rotationMode.Value() == kTurnedWithFlow) TurnAxes(particle, rainTurn);
}

// The edges fade the drop through its edge fade, never through its pulse;
// the drop shows both.
void QN_RainConstructor::UpdateParticle(Particle& particle) {
  // MoveWithFlow works on the phase, so the edge fade is swapped in for it and saved back
  // afterwards, and then the pulse is restored. For colouring, the phase holds pulse times fade: a
  // pulse of 0.8 with a fade of 0.5 colours at 0.4. The phase is then set back to 0.8, so the fade
  // never eats into the next frame's pulse.
  const float pulse = particle.phase;
  particle.phase = EdgeFade(particle);
  MoveWithFlow(particle);
  EdgeFade(particle) = particle.phase;
  particle.phase = pulse;
  AdvanceParticlePhase(particle, *this, true);
  const float shown = particle.phase;
  particle.phase = shown * EdgeFade(particle);
  ComputeParticleColor(*this, particle);
  particle.phase = shown;
}

std::unique_ptr<QN_BaseSpriteProp> QN_RainConstructor::Clone() const {
  return std::make_unique<QN_RainConstructor>(*this);
}

void QN_RainConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  QN_FlowConstructor::Write(stream);
}

void QN_RainConstructor::ReadFields(QN_IOF_Virtual& stream, QN_RainConstructor& rain, int version) {
  CheckRecordVersion(stream, version, kVersion);
  QN_FlowConstructor::ReadBaseRecord(stream, rain);
}

ENGINE_READER_ANCHOR(QN_RainConstructor)
