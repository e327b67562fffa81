/*
 * Draws lightning as a chain of particles, one per bolt segment. SpawnParticle sizes the old and
 * new bolts to the drawn count. UpdateEffect starts each frame's pass and, every kRebuildPeriod,
 * moves the new bolt to old and builds a fresh one. UpdateParticle places each particle on its
 * segment, blended from old toward new, and flickers its texture v. AcquireResources picks the
 * fizz or plain effect and places the two ends on first use.
 */
#include "QN_DischargeFXConstructor.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "EffectFields.h"
#include "ParticleGeomArray.h"
#include "ParticleOps.h"
#include "core/ObjectRecord.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_DischargeFXConstructor> g_QN_DischargeFXConstructorReader(L"QN_DischargeFXConstructor");

namespace {

D3DXVECTOR3 Normalised(const D3DXVECTOR3& v) {
  D3DXVECTOR3 n;
  D3DXVec3Normalize(&n, &v);
  return n;
}

void WriteVector(QN_IOF_Virtual& stream, const D3DXVECTOR3& p) {
  stream.WriteFloat(p.x);
  stream.WriteFloat(p.y);
  stream.WriteFloat(p.z);
}

void ReadVector(QN_IOF_Virtual& stream, MediaParamT<D3DXVECTOR3>& point) {
  point.StoreQuietly(ReadPicturePoint(stream, point.Value()));
}

// Picture margin of a freshly placed bolt's ends, pixels.
constexpr float kFreshMargin = 100.0f;

}  // namespace

void BuildBolt(Bolt& bolt, const D3DXVECTOR3& start, const D3DXVECTOR3& end, float deviation) {
  const D3DXVECTOR3 span = end - start;
  // The span turned a quarter turn in the xy plane. A span of (10, 0, 0) gives the side (0, -1,
  // 0).
  const D3DXVECTOR3 side = Normalised(D3DXVECTOR3(span.y, -span.x, 0));
  const std::size_t n = bolt.size();
  D3DXVECTOR3 cur = start;
  for (std::size_t i = 0; i < n; ++i) {
    D3DXVECTOR3 d = end - cur;
    // This is the remaining distance shared among the segments still to come. With 4 segments and
    // 100 left, the first takes 25. Each later share is measured from where the last deviated
    // segment landed, so the chain still closes on the end.
    const float step = D3DXVec3Length(&d) / static_cast<float>(n - i);
    // The last segment keeps d unchanged, and its step is the full remaining length, so next lands
    // on the end point.
    if (i + 1 < n) {
      const float r1 = RandomRange(-deviation, deviation);
      const float r2 = RandomRange(-deviation, deviation);
      // Each coordinate is sheared by a random share of the other. With deviation 0.5 and d =
      // (100, 0, 0), y gains anywhere from -50 to 50. Only the direction is kept after
      // normalising.
      d = D3DXVECTOR3(d.x + r1 * d.y, d.y + r2 * d.x, 2 * d.z);
    }
    BoltSegment& segment = bolt[i];
    segment.direction = Normalised(d);
    segment.side = side;
    const D3DXVECTOR3 next = cur + segment.direction * step;
    segment.centre = (cur + next) * 0.5f;
    segment.length = step;
    cur = next;
  }
}

BoltSegment InterpolateSegment(const BoltSegment& a, const BoltSegment& b, float m) {
  BoltSegment s;
  s.centre = a.centre + (b.centre - a.centre) * m;
  s.direction = a.direction + (b.direction - a.direction) * m;
  s.side = a.side + (b.side - a.side) * m;
  s.length = a.length + (b.length - a.length) * m;
  return s;
}

QN_DischargeFXConstructor::QN_DischargeFXConstructor() {
  size.StoreQuietly(50);
  blendMode.StoreQuietly(kBlendOverlay);
  colour.StoreQuietly(0xFFFFCCul);
  glowColour.StoreQuietly(0xFF9900ul);
  // Effect 97 holds until AcquireResources swaps in 95 or 98 according to the fizz switch.
  UseLibraryEffect(kEffectId);
}

std::unique_ptr<QN_BaseSpriteProp> QN_DischargeFXConstructor::Clone() const {
  return std::make_unique<QN_DischargeFXConstructor>(*this);
}

void QN_DischargeFXConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  // The field order here must match ReadFields exactly.
  WriteVector(stream, startPoint.Value());
  WriteVector(stream, endPoint.Value());
  WriteScaled(stream, deviation);
  WriteFlag(stream, fizz);
  WriteScaled(stream, fizzSpeed);
  WriteScaled(stream, stability);
  QN_GlowEffectCtrl::Write(stream);
}

void QN_DischargeFXConstructor::ReadFields(QN_IOF_Virtual& stream, QN_DischargeFXConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadVector(stream, object.startPoint);
  ReadVector(stream, object.endPoint);
  ReadScaled(stream, object.deviation, kPercentRange);
  ReadFlag(stream, object.fizz);
  ReadScaled(stream, object.fizzSpeed, kPercentRange);
  ReadScaled(stream, object.stability, kPercentRange);
  QN_GlowEffectCtrl::ReadBaseRecord(stream, object);
}

// Called once for every particle made: the bolts follow the drawn count (a
// stored count is bounded like every particle count) and are laid out again
// only when that count changed.
void QN_DischargeFXConstructor::SpawnParticle(Particle& /*particle*/) {
  const std::size_t n = ParticleGeomArray::QuadsFor(count.Value());
  if (oldBolt_.size() == n && newBolt_.size() == n) return;
  oldBolt_.resize(n);
  newBolt_.resize(n);
  BuildBolt(oldBolt_, startPoint.Value(), endPoint.Value(), deviation.Scaled());
  // Both bolts are drawn separately, so segments move from the first frame on.
  BuildBolt(newBolt_, startPoint.Value(), endPoint.Value(), deviation.Scaled());
}

void QN_DischargeFXConstructor::RebuildBolts() {
  // The previous target becomes the starting layout, and the interpolation starts again from it at
  // m = 0.
  oldBolt_ = newBolt_;
  BuildBolt(newBolt_, startPoint.Value(), endPoint.Value(), deviation.Scaled());
}

void QN_DischargeFXConstructor::UpdateEffect(QN_ABRender* /*renderer*/) {
  segmentOrigin_ = startPoint.Value();
  // UpdateParticle takes its segment index from this counter, so it must be 0 before a frame's
  // particles run.
  segmentCounter_ = 0;
  // With the last rebuild at 2.0 s and an object time of 2.15 s, 0.15 > 0.1 and a new bolt is
  // built.
  rebuilt_ = objectTime - rebuildTime_ > kRebuildPeriod;
  if (!rebuilt_) return;
  rebuildTime_ = objectTime;
  RebuildBolts();
}

// Particles beyond the bolts' segments (the count was lowered) keep their
// last layout.
void QN_DischargeFXConstructor::UpdateParticle(Particle& particle) {
  const std::size_t i = segmentCounter_++;
  // The smaller size keeps both indexes in range.
  const std::size_t n = std::min(oldBolt_.size(), newBolt_.size());
  if (i >= n) return;
  // With stability 50 the rate is 5 per second, so m reaches 0.5 just before the next rebuild 0.1
  // s later. The segment is then halfway to the new bolt.
  const float m = static_cast<float>(objectTime - rebuildTime_) * stability.Scaled();
  const BoltSegment s = InterpolateSegment(oldBolt_[i], newBolt_[i], m);
  particle.firstAxis = s.direction;
  particle.secondAxis = s.side;
  // The quad's width runs along the segment and its height is the size. A size of 50 gives a half
  // height of 25.
  particle.halfWidth = s.length / 2;
  particle.halfHeight = static_cast<float>(size.Value()) / 2;
  particle.drive = D3DXVECTOR3(0, 0, 0);
  // Zero motion keeps the particle exactly where the segment puts it.
  particle.velocity = D3DXVECTOR3(0, 0, 0);
  particle.position = s.centre;
  Flicker(particle);
  // The first and last segments reach the picture's caps. With a single segment, u spans the whole
  // picture, 0 to 1.
  particle.u0 = i == 0 ? 0.0f : kInnerU0;
  particle.u1 = i + 1 == n ? 1.0f : kInnerU1;
  ComputeParticleColor(*this, particle);
}

void QN_DischargeFXConstructor::Flicker(Particle& particle) const {
  // Fizz speed 50 gives 0.05 s between flickers. The default of 100 gives 0 s, so the texture
  // flickers whenever time has advanced.
  if (!(fizzSpeed.Scaled() < lastTime - particle.markTime)) return;
  particle.markTime = lastTime;
  const bool even = (std::rand() & 1) == 0;
  // This picks the upper or lower bolt picture. The optional swap flips it, giving four layouts in
  // all.
  particle.v0 = even ? 0.5f : 0.0f;
  particle.v1 = even ? 1.0f : 0.5f;
  if ((std::rand() & 1) != 0) std::swap(particle.v0, particle.v1);
}

void QN_DischargeFXConstructor::AcquireResources() {
  QN_FXParticleSystemCtrl::AcquireResources();
  UseLibraryEffect(fizz.Value() != 0 ? kFizzEffectId : kPlainEffectId);
  LoadPictures();
  // Only the first acquisition places the ends, so points that were read or moved are kept.
  if (positioned) return;
  startPoint.StoreQuietly(D3DXVECTOR3(kFreshMargin, kFreshMargin, 0));
  // The end sits the margin inside the region's far corner. With regionRight 1, regionBottom 1 and
  // an 800 x 600 picture, it is (700, 500, 0).
  endPoint.StoreQuietly(D3DXVECTOR3(regionRight * PictureWidth() - kFreshMargin,
                                    regionBottom * PictureHeight() - kFreshMargin, 0));
  positioned = true;
}

ENGINE_READER_ANCHOR(QN_DischargeFXConstructor)
