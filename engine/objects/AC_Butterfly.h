// The flight of one butterfly: its root node (AC_Butterfly) steers, banks,
// beats the wings and moves about inside the owner's region; the two wing
// nodes (AC_ButterflyWing) take the wing pose that the body computes.
//
// Angles in degrees; positions in picture pixels (y down). The body runs on
// the owner's clock: the frame step and object time of QN_ViewObjCtrl.
#pragma once

#include <d3dx9math.h>

#include "QN_3D_Obj_Ctrl.h"
#include "core/ParamBinders.h"
#include "core/QN_AnimationBase.h"

// A value that moves towards its target at a signed rate (units per second).
struct Ramp {
  float value = 0;
  float target = 0;
  float rate = 0;

  // Nothing once the target is reached; never overshoots it.
  void Step(float dt);
  // A rate of 0 keeps the current rate's size; the sign then points at the
  // target.
  void Retarget(float newTarget, float newRate);
  bool Reached() const { return value == target; }
};

// The pose of one wing: node world = node local x matrix; the flag picks the
// node's face culling.
class AC_ButterflyWing : public QN_AnimationBase {
 public:
  AC_ButterflyWing();
  void Apply(QN_Frame& frame) override;

  D3DXMATRIX matrix;
  bool flag = false;
};

class AC_Butterfly : public QN_AnimationBase {
 public:
  enum Mode { kFlapping = 0, kGliding = 1 };

  // The wings belong to the wing nodes; they must outlive every Apply.
  AC_Butterfly(QN_3D_Obj_Ctrl& owner, AC_ButterflyWing& wing1, AC_ButterflyWing& wing2);
  ~AC_Butterfly() override;
  AC_Butterfly(const AC_Butterfly&) = delete;
  AC_Butterfly& operator=(const AC_Butterfly&) = delete;

  void Apply(QN_Frame& frame) override;

  // Vertical speed (positive is downwards), heading, bank, forward speed.
  Ramp lift{50, 50, 250};
  Ramp heading;
  Ramp bank{0, 0, 50};
  Ramp speed{50, 50, 350};
  float flap = 0;
  float flapRate = 100;
  float flapMax = 55;
  float flapMin = -55;
  D3DXVECTOR3 position;
  int mode = kFlapping;
  int requestedMode = kFlapping;
  double lastDecision = 0;

 private:
  void OnSizeChanged(unsigned int size);
  void SteerBank();
  void BeatWings(float dt);
  void PoseWings();
  void Move(float dt);
  void StepRamps(float dt);
  void KeepInRegion();
  void ChangeMode();
  void Decide(double objectTime);

  QN_3D_Obj_Ctrl& owner_;
  AC_ButterflyWing& wing1_;
  AC_ButterflyWing& wing2_;
  D3DXMATRIX tilt_;
  D3DXMATRIX mirror_;
  D3DXMATRIX scale_;
  // Declared last: the size binder leaves the owner's size first.
  OwnedObjectList<AC_Butterfly> binders_{this};
};
