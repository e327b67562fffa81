/*
 * Moves each copy of a 3D-in-2D array by the shared animation time. QN_SreamAnim advances a
 * translation along the object's direction plus a side drift, wraps it past the picture's edges
 * and now and then redraws the drift. QN_LeafFallAnim adds five turning angles and composes scale,
 * tumble, swing arm and swing before that translation. Every copy holds a reference to its
 * object's ArrayAnimParams, so those settings must outlive the copies. Both Apply methods call
 * StepPosition first, and TurnBy then uses the step it recorded.
 */
#include "QN_LeafFallAnim.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "MeshInstances.h"
#include "QN_ViewObjCtrl.h"
#include "core/PlayPhase.h"
#include "core/RandomRange.h"
#include "render/QN_Frame.h"

namespace {

// One value for all copies of all arrays; each copy turns it into a step by keeping its own
// lastTime.
double g_sharedTime = 0;

// A time jump forward or back moves a copy by at most this many seconds' worth: a jump from 1 s to
// 5 s steps 0.2 s, not 4.
constexpr float kMaxStep = 0.2f;
// The swing's arm: the copy hangs this far from the point it swings about.
constexpr float kSwingArm = 50;

float Draw() { return static_cast<float>(std::rand()) / kRandomDrawMax; }
// -1 or 1, by the parity of rand.
float Sign() { return std::rand() % 2 != 0 ? -1.0f : 1.0f; }

// The unit x vector turned by degrees, with y negated for the picture's downward y: 90 degrees
// gives (0, -1), pointing up the picture.
D3DXVECTOR4 TurnedAboutZ(float degrees) {
  D3DXVECTOR4 out = RotatedAboutZ(D3DXVECTOR4(1, 0, 0, 0), DegreesToRadians(degrees));
  out.y = -out.y;
  return out;
}

}  // namespace

ArrayAnimParams::ArrayAnimParams(const ArrayAnimParams& other)
    : size(other.size.Value()),
      directionDeg(other.directionDeg),
      along(other.along),
      across(other.across),
      speed(other.speed.Value()),
      sway(other.sway.Value()),
      changeRate(other.changeRate.Value()),
      spin(other.spin.Value()) {}

void ArrayAnimParams::InitAnimParams(float degrees) {
  along = TurnedAboutZ(degrees);
  // across is along turned a further 90 degrees: for 0 degrees, along is (1, 0) and across is (0,
  // -1).
  across = TurnedAboutZ(degrees + 90);
}

void QN_SreamAnim::SetSharedTime(double t) { g_sharedTime = t; }
double QN_SreamAnim::SharedTime() { return g_sharedTime; }

QN_SreamAnim::QN_SreamAnim(const ArrayAnimParams& params) : params_(params) {
  const float x = Draw() * QN_ViewObjCtrl::PictureWidth();
  const float y = Draw() * QN_ViewObjCtrl::PictureHeight();
  drift = Draw() * 2 - 1;
  D3DXMatrixTranslation(&translation, x, y, 0);
  // pace lies in [0.07, 0.13], so copies of one object stream at slightly different speeds.
  pace = Draw() * 0.06f + 0.07f;
}

void QN_SreamAnim::SetPosition(float x, float y) {
  translation._41 = x;
  translation._42 = y;
}

void QN_SreamAnim::Apply(QN_Frame& frame) {
  StepPosition();
  frame.world = frame.local * translation;
}

void QN_SreamAnim::StepPosition() {
  const double t = g_sharedTime;
  step = std::min(static_cast<float>(std::fabs(t - lastTime)), kMaxStep);
  lastTime = t;
  // The side term is sway x 0.02 x drift, so a sway of 50 with drift 1 adds one whole across
  // vector to along; the direction is not normalised.
  const float side = static_cast<float>(params_.sway.Value()) * 0.02f * drift;
  const float dirX = params_.along.x + params_.across.x * side;
  const float dirY = params_.along.y + params_.across.y * side;
  // Distance in pixels is speed x pace x step x 50: speed 50, pace 0.1 and a 0.02 s step give 5
  // px.
  const float s = static_cast<float>(params_.speed.Value()) * pace * step * 50;
  Wrap(dirX * s, dirY * s);
  MaybeChangeDrift(t);
}

void QN_SreamAnim::Wrap(float dx, float dy) {
  const float w = QN_ViewObjCtrl::PictureWidth();
  const float h = QN_ViewObjCtrl::PictureHeight();
  const float margin = static_cast<float>(params_.size.Value()) * 0.5f;
  const float x = X();
  const float y = Y();
  // Only one edge is tested, chosen by the sign of the movement. A copy more than margin past it
  // reappears just outside the opposite edge at a random place along it, and does not also move
  // this step.
  if (dy > 0 && y > h + margin) {
    SetPosition(RandomRange(0, w), -margin);
  } else if (dy < 0 && y < -margin) {
    SetPosition(RandomRange(0, w), h + margin);
  } else if (dx > 0 && x > w + margin) {
    SetPosition(-margin, RandomRange(0, h));
  } else if (dx < 0 && x < -margin) {
    SetPosition(w + margin, RandomRange(0, h));
  } else {
    SetPosition(x + dx, y + dy);
  }
}

// A change rate of 0 means no change at all (and no division by it).
void QN_SreamAnim::MaybeChangeDrift(double t) {
  const unsigned int rate = params_.changeRate.Value();
  // A rate of 0 returns here before 100 / rate is ever computed.
  if (rate == 0) return;
  // The chance comes once elapsed x speed x 0.1 exceeds 100 / rate: speed 50 and rate 10 need more
  // than 2 s since the last change.
  if (static_cast<float>(t - lastChange) * static_cast<float>(params_.speed.Value()) * 0.1f <=
      100.0f / static_cast<float>(rate))
    return;
  lastChange = t;
  // Each chance redraws the drift on an even coin toss only, though the timer restarts either way.
  if (std::rand() % 2 != 0) drift = RandomRange(-1, 1);
}

void QN_LeafFallAnim::TurnBy(int i, double seconds) {
  // Turns 0 to 2 scale by spin, 3 and 4 by sway, each x 0.4: spin 100 turns a rate of 8 by 8 x 40
  // = 320 degrees per second.
  const float factor = static_cast<float>(i < 3 ? params_.spin.Value() : params_.sway.Value()) * 0.4f;
  turns[i].angle = PhaseInPeriod(turns[i].angle + turns[i].rate * factor * seconds, kTurnPeriod);
}

void QN_LeafFallAnim::SetPlayedTime(double seconds) {
  // All five angles move by the same seconds, as one Apply step of that length would move them.
  for (int i = 0; i < 5; ++i) TurnBy(i, seconds);
}

QN_LeafFallAnim::QN_LeafFallAnim(const ArrayAnimParams& params) : QN_SreamAnim(params) {
  for (int i = 0; i < 3; ++i) {
    const float sign = Sign();
    // Tumble rates are 7 to 10 with a random sign.
    turns[i].rate = sign * (Draw() * 3 + 7);
  }
  for (int i = 3; i < 5; ++i) {
    const float swings = std::rand() % 2 != 0 ? 1.0f : 0.0f;
    const float sign = Sign();
    // Each swing rate is 3 to 7 with a random sign, or 0 on a coin toss, so some copies do not
    // swing about that axis.
    turns[i].rate = swings * sign * (Draw() * 4 + 3);
  }
  // Each angle starts at its own rate in degrees, so the copies start at different attitudes.
  for (Turn& turn : turns) turn.angle = turn.rate;
}

void QN_LeafFallAnim::Apply(QN_Frame& frame) {
  StepPosition();
  const float radius = MeshRadius(frame);
  // A copy without a loaded mesh has no radius: it shrinks to nothing.
  const float s = radius > 0 ? static_cast<float>(params_.size.Value()) * 0.5f / radius : 0.0f;
  // Uses the capped step that StepPosition has just set.
  for (int i = 0; i < 5; ++i) TurnBy(i, step);
  D3DXMATRIX scale, a1, a2, a3, arm, a4, a5;
  D3DXMatrixScaling(&scale, s, s, s);
  D3DXMatrixRotationX(&a1, DegreesToRadians(turns[0].angle));
  D3DXMatrixRotationY(&a2, DegreesToRadians(turns[1].angle));
  D3DXMatrixRotationZ(&a3, DegreesToRadians(turns[2].angle));
  D3DXMatrixTranslation(&arm, 0, 0, kSwingArm);
  D3DXMatrixRotationY(&a4, DegreesToRadians(turns[3].angle));
  D3DXMatrixRotationX(&a5, DegreesToRadians(turns[4].angle));
  // Row-vector order: scaled, tumbled about x, z then y, hung kSwingArm out along z, swung about y
  // and x around the point it hangs from, then placed at the translation.
  const D3DXMATRIX m = scale * a1 * a3 * a2 * arm * a4 * a5 * translation;
  frame.world = frame.local * m;
}
