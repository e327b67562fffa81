/*
 * Each Render sends the radial wave effect its aspect correction, centre, frequency, amplitude and
 * a wrapped phase, then draws it over the whole screen. It draws nothing without an effect, a
 * picture size or a published centre. Its record carries its four settings ahead of the
 * QN_CentralBased record.
 */
#include "QN_RadialWaveFX.h"

#include "EffectFields.h"
#include "EffectParams.h"
#include "core/Angles.h"
#include "core/ObjectRecord.h"
#include "core/PlayPhase.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_RadialWaveFX> g_QN_RadialWaveFXReader(L"QN_RadialWaveFX");

QN_RadialWaveFX::QN_RadialWaveFX() {
  UseLibraryEffect(kEffectId);
  SetScaledDefault(speed, 50, 1.0f);
}

void QN_RadialWaveFX::Render(QN_ABRender* renderer) {
  const auto picture = RendererPictureSize(renderer);
  const auto centre = PublishedPictureFraction(center.Value());
  if (!effect || !picture || !centre) return;
  ID3DXEffect* fx = effect.Get();
  // When deformation.Scaled() is 75, the y factor is the plain height over width, for example 1080
  // / 1920 = 0.5625; a larger deformation lowers it.
  UploadFloats(fx, "bg_scale_factor", {1.0f, (75.0f / deformation.Scaled()) * picture->height / picture->width});
  UploadFloats(fx, "center", {centre->x, centre->y});
  // The frequency is the reciprocal of the scaled wavelength.
  UploadFloats(fx, "frequency", {1.0f / wavelength.Scaled()});
  UploadFloats(fx, "amplitude", {amplitude.Scaled()});
  const double rate = reverse.Value() ? kWavePhaseRate : -kWavePhaseRate;
  // The phase runs forward with reverse set and backward otherwise. It is wrapped into one full
  // turn, so long play keeps its precision.
  UploadFloats(fx, "time", {PhaseInPeriod(EffectTime() * rate, kFullTurn)});
  DrawFullScreen(renderer);
}

std::unique_ptr<QN_FX_Constructor> QN_RadialWaveFX::Clone() const {
  return std::make_unique<QN_RadialWaveFX>(*this);
}

void QN_RadialWaveFX::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  WriteScaled(stream, amplitude);
  WriteScaled(stream, wavelength);
  WriteScaled(stream, deformation);
  WriteFlag(stream, reverse);
  QN_CentralBased::Write(stream);
}

void QN_RadialWaveFX::ReadFields(QN_IOF_Virtual& stream, QN_RadialWaveFX& fx, int version) {
  CheckRecordVersion(stream, version, kVersion);
  // Only records of version 2 or later carry the four settings; older ones leave these fields with
  // the values they already hold.
  if (version >= 2) {
    ReadScaled(stream, fx.amplitude, kPercentRange);
    ReadScaled(stream, fx.wavelength, kWavelengthRange);
    ReadScaled(stream, fx.deformation, kPercentRange);
    ReadFlag(stream, fx.reverse);
  }
  QN_CentralBased::ReadBaseRecord(stream, fx);
}

ENGINE_READER_ANCHOR(QN_RadialWaveFX)
