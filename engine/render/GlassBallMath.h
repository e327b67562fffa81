// The numbers behind the glass ball, kept apart from the device so that they
// can be checked on their own: how far the eye stands from the ball, how much
// the scene inside it is magnified, how the scene swings or scrolls with the
// turning phase, and the texture matrix that maps the ball's camera-space
// positions onto the scene texture.
#pragma once

#include <d3dx9math.h>

#include "core/EngineMath.h"

namespace glass_ball {

// The ball quad is 512 units wide, so an eye at 600 units (size 100) sees it
// at about the full output height through the 45-degree field of view.
inline constexpr float kBaseEyeDistance = 600.0f;
inline constexpr float kFieldOfView = kPi / 4;
inline constexpr float kNearPlane = 1.0f;
inline constexpr float kFarPlane = 3000.0f;

struct BallScale {
  // Negative: the eye looks from -z towards the ball at the origin.
  float eyeDistance = -kBaseEyeDistance;
  // How much larger than the scene behind it the scene inside looks.
  float magnificationFactor = 1.0f;
  // Texture-coordinate range of the swing (motion 3).
  float swingAmplitude = 0.125f;
};

// size and magnification in percent; sx the horizontal zoom and fy the covered
// vertical fraction of the last resize.
BallScale ComputeBallScale(unsigned size, unsigned magnification, float sx, float fy);

// The turning phase advances by this fraction of the scaled turn speed per
// second.
inline constexpr float kPhasePerSecond = 0.0625f;
// Scrolling and swinging both repeat when the phase advances by 2: the phase
// is kept wrapped to that, so a ball that has turned for months still moves
// by the same step each frame.
inline constexpr double kTurningPeriod = 2.0;

// Motion 3: a triangle wave between -1 and 1 over two units of phase.
float SwingValue(float phase);
// Motion 1 or 2: the fraction of the width by which the scene is moved right,
// in [0, 1); motion 1 and 2 run in opposite directions.
float ScrollFraction(float phase, int motion);

// The share of the output that a fitted extent zoomed by `zoom` covers, with
// one pixel of margin beyond the truncated offset on each side.
float CoveredFraction(float fittedExtent, float zoom, float offset);

// x - floor(x).
float Fraction(float x);
// Conversion toward zero, kept inside int's range (NaN gives 0).
int TruncToInt(float x);
// num / den, or `otherwise` when den is 0.
float Quotient(float num, float den, float otherwise = 0.0f);

// The stage-1 texture matrix for camera-space positions: a projection with the
// picture's aspect (width / height) looked at from the view's eye distance
// times `scale` maps them to texture coordinates around (frac(u0) + 0.5,
// v0 + 0.5).
D3DXMATRIX BallTextureMatrix(const D3DXMATRIX& view, float pictureAspect, float scale, float u0, float v0);

D3DXMATRIX BallProjection(float aspect);

}  // namespace glass_ball
