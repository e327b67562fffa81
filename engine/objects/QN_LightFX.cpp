/*
 * Drives a full-screen library effect with one "multiplier" float per Render: the scaled intensity
 * times Brightness at the current effect time. Its record holds intensity and mode ahead of the
 * QN_FX_Constructor record.
 */
#include "QN_LightFX.h"

#include <cmath>

#include "EffectFields.h"
#include "EffectParams.h"
#include "ValueNoise.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_LightFX> g_QN_LightFXReader(L"QN_LightFX");

QN_LightFX::QN_LightFX() {
  UseLibraryEffect(kEffectId);
  SetScaledDefault(speed, 40, 1.0f);
}

float QN_LightFX::Brightness(double t) const {
  // The chaotic mode maps octave noise from [-1, 1] into [0, 1].
  if (mode.Value() > kSharpPeriodic) return static_cast<float>((OctaveNoise1D(t * 10.0, 75.0, 0.5, 2) + 1.0) * 0.5);
  // sin(0.2 t) mapped to 0..1 repeats every 2 pi / 0.2, about 31.4 s of effect time.
  const auto wave = static_cast<float>((std::sin(t * 0.2) + 1.0) * 0.5);
  // The sharp mode thresholds the same wave at a half, so it is on for half of each period.
  if (mode.Value() == kSharpPeriodic) return wave > 0.5f ? 1.0f : 0.0f;
  return wave;
}

void QN_LightFX::Render(QN_ABRender* renderer) {
  if (!effect) return;
  // Without an effect, Render returns early and nothing is drawn.
  UploadFloats(effect.Get(), "multiplier", {intensity.Scaled() * Brightness(EffectTime())});
  DrawFullScreen(renderer);
}

std::unique_ptr<QN_FX_Constructor> QN_LightFX::Clone() const { return std::make_unique<QN_LightFX>(*this); }

void QN_LightFX::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  WriteScaled(stream, intensity);
  WriteFlag(stream, mode);
  QN_FX_Constructor::Write(stream);
}

void QN_LightFX::ReadFields(QN_IOF_Virtual& stream, QN_LightFX& fx, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadScaled(stream, fx.intensity, kPercentRange);
  // The mode is read as one of kModes choices, with kSoftPeriodic given as the fallback.
  ReadChoice(stream, fx.mode, kModes, kSoftPeriodic);
  QN_FX_Constructor::ReadBaseRecord(stream, fx);
}

ENGINE_READER_ANCHOR(QN_LightFX)
