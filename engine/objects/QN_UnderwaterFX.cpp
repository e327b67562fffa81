/*
 * Draws the underwater wobble as one full-screen pass of library effect kEffectId, and writes and
 * reads its amplitude and wavelength ahead of the "QN_FX_Constructor" record. Render needs both an
 * effect and a picture size, then uploads frequency, amplitude and time before drawing. ReadFields
 * checks the version first and reads the fields in the order Write puts them.
 */
#include "QN_UnderwaterFX.h"

#include "EffectFields.h"
#include "EffectParams.h"
#include "core/Angles.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "core/PlayPhase.h"

QN_UnderwaterFX::QN_UnderwaterFX() {
  UseLibraryEffect(kEffectId);
  SetScaledDefault(speed, 25, 1.0f);
}

void QN_UnderwaterFX::Render(QN_ABRender* renderer) {
  const auto picture = RendererPictureSize(renderer);
  // With no effect or no picture size, nothing is drawn this frame.
  if (!effect || !picture) return;
  ID3DXEffect* fx = effect.Get();
  // The x frequency is multiplied by width / height so the swells keep their shape on any aspect
  // ratio: wavelength 0.1 on 1600 x 900 gives 10 per picture height and about 17.8 across.
  const float f = 1.0f / wavelength.Scaled();
  UploadFloats(fx, "frequency", {f * picture->width / picture->height, f});
  UploadFloats(fx, "amplitude", {amplitude.Scaled()});
  UploadFloats(fx, "time", {PhaseInPeriod(EffectTime() * kWavePhaseRate, kSwellPeriod)});
  DrawFullScreen(renderer);
}

std::unique_ptr<QN_FX_Constructor> QN_UnderwaterFX::Clone() const {
  return std::make_unique<QN_UnderwaterFX>(*this);
}

void QN_UnderwaterFX::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  WriteScaled(stream, amplitude);
  WriteScaled(stream, wavelength);
  QN_FX_Constructor::Write(stream);
}

void QN_UnderwaterFX::ReadFields(QN_IOF_Virtual& stream, QN_UnderwaterFX& fx, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadScaled(stream, fx.amplitude, kPercentRange);
  ReadScaled(stream, fx.wavelength, kPercentRange);
  QN_FX_Constructor::ReadBaseRecord(stream, fx);
}

void QN_UnderwaterFX::ReadNestedRecord(QN_IOF_Virtual& stream, QN_UnderwaterFX& fx) {
  ReadFields(stream, fx, ReadNestedRecordHeader(stream, kTag, kVersion));
}
