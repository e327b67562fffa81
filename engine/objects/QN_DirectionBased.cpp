/*
 * Keeps an effect's direction vector in step with its angle. Both constructors register a binder
 * on the angle that calls UpdateDirection, then compute the vector once. Write stores the
 * amplitude and the angle ahead of the base record. ReadBaseRecord restores them, recomputes the
 * vector itself, and then reads the base record.
 */
#include "QN_DirectionBased.h"

#include <memory>

#include "EffectFields.h"
#include "EffectParams.h"
#include "core/EngineMath.h"
#include "core/NestedRecord.h"

namespace {
}  // namespace

QN_DirectionBased::QN_DirectionBased() { BindDirection(); }

// The copy gets binders of its own, which drive the copy's vector.
QN_DirectionBased::QN_DirectionBased(const QN_DirectionBased& other)
    : QN_FX_Constructor(other), amplitude(other.amplitude), directionDeg(other.directionDeg) {
  BindDirection();
}

void QN_DirectionBased::BindDirection() {
  QN_FunLightCtrl2<QN_DirectionBased>::Create(binders_, &QN_DirectionBased::UpdateDirection, directionDeg);
  // Computes the vector now, so it matches the angle even before the angle ever changes.
  UpdateDirection();
}

void QN_DirectionBased::UpdateDirection() {
  // An angle of 0 makes a full turn, which leaves (1, 0, 0, 0).
  direction = RotatedAboutZ(D3DXVECTOR4(1, 0, 0, 0), ClockwiseRadians(directionDeg.Value()));
}

void QN_DirectionBased::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  stream.WriteUInt(amplitude.Value());
  stream.WriteUInt(directionDeg.Value());
  QN_FX_Constructor::Write(stream);
}

void QN_DirectionBased::ReadBaseRecord(QN_IOF_Virtual& stream, QN_DirectionBased& fx) {
  ReadNestedRecordHeader(stream, kTag, kVersion);
  ReadScaled(stream, fx.amplitude, kPercentRange);
  ReadAngle(stream, fx.directionDeg);
  // The angle was just read into the parameter, so the vector is recomputed here instead of being
  // left to the binder.
  fx.UpdateDirection();
  QN_FX_Constructor::ReadBaseRecord(stream, fx);
}
