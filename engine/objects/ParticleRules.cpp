/*
 * Plain particle steps: a rand() coin, straight 2D motion by a time step, and moving a sign from
 * one number to another.
 */
#include "ParticleRules.h"

#include <cmath>
#include <cstdlib>

bool OddCoin() { return (std::rand() & 1) != 0; }

void MoveParticle(Particle& particle, float dt) {
  particle.position.x += dt * particle.velocity.x;
  particle.position.y += dt * particle.velocity.y;
}

// A sign of -0.0 still counts as negative: (3, -0.0) gives -3.
float WithSignOf(float magnitude, float sign) { return std::copysign(std::fabs(magnitude), sign); }
