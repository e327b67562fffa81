/*
 * A single unmoving particle. Spawning places it at the placement's centre, sizes, colours and
 * turns it, and then refits the placement's edges around it, so the edit quad and the hit test
 * follow its turned extents. CreateRuntimeObject centres an unplaced object once and hands a clone
 * to a QN_SpriteArrayObj marked static. The record holds the placement, the rotation, flip flags
 * for versions up to 1, and then the sprite record.
 */
#include "QN_StatObjConstructor.h"

#include <cmath>

#include "EffectFields.h"
#include "ParticleOps.h"
#include "QN_SpriteArrayObj.h"
#include "core/EngineMath.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "core/TruncateInto.h"

static IOF_Virtual_ReaderT<QN_StatObjConstructor> g_QN_StatObjConstructorReader(L"QN_StatObjConstructor");

namespace {

// Versions up to this one carry the two flip flags after the rotation.
constexpr int kLastWithFlips = 1;

}  // namespace

// The matrix stays the identity until PlaceParticle first builds the rotation.
QN_StatObjConstructor::QN_StatObjConstructor() { D3DXMatrixIdentity(&rotationMatrix); }

// Placed once, in the middle of the picture, when the catalogue made it.
QN_ABObj* QN_StatObjConstructor::CreateRuntimeObject() {
  if (!positioned) {
    // The halves are truncated to whole pixels: an 800 by 600 picture gives 400, 300.
    placement.x.StoreQuietly(static_cast<int>(PictureWidth() / 2));
    placement.y.StoreQuietly(static_cast<int>(PictureHeight() / 2));
    positioned = true;
  }
  // This runs before cloning so the runtime object gets the upgraded images.
  UpgradeLegacyImages();
  auto* runtime = new QN_SpriteArrayObj(Clone());
  runtime->SetStaticFlag(1);
  return runtime;
}

void QN_StatObjConstructor::GetScreenQuad(ScreenQuad& quad) const {
  quad.SetRect(static_cast<float>(placement.left.Value()), static_cast<float>(placement.top.Value()),
               static_cast<float>(placement.right.Value()), static_cast<float>(placement.bottom.Value()));
}

bool QN_StatObjConstructor::HitTest(float x, float y) const { return placement.ContainsScreenPoint(x, y); }

// Each spawn re-reads the placement and rotation, so the particle follows their current values.
void QN_StatObjConstructor::SpawnParticle(Particle& particle) { PlaceParticle(particle); }

void QN_StatObjConstructor::PlaceParticle(Particle& particle) {
  particle.position = {static_cast<float>(placement.x.Value()), static_cast<float>(placement.y.Value()), 0};
  FitParticleHalfSize(static_cast<float>(size.Value()), particle);
  ComputeParticleColor(*this, particle);
  // The matrix is rebuilt at every placement from the current rotation.
  D3DXMatrixRotationZ(&rotationMatrix, DegreesToRadians(-static_cast<float>(rotation.Value())));
  const D3DXVECTOR3 unitX(1, 0, 0);
  const D3DXVECTOR3 unitY(0, 1, 0);
  D3DXVec3TransformNormal(&particle.firstAxis, &unitX, &rotationMatrix);
  D3DXVec3TransformNormal(&particle.secondAxis, &unitY, &rotationMatrix);
  FitPlacementToParticle(particle);
}

void QN_StatObjConstructor::FitPlacementToParticle(const Particle& particle) {
  const float x = particle.position.x;
  const float y = particle.position.y;
  const D3DXVECTOR3& a1 = particle.firstAxis;
  const D3DXVECTOR3& a2 = particle.secondAxis;
  // These are the extents of the turned box. With halfWidth 40 and halfHeight 20 at rotation 90,
  // the axes are (0,-1) and (1,0), so across is 20 and down is 40; at (400, 300) the edges become
  // 380, 420, 260 and 340.
  const float across = std::fabs(a1.x * particle.halfWidth) + std::fabs(a2.x * particle.halfHeight);
  const float down = std::fabs(a2.y * particle.halfHeight) + std::fabs(a1.y * particle.halfWidth);
  placement.left.SetValue(TruncateInto<int>(x - across), nullptr);
  placement.right.SetValue(TruncateInto<int>(x + across), nullptr);
  placement.top.SetValue(TruncateInto<int>(y - down), nullptr);
  placement.bottom.SetValue(TruncateInto<int>(y + down), nullptr);
}

std::unique_ptr<QN_BaseSpriteProp> QN_StatObjConstructor::Clone() const {
  return std::make_unique<QN_StatObjConstructor>(*this);
}

void QN_StatObjConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  placement.Write(stream);
  stream.WriteUInt(rotation.Value());
  QN_BaseSpriteProp::Write(stream);
}

void QN_StatObjConstructor::ReadFields(QN_IOF_Virtual& stream, QN_StatObjConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  object.placement.Read(stream);
  ReadAngle(stream, object.rotation);
  if (version <= kLastWithFlips) {
    ReadFlag(stream, object.flipVertical);
    ReadFlag(stream, object.flipHorizontal);
  }
  QN_BaseSpriteProp::ReadBaseRecord(stream, object);
}

void QN_StatObjConstructor::ReadBaseRecord(QN_IOF_Virtual& stream, QN_StatObjConstructor& object) {
  // The nested header's version picks the fields, just as it does for a top-level record.
  ReadFields(stream, object, ReadNestedRecordHeader(stream, kTag, kVersion));
}

ENGINE_READER_ANCHOR(QN_StatObjConstructor)
