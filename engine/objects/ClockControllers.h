// The clock's controllers: AC_Static places the clock body (scaled to the
// clock's size, moved to its centre) and keeps the clock's square around the
// centre; AC_ClockArrow turns a hand to the computer's local time.
#pragma once

#include <ctime>
#include <optional>

#include <d3dx9math.h>

#include "core/ParamBinders.h"
#include "core/QN_AnimationBase.h"

class QN_ClockConstructor;

class AC_Static : public QN_AnimationBase {
 public:
  explicit AC_Static(QN_ClockConstructor& owner);
  ~AC_Static() override;
  AC_Static(const AC_Static&) = delete;
  AC_Static& operator=(const AC_Static&) = delete;

  // world = scale x local x place.
  void Apply(QN_Frame& frame) override;

  const D3DXMATRIX& Scale() const { return scale_; }
  const D3DXMATRIX& Place() const { return place_; }

 private:
  void OnSizeChanged(unsigned int size);
  void OnRectChanged();

  QN_ClockConstructor& owner_;
  D3DXMATRIX scale_;
  D3DXMATRIX place_;
  // Declared last: the binders leave the owner's parameters first.
  OwnedObjectList<AC_Static> binders_{this};
};

class AC_ClockArrow : public QN_AnimationBase {
 public:
  // Where the hands read the time: the local time now by default; none when
  // it cannot be had (the hand then stays as it was).
  using TimeSource = std::optional<std::tm> (*)();
  static void SetTimeSource(TimeSource source);
  static std::optional<std::tm> LocalTimeNow();

  explicit AC_ClockArrow(bool hourHand) : hourHand_(hourHand) {}

  // world = local x RotationY(angle).
  void Apply(QN_Frame& frame) override;

  // Degrees clockwise from 12 o'clock.
  static float MinuteAngle(const std::tm& time);
  static float HourAngle(const std::tm& time);

  bool IsHourHand() const { return hourHand_; }

 private:
  bool hourHand_;
};
