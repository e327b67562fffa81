#include "ParticleRules.h"

#include <cmath>
#include <cstdlib>

bool OddCoin() { return (std::rand() & 1) != 0; }

void MoveParticle(Particle& particle, float dt) {
  particle.position.x += dt * particle.velocity.x;
  particle.position.y += dt * particle.velocity.y;
}

D3DXVECTOR3 TurnedAboutZ(const D3DXVECTOR3& v, float radians) {
  D3DXMATRIX rotation;
  D3DXMatrixRotationZ(&rotation, radians);
  D3DXVECTOR3 turned;
  D3DXVec3TransformNormal(&turned, &v, &rotation);
  return turned;
}

float WithSignOf(float magnitude, float sign) { return std::copysign(std::fabs(magnitude), sign); }
