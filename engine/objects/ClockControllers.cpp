/*
 * Places and turns the parts of a clock. AC_Static scales a node by the owner's size and moves it
 * to the owner's rect position; both matrices are rebuilt by binders when the size or rect
 * changes. AC_ClockArrow turns a hand about y by the time read from a replaceable time source.
 */
#include "ClockControllers.h"

#include "MeshInstances.h"
#include "QN_ClockConstructor.h"

namespace {

// The default source; SetTimeSource with null restores it.
AC_ClockArrow::TimeSource g_timeSource = &AC_ClockArrow::LocalTimeNow;

}  // namespace

AC_Static::AC_Static(QN_ClockConstructor& owner) : owner_(owner) {
  D3DXMatrixTranslation(&place_, static_cast<float>(owner.rect.x.Value()), static_cast<float>(owner.rect.y.Value()),
                        0);
  QN_FunLightCtrl<unsigned int, AC_Static>::Create(binders_, &AC_Static::OnSizeChanged, owner.size);
  QN_FunLightCtrl2<AC_Static>::Create(binders_, &AC_Static::OnRectChanged, owner.rect);
}

AC_Static::~AC_Static() = default;

void AC_Static::OnSizeChanged(unsigned int size) {
  // The rect is squared first, so both matrices use the squared rect.
  owner_.SquareAroundCentre();
  const float s = static_cast<float>(size);
  D3DXMatrixScaling(&scale_, s, s, s);
}

void AC_Static::OnRectChanged() {
  owner_.SquareAroundCentre();
  D3DXMatrixTranslation(&place_, static_cast<float>(owner_.rect.x.Value()),
                        static_cast<float>(owner_.rect.y.Value()), 0);
}

void AC_Static::Apply(QN_Frame& frame) { frame.world = scale_ * frame.local * place_; }

void AC_ClockArrow::SetTimeSource(TimeSource source) { g_timeSource = source ? source : &LocalTimeNow; }

std::optional<std::tm> AC_ClockArrow::LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // A failed clock read yields nullopt, and Apply then leaves frame.world as it was.
  if (now == static_cast<std::time_t>(-1) || localtime_s(&local, &now) != 0) return std::nullopt;
  return local;
}

float AC_ClockArrow::MinuteAngle(const std::tm& time) {
  // Example: 10:15:30 gives (30/60 + 15) x 6 = 93 degrees.
  return (static_cast<float>(time.tm_sec) / 60.0f + static_cast<float>(time.tm_min)) * 6.0f;
}

float AC_ClockArrow::HourAngle(const std::tm& time) {
  // Example: 10:15 gives (10 + 15/60) x 30 = 307.5 degrees, and 22:15 gives the same.
  return (static_cast<float>(time.tm_hour % 12) + static_cast<float>(time.tm_min) / 60.0f) * 30.0f;
}

void AC_ClockArrow::Apply(QN_Frame& frame) {
  const std::optional<std::tm> now = g_timeSource();
  if (!now) return;
  D3DXMATRIX turn;
  D3DXMatrixRotationY(&turn, DegreesToRadians(hourHand_ ? HourAngle(*now) : MinuteAngle(*now)));
  frame.world = frame.local * turn;
}
