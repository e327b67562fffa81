/*
 * Registers a reader for each sprite kind, each under its engine class's tag and tied to its
 * editor wrapper. It also defines the per-kind refresh that every wrapper's UpdateParticle calls
 * right after the engine's own particle step.
 */
#include "SpriteMediaCtrls.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"
#include "objects/ParticleOps.h"

static IOF_OverrideVirtualReader<QN_SparkleMediaCtrl, QN_SparkleConstructor> sparkleReader(L"QN_SparkleConstructor");
static IOF_OverrideVirtualReader<QN_FishMediaCtrl, QN_FishConstructor> fishReader(L"QN_FishConstructor");
static IOF_OverrideVirtualReader<QN_GhostMediaCtrl, QN_GhostConstructor> ghostReader(L"QN_GhostConstructor");
static IOF_OverrideVirtualReader<QN_FogMediaCtrl, QN_FogConstructor> fogReader(L"QN_FogConstructor");
static IOF_OverrideVirtualReader<QN_LightingMediaCtrl, QN_LightingConstructor> lightningReader(
    L"QN_LightingConstructor");
static IOF_OverrideVirtualReader<QN_GrassMediaCtrl, QN_GrassConstructor> grassReader(L"QN_GrassConstructor");
static IOF_OverrideVirtualReader<QN_BirdMediaCtrl, QN_BirdConstructor> birdReader(L"QN_BirdConstructor");

namespace {

// The object's integer size setting, as a float, decides the particle's half-size.
void FitToSize(const QN_BaseSpriteProp& object, Particle& particle) {
  FitParticleHalfSize(static_cast<float>(object.size.Value()), particle);
}

}  // namespace

void RefreshEditedParticle(QN_FishConstructor& object, Particle& particle) {
  FitToSize(object, particle);
  ComputeParticleColor(object, particle);
  // A leftward mover gets its half-width negated after the refit, which mirrors the sprite. For
  // example, velocity.x -2 with a fitted half-width of 30 gives -30.
  if (particle.velocity.x < 0) particle.halfWidth = -particle.halfWidth;
}

void RefreshEditedParticle(QN_FogConstructor& object, Particle& particle) { FitToSize(object, particle); }
void RefreshEditedParticle(QN_LightingConstructor& object, Particle& particle) { FitToSize(object, particle); }
// Grass uses its own refresh method instead of the shared size fit.
void RefreshEditedParticle(QN_GrassConstructor& object, Particle& particle) { object.RefreshParticle(particle); }
// Sparkles stay exactly as the engine step left them.
void RefreshEditedParticle(QN_SparkleConstructor& /*object*/, Particle& /*particle*/) {}

EDITOR_READER_ANCHOR(SpriteMediaCtrls)
