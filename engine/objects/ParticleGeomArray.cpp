/*
 * Builds and rewrites the particle quads. A count change through the binder remakes the vertex and
 * index buffers for QuadsFor(count) quads and grows the particle list; UpdateVertices then writes
 * one quad per drawn particle from its position, axes, half extents, texture range and colour. The
 * owner's flips swap the texture ranges, and in strip mode the u range is replaced by one frame of
 * a strip laid out along u, which AdvanceStrip steps through by object time. verticesStale_ is set
 * by each rebuild and cleared only by a full rewrite.
 */
#include "ParticleGeomArray.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#include "ParticleOps.h"
#include "QN_BaseSpriteProp.h"
#include "render/MeshBuffers.h"

namespace {

constexpr std::uint32_t kIndicesPerQuad = 6;
constexpr std::uint32_t kVerticesPerQuad = 4;

// The texture range, swapped when flipped.
std::pair<float, float> Range(float first, float second, bool flip) {
  return flip ? std::pair(second, first) : std::pair(first, second);
}

}  // namespace

ParticleGeomArray::ParticleGeomArray(QN_BaseSpriteProp* owner) : owner_(owner) {}

ParticleGeomArray::~ParticleGeomArray() = default;

// For example, a count of 20000 gives 16384 quads, whose last vertex index, 65535, still fits in
// 16 bits.
std::uint32_t ParticleGeomArray::QuadsFor(unsigned int count) { return std::min<std::uint32_t>(count, kMaxQuads); }

void BindParticleGeomArrayParam(MediaParamTB<unsigned int>& count, ParticleGeomArray& array) {
  QN_FunLightCtrl<unsigned int, ParticleGeomArray>::Create(array.binders_, &ParticleGeomArray::OnCountChanged, count);
}

void ParticleGeomArray::OnCountChanged(unsigned int count) {
  if (count == 0) {
    // The particles and buffers stay for a later rise; the stale quads must
    // not go on showing.
    indexPrimitiveCount = 0;
    return;
  }
  const std::uint32_t quads = QuadsFor(count);
  // Buffers are remade before the list grows; GrowParticles only adds, so a drop from 50 to 10
  // keeps 50 particles behind 10 quads.
  RemakeBuffers(quads);
  GrowParticles(quads);
}

bool ParticleGeomArray::RemakeBuffers(std::uint32_t quads) {
  verticesStale_ = true;
  // Four vertices per quad: 100 quads make 400 vertices.
  const bool vertices = CreateVertexBuffer(*this, kVerticesPerQuad * quads, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED);
  const bool indices = FillIndices(quads);
  // After the creations, which clear the counts of the buffers they replace.
  primitiveType = D3DPT_TRIANGLELIST;
  // Two triangles per quad, so 100 quads draw 200.
  primitiveCount = 2 * quads;
  indexPrimitiveCount = 2 * quads;
  return vertices && indices;
}

bool ParticleGeomArray::FillIndices(std::uint32_t quads) {
  // Six 16-bit indices per quad: 100 quads take 1200 bytes.
  const std::uint32_t bytes = quads * kIndicesPerQuad * sizeof(std::uint16_t);
  if (!CreateIndexBuffer(*this, bytes, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED)) return false;
  std::uint16_t* index = LockIndices();
  if (!index) return false;
  for (std::uint32_t q = 0; q < quads; ++q) {
    // The cast is exact, because QuadsFor keeps q below 16384, so 4q is at most 65532.
    const auto first = static_cast<std::uint16_t>(kVerticesPerQuad * q);
    // Triangles (first, +1, +2) and (+2, +1, +3) share the diagonal from vertex 1 to vertex 2,
    // which WriteQuad places at the quad's first corner and the corner opposite it.
    const std::uint16_t quad[kIndicesPerQuad] = {first,
                                                 static_cast<std::uint16_t>(first + 1),
                                                 static_cast<std::uint16_t>(first + 2),
                                                 static_cast<std::uint16_t>(first + 2),
                                                 static_cast<std::uint16_t>(first + 1),
                                                 static_cast<std::uint16_t>(first + 3)};
    index = std::copy(std::begin(quad), std::end(quad), index);
  }
  UnlockIndices();
  return true;
}

void ParticleGeomArray::GrowParticles(std::uint32_t quads) {
  while (particles_.size() < quads) {
    auto particle = std::make_unique<Particle>();
    // Each new particle is set up, reset and put in the list before the owner's SpawnParticle sees
    // it, so the spawn rule gets a particle that already holds its colour and pulse.
    InitParticle(*particle, *owner_);
    ResetParticleAnimation(*particle, *owner_);
    particles_.push_back(std::move(particle));
    owner_->SpawnParticle(*particles_.back());
  }
}

void ParticleGeomArray::ForEachParticle(ParticleOperation operation) {
  for (const auto& particle : particles_) (owner_->*operation)(*particle);
}

void ParticleGeomArray::UpdateVertices() {
  const std::uint32_t quads = QuadsFor(owner_->count.Value());
  // Skips when the owner's count is 0 or when the buffers were sized for another count, leaving
  // verticesStale_ as it was.
  if (quads == 0 || QuadCount() != quads || particles_.size() < quads) return;
  DX_V::PCT* vertices = LockVertices();
  if (!vertices) return;
  // Only the first quads particles are written; any later particles stay in the list, undrawn.
  for (std::uint32_t i = 0; i < quads; ++i) WriteQuad(*particles_[i], vertices + kVerticesPerQuad * i);
  UnlockVertices();
  verticesStale_ = false;
}

void ParticleGeomArray::AdvanceStrip() {
  // In double, as the object time: a float clock would stop the strip after
  // days of play.
  const double now = owner_->objectTime;
  const float rate = owner_->stripRate;
  // A rate of 0 never advances (an endless frame time).
  if (rate != 0 && 1.0f / rate < now - stripSwitchTime_) {
    stripFrame_ = owner_->NextFrame(stripFrame_);
    stripSwitchTime_ = now;
  } else if (stripSwitchTime_ > now) {
    stripSwitchTime_ = 0;
  }
}

void ParticleGeomArray::WriteQuad(const Particle& particle, DX_V::PCT* vertices) {
  const D3DXVECTOR3 c0 = GetParticleCorner(particle);
  const D3DXVECTOR3 a1 = 2.0f * particle.halfWidth * particle.firstAxis;
  const D3DXVECTOR3 a2 = 2.0f * particle.halfHeight * particle.secondAxis;
  const bool flipH = owner_->flipHorizontal.Value() != 0;
  const auto [v0, v1] = Range(particle.v0, particle.v1, owner_->flipVertical.Value() != 0);
  auto [u0, u1] = Range(particle.u0, particle.u1, flipH);
  if (owner_->stripMode) {
    // Called for every quad, but for a positive rate, once one quad has advanced the strip, the
    // switch time equals now, so the rest of the same update shows the same frame.
    AdvanceStrip();
    // A strip without frames shows the whole image.
    const float frames = static_cast<float>(std::max(owner_->stripFrames, 1u));
    const float frame = static_cast<float>(stripFrame_);
    // For example, frame 2 of 4 shows u from 0.5 to 0.75, swapped when the quad is flipped
    // horizontally.
    std::tie(u0, u1) = Range(frame / frames, (frame + 1) / frames, flipH);
  }
  const std::uint32_t colour = particle.colour;
  // With the default axes and y pointing down, the corners are bottom-left, top-left, bottom-right
  // and top-right, matching the index order, and v runs from v1 at the bottom to v0 at the top.
  const D3DXVECTOR3 corners[kVerticesPerQuad] = {c0 + a2, c0, c0 + a1 + a2, c0 + a1};
  const float us[kVerticesPerQuad] = {u0, u0, u1, u1};
  const float vs[kVerticesPerQuad] = {v1, v0, v1, v0};
  for (std::uint32_t k = 0; k < kVerticesPerQuad; ++k)
    vertices[k] = {corners[k].x, corners[k].y, corners[k].z, colour, us[k], vs[k]};
}
