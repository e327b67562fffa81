/*
 * Sets up, resets, pulses and colours single particles from their owner's settings. InitParticle
 * sizes a fresh particle, ResetParticleAnimation restarts its timers and pulse and then computes
 * its colour, AdvanceParticlePhase bounces the phase between the owner's bounds, and
 * ComputeParticleColor folds the phase into the alpha byte.
 */
#include "ParticleOps.h"

#include <cmath>
#include <cstdlib>

#include "QN_BaseSpriteProp.h"
#include "core/RandomRange.h"

namespace {

const D3DXVECTOR3 kFreshPosition{100.0f, 100.0f, 0.0f};

// The alpha byte times the phase, truncated toward zero and kept modulo 256:
// computed in double and wrapped there, so that no phase a kind or a record
// produces reaches an out-of-range float-to-int conversion.
std::uint32_t PhasedAlpha(unsigned char alpha, float phase) {
  // For example, alpha 200 at phase 1.5 gives 300, which is kept as 44; at phase -0.5 it gives
  // -100, which wraps to 156.
  const double scaled = std::trunc(static_cast<double>(alpha) * static_cast<double>(phase));
  // An infinite or NaN product gives alpha 0.
  if (!std::isfinite(scaled)) return 0;
  double wrapped = std::fmod(scaled, 256.0);
  if (wrapped < 0) wrapped += 256.0;
  return static_cast<std::uint32_t>(wrapped);
}

}  // namespace

std::uint32_t ArgbFromWindowsColour(unsigned long colour, std::uint32_t alpha) {
  const std::uint32_t red = colour & 0xFFu;
  const std::uint32_t green = (colour >> 8) & 0xFFu;
  const std::uint32_t blue = (colour >> 16) & 0xFFu;
  // For example, colour 0x00336699 with alpha 0x80 gives 0x80996633: the red and blue bytes trade
  // places.
  return ((alpha & 0xFFu) << 24) | (red << 16) | (green << 8) | blue;
}

void InitParticle(Particle& particle, const QN_BaseSpriteProp& object) {
  particle = Particle{};
  particle.phase = 0;
  particle.edgeIndex = 0;
  particle.position = kFreshPosition;
  particle.imageAspect = object.FrameAspect();
  particle.sizeFactor = RandomInFloatRange(object.sizeRange);
  FitParticleHalfSize(static_cast<float>(object.size.Value()), particle);
}

void FitParticleHalfSize(float size, Particle& particle) {
  const float c = particle.sizeFactor * size * 0.5f;
  const float a = particle.imageAspect;
  // An aspect below 1 (wider than tall) gives the width the full half size: factor 1 and size 64
  // give half extents of 32 by 16 at aspect 0.5, and 16 by 32 at aspect 2.
  if (a < 1) {
    particle.halfWidth = c;
    particle.halfHeight = a * c;
  } else {
    particle.halfHeight = c;
    particle.halfWidth = c / a;
  }
}

void ResetParticleAnimation(Particle& particle, const QN_BaseSpriteProp& object) {
  particle.markTime = 0;
  particle.edgeIndex = -1;
  particle.edgeFading = 0;
  particle.edgeDelay = 0;
  particle.edgeElapsed = 0;
  particle.held = 0;
  particle.phase = 1;
  const bool odd = (std::rand() & 1) != 0;
  particle.pulseDirection = odd ? -object.pulseRate : object.pulseRate;
  ComputeParticleColor(object, particle);
}

void AdvanceParticlePhase(Particle& particle, QN_BaseSpriteProp& object, bool respawn) {
  // For example, with phaseMin 0.2, phase 0.25, step 0.1 and direction -1 the phase reaches 0.15;
  // it is then clamped to 0.2 and the direction turns to +1.
  particle.phase += object.frameStep * particle.pulseDirection;
  if (particle.phase < object.phaseMin) {
    // The spawn runs before the clamp and the turn, so those two apply to the respawned particle's
    // phase and direction.
    if (respawn) object.SpawnParticle(particle);
    particle.phase = object.phaseMin;
    particle.pulseDirection = -particle.pulseDirection;
  } else if (particle.phase > object.phaseMax) {
    particle.phase = object.phaseMax;
    particle.pulseDirection = -particle.pulseDirection;
  }
}

void ComputeParticleColor(const QN_BaseSpriteProp& object, Particle& particle) {
  const std::uint32_t alpha = PhasedAlpha(object.transparency.Scaled(), particle.phase);
  particle.colour = ArgbFromWindowsColour(object.colour.Value(), alpha);
}

D3DXVECTOR3 GetParticleCorner(const Particle& particle) {
  // With the default axes this is the top-left corner in y-down pixels: position (50, 50) with
  // half extents 10 and 5 gives (40, 45).
  return particle.position - particle.halfWidth * particle.firstAxis - particle.halfHeight * particle.secondAxis;
}
