/*
 * Drives one butterfly frame by frame: each Apply builds the body's world matrix and, in the same
 * call, advances the wing beat, moves the body, steps every Ramp, keeps the body in the owner's
 * region and makes a random decision every quarter second of object time. Steering and decisions
 * only retarget Ramps; StepRamps is what moves them. The wing pose is written into the two wing
 * nodes here, and the wing nodes only read it.
 */
#include "AC_Butterfly.h"

#include <cmath>
#include <cstdlib>

#include "MeshInstances.h"
#include "core/EngineMath.h"
#include "core/RandomRange.h"

namespace {

// Steering: a heading this far off its target banks the body into the turn.
constexpr float kBankThreshold = 5;
constexpr float kBankAngle = 25;
constexpr float kDecisionInterval = 0.25f;

}  // namespace

// Example: value 0, target 10, rate 50, dt 0.25 gives 12.5, which is past the target and is
// clamped to 10.
void Ramp::Step(float dt) {
  if (value == target) return;
  value += rate * dt;
  if ((rate > 0 && value > target) || (rate < 0 && value < target)) value = target;
}

void Ramp::Retarget(float newTarget, float newRate) {
  if (newRate != 0) rate = newRate;
  target = newTarget;
  // Example: value 50, rate 350, Retarget(0, 0) keeps the size 350 and turns the rate to -350
  // because the target lies below.
  rate = target > value ? std::fabs(rate) : -std::fabs(rate);
}

AC_ButterflyWing::AC_ButterflyWing() { D3DXMatrixIdentity(&matrix); }

void AC_ButterflyWing::Apply(QN_Frame& frame) {
  frame.world = frame.local * matrix;
  frame.winding = flag ? 1 : 0;
}

AC_Butterfly::AC_Butterfly(QN_3D_Obj_Ctrl& owner, AC_ButterflyWing& wing1, AC_ButterflyWing& wing2)
    : owner_(owner), wing1_(wing1), wing2_(wing2) {
  // The start heading is already reached, so the first frames neither bank nor turn; 350 is the
  // rate size kept by later retargets that pass 0.
  const float start = static_cast<float>(std::rand()) / kRandomDrawMax * 360.0f;
  heading = {start, start, 350};
  position = owner.RandomPointInRegion();
  position.z = 0;
  tilt_ = RotationX(10);
  mirror_ = Scaling(-1, 1, 1);
  QN_FunLightCtrl<unsigned int, AC_Butterfly>::Create(binders_, &AC_Butterfly::OnSizeChanged, owner.size);
}

AC_Butterfly::~AC_Butterfly() = default;

void AC_Butterfly::OnSizeChanged(unsigned int size) {
  // Example: a size of 100 gives scale 1, and 50 gives 0.5.
  const float s = static_cast<float>(size) / 100.0f;
  scale_ = Scaling(s, s, s);
}

void AC_Butterfly::Apply(QN_Frame& frame) {
  const float dt = owner_.frameStep;
  // With D3DX row vectors, each factor multiplied on the left acts on the model before those
  // already in m; only the position is multiplied on the right, after the local matrix.
  D3DXMATRIX m = RotationY(heading.value) * frame.local;
  SteerBank();
  // Slow flight lifts the nose.
  if (speed.value < 100) m = RotationX((1 - speed.value / 100) * 15) * m;
  m = tilt_ * m;
  m = RotationZ(bank.value) * m;
  // Once the bank angle is reached, the body levels out again at the rate it banked with.
  if (bank.Reached()) bank.Retarget(0, 0);
  BeatWings(dt);
  // The body bobs with the beat.
  m = Translation(0, flap * -3 / 45, 0) * m;
  PoseWings();
  Move(dt);
  m = m * Translation(position.x, position.y, position.z);
  StepRamps(dt);
  KeepInRegion();
  // A pending mode change takes precedence over a decision, and it does not move lastDecision.
  if (requestedMode != mode) {
    ChangeMode();
  } else if (owner_.objectTime - lastDecision > kDecisionInterval) {
    Decide(owner_.objectTime);
  }
  frame.world = scale_ * m;
}

void AC_Butterfly::SteerBank() {
  // Example: heading 0 and target 180 give off -180, so the body banks +25; within 5 degrees no
  // new bank is started.
  const float off = heading.value - heading.target;
  if (off < -kBankThreshold) {
    bank.Retarget(kBankAngle, 0);
  } else if (off > kBankThreshold) {
    bank.Retarget(-kBankAngle, 0);
  }
}

void AC_Butterfly::BeatWings(float dt) {
  // Example: flapRate 100 opens the wing 700 degrees per second; past flapMax it closes at 160
  // instead.
  flap += dt * 7 * flapRate;
  if (flapMax < flap) flapRate = -160;
  if (flapMin > flap) flapRate = 100;
}

void AC_Butterfly::PoseWings() {
  const D3DXMATRIX r = RotationZ(flap);
  wing1_.matrix = r;
  // The mirror scaling flips x, and the two flags are true on opposite sides of zero.
  wing2_.matrix = r * mirror_;
  wing1_.flag = flap > 0;
  wing2_.flag = flap < 0;
}

void AC_Butterfly::Move(float dt) {
  // (speed, 0, 0) turned by the heading about y: only its x moves the body.
  position.x += speed.value * std::cos(DegreesToRadians(heading.value)) * dt;
  position.y += lift.value * dt;
  position.z = 0;
}

void AC_Butterfly::StepRamps(float dt) {
  lift.Step(dt);
  bank.Step(dt);
  heading.Step(dt);
  speed.Step(dt);
}

void AC_Butterfly::KeepInRegion() {
  const float w = QN_ViewObjCtrl::PictureWidth();
  const float h = QN_ViewObjCtrl::PictureHeight();
  // With y pointing down, a body above the top glides and sinks, and one below the bottom flaps
  // and climbs.
  if (position.y < owner_.regionTop * h) {
    requestedMode = kGliding;
    lift.Retarget(100, 0);
  } else if (position.y > owner_.regionBottom * h) {
    requestedMode = kFlapping;
    lift.Retarget(-190, 0);
  }
  float target = 0;
  if (position.x < owner_.regionLeft * w) {
    target = 0;
  } else if (position.x > owner_.regionRight * w) {
    target = -180;
  } else {
    return;
  }
  // The turn runs at 350 and the speed goes to 300 at the current rate size.
  heading.Retarget(target, 350);
  speed.Retarget(300, 0);
}

void AC_Butterfly::ChangeMode() {
  if (requestedMode == kGliding) {
    flapMax = 0;
    // flapMax of 0 makes the beat turn down at 0; gliding starts only once flap is below half of
    // flapMin (below -27.5 for -55), and then the wings sink a hundred times slower.
    if (flap < flapMin * 0.5f) {
      mode = kGliding;
      flapRate = -std::fabs(flapRate) / 100;
    }
    return;
  }
  mode = kFlapping;
  flapMax = -flapMin;
  // Example: speed 300 draws a rate between -160 and 50.
  flapRate = speed.value > 20 ? RandomRange(-160, speed.value / 3 - 50) : 160;
}

void AC_Butterfly::Decide(double objectTime) {
  // Cases 3 and 4 turn the body, but only while it is flapping and has finished its last turn; the
  // new heading lies near 0 or near 180.
  switch (std::rand() % 5) {
    case 0:
      requestedMode = kFlapping;
      lift.Retarget(RandomRange(-190, 0), 0);
      break;
    case 1:
      requestedMode = kGliding;
      lift.Retarget(RandomRange(100, 150), 0);
      break;
    case 2:
      requestedMode = kFlapping;
      speed.Retarget(RandomRange(-25, 300), 0);
      break;
    default:
      if (mode == kFlapping && heading.Reached()) {
        const float target = (std::rand() % 2 != 0) ? RandomRange(-25, 25) : RandomRange(155, 205);
        heading.Retarget(target, RandomRange(50, 350));
      }
      break;
  }
  lastDecision = objectTime;
}
