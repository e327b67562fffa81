/*
 * Computes the ball's scale, swing, scroll, coverage and texture matrix as plain functions of
 * their inputs. Each division goes through Quotient, so a zero denominator gives a fixed fallback
 * value.
 */
#include "GlassBallMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace glass_ball {

float Quotient(float num, float den, float otherwise) { return den != 0 ? num / den : otherwise; }

float Fraction(float x) { return x - std::floor(x); }

int TruncToInt(float x) {
  if (std::isnan(x)) return 0;
  // INT_MAX becomes 2^31 as a float, so these two tests catch every float that the cast could not
  // hold.
  if (!(x > static_cast<float>(INT_MIN))) return INT_MIN;
  if (x >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(x);
}

BallScale ComputeBallScale(unsigned size, unsigned magnification, float sx, float fy) {
  const float sizeScale = static_cast<float>(size) / 100.0f;
  const float zoom = static_cast<float>(magnification) / 100.0f;
  BallScale scale;
  // A bigger ball brings the eye closer; a zoomed or partly covered output
  // moves it so that the ball keeps its share of the picture.
  scale.eyeDistance = Quotient(-kBaseEyeDistance / (sizeScale * 0.75f + 0.25f), sx * fy, -kBaseEyeDistance);
  // Example: size 100, magnification 100 and sx = fy = 1 give (1.105 + 0.385) * 1.05 * 1.5 ≈
  // 2.347.
  scale.magnificationFactor = (sizeScale * fy * sx * 1.105f + 0.385f) * 1.05f * (zoom * 0.5f + 1.0f);
  scale.swingAmplitude = zoom * 0.5f * 0.125f + 0.125f;
  return scale;
}

float SwingValue(float phase) {
  const float p = phase * 0.5f;
  // Phase 0 gives 1, phase 1 gives -1 and phase 2 gives 1 again. Negative phases also work,
  // because Fraction uses floor.
  return 2.0f * std::fabs(2.0f * Fraction(p) - 1.0f) - 1.0f;
}

float ScrollFraction(float phase, int motion) {
  const float p = phase * (motion == 1 ? -0.5f : 0.5f);
  return Fraction(p);
}

float CoveredFraction(float fittedExtent, float zoom, float offset) {
  const float covered = fittedExtent * zoom;
  // Example: zoom 2 and offset 3.4 truncate 6.8 to 6, so the margin adds 2 * (6 + 1) = 14 to
  // covered.
  return Quotient(covered, covered + 2.0f * (static_cast<float>(TruncToInt(zoom * offset)) + 1.0f), 1.0f);
}

D3DXMATRIX BallProjection(float aspect) {
  D3DXMATRIX projection;
  D3DXMatrixPerspectiveFovLH(&projection, kFieldOfView, aspect, kNearPlane, kFarPlane);
  return projection;
}

D3DXMATRIX BallTextureMatrix(const D3DXMATRIX& view, float pictureAspect, float scale, float u0, float v0) {
  const D3DXMATRIX p2 = BallProjection(pictureAspect);
  // The eye's distance from the ball: the length of the view's translation.
  const float d = std::sqrt(view._41 * view._41 + view._42 * view._42 + view._43 * view._43);
  // When depth is 0, Quotient makes both texture scales 0 rather than infinite.
  const float depth = p2._33 * d * scale + p2._34;
  D3DXMATRIX m;
  std::fill(&m.m[0][0], &m.m[0][0] + 16, 0.0f);
  m._11 = Quotient(p2._11, depth) * 0.5f;
  m._22 = Quotient(p2._22, depth) * -0.5f;
  m._41 = Fraction(u0) + 0.5f;
  m._42 = v0 + 0.5f;
  return m;
}

}  // namespace glass_ball
