#include "PlacedRectangle.h"

#include <cmath>

// Sets rect to the box around the particle's two axes, scaled by the half sizes. For example, axes
// (1,0,0) and (0,1,0), half sizes 10 and 5, and position (100,50) give left 90, right 110, top 45
// and bottom 55.
void FitRectangleToParticle(MediaRectangle& rect, const Particle& particle, float halfWidth, float halfHeight) {
  const D3DXVECTOR3& a1 = particle.firstAxis;
  const D3DXVECTOR3& a2 = particle.secondAxis;
  const float dx = std::fabs(halfWidth * a1.x) + std::fabs(halfWidth * a2.x);
  const float dy = std::fabs(halfHeight * a2.y) + std::fabs(halfHeight * a1.y);
  const D3DXVECTOR3& p = particle.position;
  rect.left.SetValue(static_cast<int>(p.x - dx), nullptr);
  rect.right.SetValue(static_cast<int>(p.x + dx), nullptr);
  rect.top.SetValue(static_cast<int>(p.y - dy), nullptr);
  rect.bottom.SetValue(static_cast<int>(p.y + dy), nullptr);
}
