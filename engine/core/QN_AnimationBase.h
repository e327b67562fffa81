// Base of the controllers that animate mesh frames: a frame holds one and lets
// it compute its world matrix before the parent's is applied.
#pragma once

class QN_Frame;

class QN_AnimationBase {
 public:
  QN_AnimationBase() = default;
  virtual ~QN_AnimationBase() = default;

  virtual void Apply(QN_Frame& frame) = 0;
  virtual void SetTime(float t) { time = t; }

 protected:
  float time = 0;  // seconds
};
