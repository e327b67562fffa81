// The geometry of every particle-drawn object: the particle list and one
// textured, coloured quad per particle, rewritten in place once per frame.
//
// The owner (not owned) is the runtime object's clone of its constructor: its
// count, flips and strip settings shape the quads and its operations make and
// move the particles. A runtime object derives from this class (or from
// AnimatedTexture over it) and from QN_ABObj, hands the owner to both, and
// then binds the owner's count with BindParticleGeomArrayParam, which makes the
// first particles.
//
// Buffers (managed pool, so a device reset keeps them; write-only): 4 x count
// DX_V::PCT vertices and 16-bit indices 4q, 4q+1, 4q+2, 4q+2, 4q+1, 4q+3 for
// quad q, drawn as a triangle list of 2 x count triangles. They are made anew
// on every count change but 0; the particle list only grows, and particles
// beyond the count keep moving but are not drawn. Counts beyond what 16-bit
// indices reach are drawn as kMaxQuads.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Particle.h"
#include "core/ParamBinders.h"
#include "render/QN_SimpleMesh.h"
#include "render/VertexFormats.h"

class QN_BaseSpriteProp;

class ParticleGeomArray : public QN_SpriteArrayT<DX_V::PCT> {
 public:
  // The most quads whose vertices 16-bit indices can address.
  static constexpr std::uint32_t kMaxQuads = 0x10000 / 4;
  // The quads that a count asks for.
  static std::uint32_t QuadsFor(unsigned int count);

  using ParticleOperation = void (QN_BaseSpriteProp::*)(Particle&);

  explicit ParticleGeomArray(QN_BaseSpriteProp* owner);
  ParticleGeomArray(const ParticleGeomArray&) = delete;
  ParticleGeomArray& operator=(const ParticleGeomArray&) = delete;
  // Deletes the particles and the binders, then the buffers go with the mesh.
  ~ParticleGeomArray();

  QN_BaseSpriteProp* SpriteOwner() const { return owner_; }
  // Every particle made so far, in creation order (owned here).
  const std::vector<std::unique_ptr<Particle>>& Particles() const { return particles_; }
  Particle& ParticleAt(std::size_t index) { return *particles_.at(index); }
  // How many particles the buffers hold quads for.
  std::uint32_t QuadCount() const { return vertexCount / 4; }
  // True from a buffer rebuild until the next complete rewrite of the quads.
  bool VerticesStale() const { return verticesStale_; }

  // The count binder's target. 0 draws nothing (the list and buffers stay);
  // any other count remakes the buffers and makes the missing particles
  // (InitParticle, ResetParticleAnimation, the owner's SpawnParticle).
  void OnCountChanged(unsigned int count);
  // Calls the owner's operation on every particle, drawn or not, in order.
  void ForEachParticle(ParticleOperation operation);
  // Rewrites the quads of the first count particles; nothing when the buffers
  // are not (yet) sized for the owner's count or the lock fails.
  void UpdateVertices();

  // Strip animation state: the frame shown and the object time it started.
  unsigned int StripFrame() const { return stripFrame_; }
  double StripSwitchTime() const { return stripSwitchTime_; }

  friend void BindParticleGeomArrayParam(MediaParamTB<unsigned int>& count, ParticleGeomArray& array);

 private:
  bool RemakeBuffers(std::uint32_t quads);
  bool FillIndices(std::uint32_t quads);
  void GrowParticles(std::uint32_t quads);
  // Moves the strip on when its frame has been shown long enough.
  void AdvanceStrip();
  void WriteQuad(const Particle& particle, DX_V::PCT* vertices);

  QN_BaseSpriteProp* owner_;
  std::vector<std::unique_ptr<Particle>> particles_;
  double stripSwitchTime_ = 0;
  unsigned int stripFrame_ = 0;
  bool verticesStale_ = false;
  // Declared last: the binders leave the count before the particles go.
  OwnedObjectList<ParticleGeomArray> binders_{this};
};

// Makes a binder that drives the array's OnCountChanged from count, fires it
// once with the current value and keeps it with the array.
void BindParticleGeomArrayParam(MediaParamTB<unsigned int>& count, ParticleGeomArray& array);
