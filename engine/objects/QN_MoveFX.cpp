/*
 * Each Update computes an offset along the direction: the sine of effect time in the periodic
 * mode, or octave noise in the chaotic one, times the scaled amplitude. Render uploads that offset
 * as "Direction" and draws the effect over the whole screen, so Update must run first for the
 * offset to be current.
 */
#include "QN_MoveFX.h"

#include <cmath>

#include "EffectFields.h"
#include "EffectParams.h"
#include "ValueNoise.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_MoveFX> g_QN_MoveFXReader(L"QN_MoveFX");

QN_MoveFX::QN_MoveFX() {
  UseLibraryEffect(kEffectId);
  SetScaledDefault(speed, 50, 0.02f);
  SetScaledDefault(amplitude, 50, 0.0002f);
}

void QN_MoveFX::Update(double t) {
  QN_FX_Constructor::Update(t);
  const double c = EffectTime();
  // swing lies in [-1, 1]. With the amplitude at its starting 0.01 and a direction of (1, 0), the
  // picture moves up to 0.01 texture units either way along x.
  const auto swing = static_cast<float>(mode.Value() == kChaotic ? OctaveNoise1D(c * 50.0, 75.0, 0.5, 1) : std::sin(c));
  const float reach = swing * amplitude.Scaled();
  offset = {direction.x * reach, direction.y * reach};
}

void QN_MoveFX::Render(QN_ABRender* renderer) {
  if (!effect) return;
  UploadFloats(effect.Get(), "Direction", {offset.x, offset.y});
  DrawFullScreen(renderer);
}

std::unique_ptr<QN_FX_Constructor> QN_MoveFX::Clone() const { return std::make_unique<QN_MoveFX>(*this); }

void QN_MoveFX::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  WriteFlag(stream, mode);
  // The mode comes before the QN_DirectionBased record, in the same order that ReadFields reads
  // it.
  QN_DirectionBased::Write(stream);
}

void QN_MoveFX::ReadFields(QN_IOF_Virtual& stream, QN_MoveFX& fx, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadChoice(stream, fx.mode, kModes, kPeriodic);
  QN_DirectionBased::ReadBaseRecord(stream, fx);
}

ENGINE_READER_ANCHOR(QN_MoveFX)
