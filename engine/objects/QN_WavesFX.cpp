/*
 * Builds the waves effect. Both constructors bind the angle and the longitudinal flag to
 * UpdateVectors, which turns the travel and displacement vectors by the angle. Render uploads
 * these vectors with the frequency, amplitude and time before drawing over the whole screen. Write
 * and ReadFields keep the field order given in the header, and reading recomputes the vectors
 * itself.
 */
#include "QN_WavesFX.h"

#include "EffectFields.h"
#include "EffectParams.h"
#include "core/Angles.h"
#include "core/ObjectRecord.h"
#include "core/PlayPhase.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

// Registers the reader for the tag that Write puts in the record header.
static IOF_Virtual_ReaderT<QN_WavesFX> g_QN_WavesFXReader(L"QN_WavesFX");

QN_WavesFX::QN_WavesFX() {
  UseLibraryEffect(kEffectId);
  SetScaledDefault(speed, 25, 1.0f);
  BindVectors();
}

// The copy's binders drive the copy's vectors.
QN_WavesFX::QN_WavesFX(const QN_WavesFX& other)
    : QN_FX_Constructor(other),
      amplitude(other.amplitude),
      wavelength(other.wavelength),
      directionDeg(other.directionDeg),
      longitudinal(other.longitudinal) {
  BindVectors();
}

void QN_WavesFX::BindVectors() {
  // A change of the angle or of the flag recomputes both vectors, and the call below sets them
  // once for the values already present.
  QN_FunLightCtrl2<QN_WavesFX>::Create(binders_, &QN_WavesFX::UpdateVectors, directionDeg);
  QN_FunLightCtrl2<QN_WavesFX>::Create(binders_, &QN_WavesFX::UpdateVectors, longitudinal);
  UpdateVectors();
}

void QN_WavesFX::UpdateVectors() {
  const float angle = ClockwiseRadians(directionDeg.Value());
  direction = RotatedAboutZ({1, 0, 0, 0}, angle);
  // At angle 0, direction is (1, 0). Normal is (0, 1), across the travel, for transverse waves, or
  // (-1, 0), along it, for longitudinal ones.
  normal = RotatedAboutZ(longitudinal.Value() ? D3DXVECTOR4(-1, 0, 0, 0) : D3DXVECTOR4(0, 1, 0, 0), angle);
}

void QN_WavesFX::Render(QN_ABRender* renderer) {
  if (!effect) return;
  ID3DXEffect* fx = effect.Get();
  UploadFloats(fx, "direction", {-direction.x, -direction.y});
  UploadFloats(fx, "direction_n", {normal.x, normal.y});
  // The wavelength's offset keeps it above 0, so this division stays finite.
  UploadFloats(fx, "frequency", {1.0f / wavelength.Scaled()});
  UploadFloats(fx, "amplitude", {amplitude.Scaled()});
  UploadFloats(fx, "time", {PhaseInPeriod(EffectTime() * kWavePhaseRate, kFullTurn)});
  DrawFullScreen(renderer);
}

std::unique_ptr<QN_FX_Constructor> QN_WavesFX::Clone() const { return std::make_unique<QN_WavesFX>(*this); }

void QN_WavesFX::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  WriteScaled(stream, amplitude);
  WriteScaled(stream, wavelength);
  WriteAngle(stream, directionDeg);
  WriteFlag(stream, longitudinal);
  QN_FX_Constructor::Write(stream);
}

// Field order must match Write.
void QN_WavesFX::ReadFields(QN_IOF_Virtual& stream, QN_WavesFX& fx, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadScaled(stream, fx.amplitude, kPercentRange);
  // The wavelength is kept within 1..150, so it is never 0.
  ReadScaled(stream, fx.wavelength, kWavelengthRange);
  ReadAngle(stream, fx.directionDeg);
  ReadFlag(stream, fx.longitudinal);
  // Recomputes the vectors from the values just read, before the base record follows.
  fx.UpdateVectors();
  QN_FX_Constructor::ReadBaseRecord(stream, fx);
}

ENGINE_READER_ANCHOR(QN_WavesFX)
