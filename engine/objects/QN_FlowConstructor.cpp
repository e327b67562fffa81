/*
 * Moves a stream of particles across the region along one direction. A new particle starts at a
 * random point with a random sideways factor. Each update moves it along the flow and sideways,
 * then lets the first edge that claims it act on it, mirrors its axes if the rotation mode asks,
 * and now and then redraws its sideways factor. The direction matrix and the two direction vectors
 * are recomputed through a binder whenever the direction changes, and again after reading.
 * ReadFields reads the fields in the order Write writes them.
 */
#include "QN_FlowConstructor.h"

#include <cstdlib>

#include "EffectFields.h"
#include "EffectParams.h"
#include "ParticleOps.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

// Static reader for records that carry the same tag Write puts in the header.
static IOF_Virtual_ReaderT<QN_FlowConstructor> g_QN_FlowConstructorReader(L"QN_FlowConstructor");

namespace {

// Record versions: the rotation mode replaced a flag in 3, the edges came in 4.
constexpr int kFirstWithRotationMode = 3;
// Version 2 holds a flag where later versions hold the rotation mode. Version 1 holds neither, so
// the object keeps its current mode.
constexpr int kFirstWithEdges = 4;

// Transforms as a normal, so any translation in the matrix is ignored and only the turn applies.
D3DXVECTOR3 Turned(const D3DXVECTOR3& axis, const D3DXMATRIX& matrix) {
  D3DXVECTOR3 turned;
  D3DXVec3TransformNormal(&turned, &axis, &matrix);
  return turned;
}

// Zero counts as positive, so a particle at rest keeps its axes unmirrored.
float SignOf(float value) { return value < 0 ? -1.0f : 1.0f; }

// A scaled setting read without telling anyone: only its scaled number follows.
void ReadQuietly(QN_IOF_Virtual& stream, MediaFloat<unsigned int>& param) {
  param.StoreQuietly(ReadHeldUInt(stream, kPercentRange));
  param.SetScale(param.Scale(), param.Offset());
}

}  // namespace

QN_FlowConstructor::QN_FlowConstructor() { BindEdgesAndDirection(); }

// binders_ is not in this list, so the copy starts with an empty binder list owned by itself
// rather than sharing the other's.
QN_FlowConstructor::QN_FlowConstructor(const QN_FlowConstructor& other)
    : QN_ParticleSystemCtrl(other),
      direction(other.direction),
      spread(other.spread),
      changeRate(other.changeRate),
      flowSpeed(other.flowSpeed),
      rotationMode(other.rotationMode),
      edges(other.edges) {
  // Makes the edge tests and the direction binder anew for this object, so none of them still
  // points at other.
  BindEdgesAndDirection();
}

void QN_FlowConstructor::BindEdgesAndDirection() {
  // Counts from kTop to kRight, so edge index e goes to edges[e]. The enum's order must match the
  // array's order: top, bottom, left, right.
  for (int edge = QN_BoundControl::kTop; edge <= QN_BoundControl::kRight; ++edge)
    edges[static_cast<std::size_t>(edge)].BindEdgeTests(edge);
  // The binder calls OnDirectionChanged with the new degrees when direction changes; binders_
  // holds it.
  QN_FunLightCtrl<unsigned int, QN_FlowConstructor>::Create(binders_, &QN_FlowConstructor::OnDirectionChanged,
                                                            direction);
}

void QN_FlowConstructor::OnDirectionChanged(unsigned int degrees) {
  // For direction 90, (flowSpeed, 0) becomes (0, -flowSpeed), which is upward because y grows
  // downward in the region.
  D3DXMatrixRotationZ(&directionMatrix, ClockwiseRadians(degrees));
  // With w = 1 the translation row would apply too, but a pure rotation has none, so only x and y
  // turn.
  const D3DXVECTOR4 along(flowSpeed, 0, 0, 1);
  const D3DXVECTOR4 side(0, 1, 0, 1);
  D3DXVec4Transform(&mainDirection, &along, &directionMatrix);
  D3DXVec4Transform(&sideDirection, &side, &directionMatrix);
}

void QN_FlowConstructor::OrientParticle(Particle& particle) {
  FitParticleHalfSize(static_cast<float>(size.Value()), particle);
  ComputeParticleColor(*this, particle);
  const D3DXVECTOR3 unitX(1, 0, 0);
  const D3DXVECTOR3 unitY(0, 1, 0);
  // Mirrored modes set no axes here; MirrorByMotion sets them on every update.
  if (rotationMode.Value() == kTurnedWithFlow) {
    particle.firstAxis = Turned(unitX, directionMatrix);
    particle.secondAxis = Turned(unitY, directionMatrix);
  } else if (rotationMode.Value() == kUpright) {
    particle.firstAxis = unitX;
    particle.secondAxis = unitY;
  }
}

// A particle started again also leaves whatever edge rule it was in.
void QN_FlowConstructor::SpawnParticle(Particle& particle) {
  // Drive (1, 1) gives the full flow in both components until an edge reverses one of them.
  // Velocity z is the sideways factor.
  particle.drive = {1, 1, 0};
  particle.velocity = {0, 0, RandomRange(-1, 1)};
  particle.position = RandomPointInRegion();
  particle.edgeIndex = QN_BoundControl::kNoEdge;
  particle.edgeFading = 0;
  particle.edgeDelay = 0;
  particle.edgeElapsed = 0;
  particle.held = 0;
  OrientParticle(particle);
}

// The colour follows the phase, through which the edges fade a particle.
void QN_FlowConstructor::UpdateParticle(Particle& particle) {
  MoveWithFlow(particle);
  ComputeParticleColor(*this, particle);
}

void QN_FlowConstructor::MoveWithFlow(Particle& particle) {
  const float s = spread.Scaled();
  const float r = particle.velocity.z;
  const float f = particle.sizeFactor;
  // Drive scales only the flow part; the sideways part, spread × factor, is never reversed.
  // Example: direction 0, spread value 10 (30 px/s), factor 0.5, sizeFactor 1 gives vx = flowSpeed
  // and vy = 15.
  const float vx = (sideDirection.x * r * s + mainDirection.x * particle.drive.x) * f;
  const float vy = (mainDirection.y * particle.drive.y + s * r * sideDirection.y) * f;
  // A held particle stays in place but still goes through the edge rules, the mirroring and the
  // sideways change.
  if (!particle.held) {
    particle.position.x += frameStep * vx;
    particle.position.y += frameStep * vy;
  }
  // Edges run after the move so that they see the new position.
  ApplyEdgeRules(particle);
  MirrorByMotion(particle, vx, vy);
  MaybeChangeSideways(particle);
}

void QN_FlowConstructor::ApplyEdgeRules(Particle& particle) const {
  // Stops at the first edge whose rule returns true, so earlier edges in the order top, bottom,
  // left, right take precedence.
  for (const QN_BoundControl& edge : edges)
    if (edge.ApplyEdgeRule(particle, *this)) return;
}

void QN_FlowConstructor::MirrorByMotion(Particle& particle, float vx, float vy) const {
  // Mirroring follows the computed velocity, even for a held particle that did not move.
  if (rotationMode.Value() == kMirroredLeftRight) {
    particle.firstAxis = {SignOf(vx), 0, 0};
    particle.secondAxis = {0, 1, 0};
  } else if (rotationMode.Value() == kMirroredUpDown) {
    particle.firstAxis = {1, 0, 0};
    particle.secondAxis = {0, SignOf(vy), 0};
  }
}

// A change rate of 0 never changes the factor (its period would be infinite).
void QN_FlowConstructor::MaybeChangeSideways(Particle& particle) const {
  const float rate = changeRate.Scaled();
  // The period is 1 / rate seconds of object time. Example: value 2 scales to 0.5 per second, so
  // after more than 2 s since markTime the clock resets and, half the time, the factor is redrawn.
  // The negated test also rejects a NaN rate.
  if (!(rate > 0) || !(1.0f / rate < objectTime - particle.markTime)) return;
  particle.markTime = objectTime;
  if (std::rand() & 1) particle.velocity.z = RandomRange(-1, 1);
}

std::unique_ptr<QN_BaseSpriteProp> QN_FlowConstructor::Clone() const {
  return std::make_unique<QN_FlowConstructor>(*this);
}

void QN_FlowConstructor::Write(QN_IOF_Virtual& stream) const {
  // The field order here must match ReadFields for version 4.
  WriteRecordHeader(stream, kTag, kVersion);
  WriteAngle(stream, direction);
  stream.WriteUInt(spread.Value());
  stream.WriteUInt(changeRate.Value());
  stream.WriteFloat(flowSpeed);
  WriteFlag(stream, rotationMode);
  for (const QN_BoundControl& edge : edges) edge.Write(stream);
  QN_BaseSpriteProp::Write(stream);
}

void QN_FlowConstructor::ReadFields(QN_IOF_Virtual& stream, QN_FlowConstructor& flow, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadAngle(stream, flow.direction);
  ReadQuietly(stream, flow.spread);
  ReadQuietly(stream, flow.changeRate);
  ReadHeldFloat(stream, flow.flowSpeed, kPictureSpeedRange, 0);
  if (version >= kFirstWithRotationMode) {
    ReadChoice(stream, flow.rotationMode, kRotationModes, kUpright);
  } else if (version == 2) {
    unsigned long turnsWithFlow = 0;
    stream.ReadULong(turnsWithFlow);
    flow.rotationMode.StoreQuietly(turnsWithFlow ? kTurnedWithFlow : kUpright);
  }
  // Records older than version 4 leave the edges as they were constructed.
  if (version >= kFirstWithEdges)
    for (QN_BoundControl& edge : flow.edges) QN_BoundControl::ReadRecord(stream, edge);
  // mainDirection depends on both direction and flowSpeed, so it is recomputed only after both
  // have been read.
  flow.OnDirectionChanged(flow.direction.Value());
  QN_BaseSpriteProp::ReadBaseRecord(stream, flow);
}

void QN_FlowConstructor::ReadBaseRecord(QN_IOF_Virtual& stream, QN_FlowConstructor& flow) {
  // The header's version decides which fields ReadFields expects.
  ReadFields(stream, flow, ReadNestedRecordHeader(stream, kTag, kVersion));
}

ENGINE_READER_ANCHOR(QN_FlowConstructor)
