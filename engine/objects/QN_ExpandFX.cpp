/*
 * Swells and shrinks the picture about its centre. Update turns the effect time into a swing value
 * each frame. Render uploads that value as either a stretch or a compression, with the centre, and
 * draws across the full screen. The record holds stretch, compression and the harmonic flag ahead
 * of the QN_CentralBased record.
 */
#include "QN_ExpandFX.h"

#include <cmath>

#include "EffectFields.h"
#include "EffectParams.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_ExpandFX> g_QN_ExpandFXReader(L"QN_ExpandFX");

namespace {

// A triangle wave of period 2 pi in -1..1: -1 at every whole period, +1 half
// way.
float TriangleWave(double c) {
  // The constant is 2 pi, so this counts whole cycles.
  const double cycles = c / 6.2831855;
  auto phase = static_cast<float>(cycles - std::floor(cycles));
  if (phase > 0.5f) phase = 1.0f - phase;
  // At c = pi the phase is 0.5, giving (0.5 - 0.25) x 4 = 1. At c = 0 it gives -1.
  return (phase - 0.25f) * 4.0f;
}

}  // namespace

QN_ExpandFX::QN_ExpandFX() {
  UseLibraryEffect(kEffectId);
  SetScaledDefault(speed, 50, 0.02f);
}

void QN_ExpandFX::Update(double t) {
  QN_FX_Constructor::Update(t);
  const double c = EffectTime();
  const float half = (stretch.Scaled() + compress.Scaled()) * 0.5f;
  const float middle = (stretch.Scaled() - compress.Scaled()) * 0.5f;
  // Stretch 50 and compress 0 scale to 0.25 and 0, so middle and half are both 0.125 and the swing
  // runs from 0 to 0.25.
  current = middle + half * (harmonic.Value() ? static_cast<float>(std::sin(c)) : TriangleWave(c));
}

// The source takes the stretch and the compression as two separate amounts.
void QN_ExpandFX::Render(QN_ABRender* renderer) {
  const auto centre = PublishedPictureFraction(center.Value());
  // Nothing is drawn until there is an effect and a centre.
  if (!effect || !centre) return;
  ID3DXEffect* fx = effect.Get();
  // A positive swing fills the stretch slot. A negative one puts its size in the compression slot.
  if (current > 0)
    UploadFloats(fx, "amplitude", {current, 0.0f});
  else
    UploadFloats(fx, "amplitude", {0.0f, std::fabs(current)});
  UploadFloats(fx, "center", {centre->x, centre->y});
  DrawFullScreen(renderer);
}

std::unique_ptr<QN_FX_Constructor> QN_ExpandFX::Clone() const { return std::make_unique<QN_ExpandFX>(*this); }

void QN_ExpandFX::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  WriteScaled(stream, stretch);
  WriteScaled(stream, compress);
  WriteFlag(stream, harmonic);
  QN_CentralBased::Write(stream);
}

void QN_ExpandFX::ReadFields(QN_IOF_Virtual& stream, QN_ExpandFX& fx, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadScaled(stream, fx.stretch, kPercentRange);
  ReadScaled(stream, fx.compress, kPercentRange);
  ReadFlag(stream, fx.harmonic);
  QN_CentralBased::ReadBaseRecord(stream, fx);
}

ENGINE_READER_ANCHOR(QN_ExpandFX)
