/*
 * Sways a placed picture about the foot of its stem. Each update takes a sine of object time plus
 * the particle's offset and turns it into a lean. That lean slants the second axis through the
 * rotation matrix and shifts the centre back from the placement. The sway value is written before
 * the static object record and read back in the same order.
 */
#include "QN_FlowerConstructor.h"

#include <cmath>

#include "EffectFields.h"
#include "Particle.h"
#include "SwayAngle.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_FlowerConstructor> g_QN_FlowerConstructorReader(L"QN_FlowerConstructor");

// The stem leans; its centre moves so that the foot stays where it was.
void QN_FlowerConstructor::UpdateParticle(Particle& particle) {
  // Swing lies in [-1, 1]; the particle's velocity y shifts it in time.
  const float swing = std::sin(objectTime + particle.velocity.y);
  const float slant = SwaySlant(SwayLean(swing, sway));
  const D3DXVECTOR3 leaning(slant, 1, 0);
  D3DXVec3TransformNormal(&particle.secondAxis, &leaning, &rotationMatrix);
  // Moving the centre against the first axis by halfHeight × slant keeps the stem's foot at the
  // placement while the top leans.
  const float shift = particle.halfHeight * slant;
  particle.position.x = static_cast<float>(placement.x.Value()) - particle.firstAxis.x * shift;
  particle.position.y = static_cast<float>(placement.y.Value()) - particle.firstAxis.y * shift;
}

std::unique_ptr<QN_BaseSpriteProp> QN_FlowerConstructor::Clone() const {
  return std::make_unique<QN_FlowerConstructor>(*this);
}

void QN_FlowerConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  stream.WriteFloat(sway);
  QN_StatObjConstructor::Write(stream);
}

void QN_FlowerConstructor::ReadFields(QN_IOF_Virtual& stream, QN_FlowerConstructor& flower, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadHeldFloat(stream, flower.sway, kSwayDegreesRange, kDefaultSway);
  QN_StatObjConstructor::ReadBaseRecord(stream, flower);
}

ENGINE_READER_ANCHOR(QN_FlowerConstructor)
