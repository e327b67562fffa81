/*
 * Runs each lightning particle as a small state machine on its phase, where 0 is dark and above 0
 * is lit and fading. UpdateParticle sends a lit bolt through FadeOrFlicker and a dark one through
 * MaybeFlash. Both time their chances from particle.markTime against objectTime. The phase is then
 * clamped and the colour set. MaybeFlash also reuses SpawnParticle to move a bolt to a new place.
 */
#include "QN_LightingConstructor.h"

#include "EffectFields.h"
#include "ParticleOps.h"
#include "ParticleRules.h"
#include "core/EngineMath.h"
#include "core/ObjectRecord.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_LightingConstructor> g_QN_LightingConstructorReader(L"QN_LightingConstructor");

namespace {


}  // namespace

QN_LightingConstructor::QN_LightingConstructor() {
  // A new object defaults to overlay blending and bounded movement.
  blendMode.SetValue(kBlendOverlay, nullptr);
  movementBounds = true;
}

std::unique_ptr<QN_BaseSpriteProp> QN_LightingConstructor::Clone() const {
  return std::make_unique<QN_LightingConstructor>(*this);
}

D3DXVECTOR3 QN_LightingConstructor::RandomPointInsetRegion(const Particle& particle) const {
  const float x = RandomRange(RegionLeftInPixels() + particle.halfWidth, RegionRightInPixels() - particle.halfWidth);
  const float y = RandomRange(RegionTopInPixels() + particle.halfHeight, RegionBottomInPixels() - particle.halfHeight);
  return {x, y, 0.0f};
}

void QN_LightingConstructor::SpawnParticle(Particle& particle) {
  // The half size is set first, because the position range is inset by it.
  FitParticleHalfSize(static_cast<float>(size.Value()), particle);
  particle.position = RandomPointInsetRegion(particle);
  // tilt lies in [-pi/8, pi/8]; mirror flips only the first axis, so the bolt is reflected across
  // its own vertical.
  const float tilt = RandomRange(0.0f, 1.0f) * kPi / 4.0f - kPi / 8.0f;
  const float mirror = OddCoin() ? -1.0f : 1.0f;
  particle.firstAxis = RotatedAboutZ(D3DXVECTOR3(mirror, 0.0f, 0.0f), tilt);
  particle.secondAxis = RotatedAboutZ(D3DXVECTOR3(0.0f, 1.0f, 0.0f), tilt);
  // A spawned bolt is dark; only MaybeFlash lights it.
  particle.phase = 0;
}

void QN_LightingConstructor::FadeOrFlicker(Particle& particle) {
  // From full brightness 1, the phase reaches 0 after 1/6 s of object time unless a flicker sets
  // it back to 1.
  particle.phase -= frameStep * kFadeRate;
  if (objectTime - particle.markTime > kFlickerPeriod) {
    particle.markTime = objectTime;
    if (OddCoin()) particle.phase = 1;
  }
}

void QN_LightingConstructor::MaybeFlash(Particle& particle) {
  if (objectTime - particle.markTime <= kDarkPeriod) return;
  particle.markTime = objectTime;
  // On a lost toss the bolt stays where it is, dark, and waits another kDarkPeriod.
  if (!OddCoin()) return;
  SpawnParticle(particle);
  particle.phase = 1;
}

void QN_LightingConstructor::UpdateParticle(Particle& particle) {
  if (particle.phase != 0)
    FadeOrFlicker(particle);
  else
    MaybeFlash(particle);
  // A negative phase ends the flash. It is held at exactly 0 so the next update takes the dark
  // branch, and markTime restarts the dark wait from now.
  if (particle.phase < 0) {
    particle.phase = 0;
    particle.markTime = objectTime;
  }
  ComputeParticleColor(*this, particle);
}

void QN_LightingConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  QN_BaseSpriteProp::Write(stream);
}

void QN_LightingConstructor::ReadFields(QN_IOF_Virtual& stream, QN_LightingConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadBaseRecord(stream, object);
}

ENGINE_READER_ANCHOR(QN_LightingConstructor)
