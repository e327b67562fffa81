/*
 * Runs an explosion on one quad. ExplosionTimeline turns the milliseconds into the cycle into
 * visibility, size, phase, flash and fade. UpdateParticle advances those milliseconds, restarts
 * the cycle once it is over and sets the quad. UpdateEffect moves to a new noise offset at each
 * new whole second of object time and uploads the effect values. In seeded mode, PickNoiseOffset
 * reseeds and replays pickCounter_ draws, so the nth pick after a restart is always the same pair.
 */
#include "QN_ExplosionConstructor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "EffectFields.h"
#include "EffectParams.h"
#include "FirstFrameTexture.h"
#include "ParticleOps.h"
#include "core/ObjectRecord.h"
#include "core/ParamRecord.h"
#include "core/PlayPhase.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_ExplosionConstructor> g_QN_ExplosionConstructorReader(L"QN_ExplosionConstructor");

// --- the cycle ---------------------------------------------------------------------

bool ExplosionTimeline::IsOver(float elapsed) const { return elapsed > grow + hold + fade + delay + pause; }

bool ExplosionTimeline::IsVisible(float elapsed) const {
  // With delay 100, grow 200, hold 300 and fade 400, the quad shows from 100 ms to 1000 ms, both
  // ends included.
  return !(elapsed < delay) && !(elapsed > delay + grow + hold + fade);
}

// An empty stage one has no growth window: full size when the delay ends.
float ExplosionTimeline::GrowScale(float elapsed) const {
  if (!(elapsed < delay + grow) || !(grow > 0)) return 1.0f;
  // In the same example, at 200 ms this is 0.25 + 0.75 x 100 / 200 = 0.625.
  return 0.25f + 0.75f * (elapsed - delay) / grow;
}

float ExplosionTimeline::GrowPhase(float elapsed) const {
  if (!(elapsed < delay + grow) || !(grow > 0)) return 1.0f;
  // At 120 ms the phase is 20 / 200 x 5 = 0.5. It reaches 1 at 140 ms, a fifth of the way through
  // growth.
  return std::min((elapsed - delay) / grow * 5.0f, 1.0f);
}

float ExplosionTimeline::GrowFlash(float elapsed) const {
  if (!(elapsed < grow + delay) || !(grow > 0)) return 0.0f;
  // At 200 ms the flash is (1 - 0.5) x 2 = 1.
  return (1.0f - (elapsed - delay) / grow) * 2.0f;
}

// An empty stage three fades at once.
float ExplosionTimeline::FadeFraction(float elapsed) const {
  if (!(elapsed > grow + hold + delay)) return 0.0f;
  if (!(fade > 0)) return 1.0f;
  // At 800 ms the fade is (800 - 600) / 400 = 0.5.
  return (elapsed - grow - hold - delay) / fade;
}

// --- the object ------------------------------------------------------------------------

QN_ExplosionConstructor::QN_ExplosionConstructor() {
  size.StoreQuietly(250);
  speed.StoreQuietly(100);
}

std::unique_ptr<QN_BaseSpriteProp> QN_ExplosionConstructor::Clone() const {
  return std::make_unique<QN_ExplosionConstructor>(*this);
}

// Taken from the direction each time, so that no copy, undo or typed value
// can leave a drift that the direction no longer says.
D3DXVECTOR2 QN_ExplosionConstructor::DriftAxis() const {
  D3DXMATRIX turn;
  D3DXMatrixRotationZ(&turn, DegreesToRadians(direction.Value()));
  // The first row of a z rotation is (cos a, sin a).
  return D3DXVECTOR2(turn._11, turn._12);
}

ExplosionTimeline QN_ExplosionConstructor::Timeline() const {
  // The braces follow ExplosionTimeline's field order, with delay first, not the order of the
  // stages.
  return {static_cast<float>(delay.Value()), static_cast<float>(stageOne.Value()),
          static_cast<float>(stageTwo.Value()), static_cast<float>(stageThree.Value()),
          static_cast<float>(pause.Value())};
}

void QN_ExplosionConstructor::RestartCycle() {
  // A count of 1 makes the first seeded pick after a restart replay exactly one draw.
  pickCounter_ = 1;
  elapsed_ = 0;
  noiseOffset_ = D3DXVECTOR2(0, 0);
  nextNoiseOffset_ = D3DXVECTOR2(0, 0);
  rotation.ResetClock();
}

void QN_ExplosionConstructor::ResetAnimation() { RestartCycle(); }

void QN_ExplosionConstructor::PickNoiseOffset() {
  if (seedSwitch.Value() != 0) {
    // x is drawn into its own variable so that x always takes the first draw, whatever order the
    // constructor's arguments are evaluated in.
    const float x = RandomRange(0, 1);
    nextNoiseOffset_ = D3DXVECTOR2(x, RandomRange(0, 1));
    return;
  }
  std::srand(seed.Value());
  // Each call replays the whole sequence from the seed and keeps the last pair, so the nth call
  // gives the nth pair.
  for (int pick = 0; pick < pickCounter_; ++pick) {
    const float x = RandomRange(0, 1);
    nextNoiseOffset_ = D3DXVECTOR2(x, RandomRange(0, 1));
  }
  ++pickCounter_;
}

void QN_ExplosionConstructor::AcquireResources() {
  QN_StatBaseFXCtrl::AcquireResources();
  gradientTexture = FirstFrameTexture(image);
  noiseTexture = FirstFrameTexture(glowImage);
  // This fills the next offset, which becomes the current one at the first new whole second.
  PickNoiseOffset();
}

void QN_ExplosionConstructor::UpdateParticle(Particle& particle) {
  // This advances once for each UpdateParticle call, in milliseconds.
  elapsed_ += rawStep * kMillisecondsPerSecond;
  rotation.Tick(objectTime);
  const ExplosionTimeline timeline = Timeline();
  // Restarting first means a frame past the end already shows the start of the new cycle.
  if (timeline.IsOver(elapsed_)) RestartCycle();
  particle.position = position.Value();
  // Colour is only recomputed until stage one ends. After that the particle keeps its last phase
  // and colour.
  if (elapsed_ < timeline.delay + timeline.grow) {
    particle.phase = timeline.GrowPhase(elapsed_);
    ComputeParticleColor(*this, particle);
  }
  // The size is halved in integers before scaling. 250 gives 125, and 62.5 when the delay ends.
  const float half = static_cast<float>(size.Value() / 2) * timeline.GrowScale(elapsed_);
  particle.halfWidth = particle.halfHeight = timeline.IsVisible(elapsed_) ? half : 0.0f;
}

void QN_ExplosionConstructor::UpdateEffect(QN_ABRender* /*renderer*/) {
  // Whole seconds in double, as the object time: no conversion to int that
  // months of play could take out of range.
  const double whole = std::floor(objectTime);
  // lastSecond_ starts at 0, so the first shift comes at 1 s. A jump of several seconds still
  // shifts only once.
  if (whole > lastSecond_) {
    noiseOffset_ = nextNoiseOffset_;
    PickNoiseOffset();
    lastSecond_ = whole;
  }
  if (!effect || !SelectTechnique("Main")) return;
  UploadEffectValues(*effect.Get());
}

void QN_ExplosionConstructor::UploadEffectValues(ID3DXEffect& fx) {
  const D3DXVECTOR3 hot = ColourToFloats(colour.Value());
  const D3DXVECTOR3 cool = ColourToFloats(secondColour.Value());
  // The fraction of the current second. At 3.25 s, "time" becomes (0.25, 0.75).
  const auto r = static_cast<float>(objectTime - std::floor(objectTime));
  // The noise texture wraps: each shift is kept within one texture unit, so
  // no noise time reaches the effect as a float.
  const double noiseTime = rotation.ClockTime();
  const auto shift = [noiseTime](float offset, float axis) { return PhaseInPeriod(offset + axis * noiseTime, 1.0); };
  const D3DXVECTOR2 axis = DriftAxis();
  const ExplosionTimeline timeline = Timeline();
  const float fade = timeline.FadeFraction(elapsed_);
  fx.SetTexture("GradientTex", gradientTexture.Get());
  fx.SetTexture("NoiseTex", noiseTexture.Get());
  UploadFloats(&fx, "color1", {hot.x, hot.y, hot.z});
  UploadFloats(&fx, "color2", {cool.x, cool.y, cool.z});
  // Both offsets scroll along the drift axis with its x sign reversed.
  UploadFloats(&fx, "noise_shift", {shift(noiseOffset_.x, -axis.x), shift(noiseOffset_.y, axis.y),
                                    shift(nextNoiseOffset_.x, -axis.x), shift(nextNoiseOffset_.y, axis.y)});
  UploadFloats(&fx, "noise_params", {haze.Scaled(), temperature.Scaled(), colourBalance.Scaled()});
  UploadFloats(&fx, "time", {r, 1.0f - r});
  UploadFloats(&fx, "phase_3rd", {fade, 1.0f - fade});
  UploadFloats(&fx, "phase_1st", {timeline.GrowFlash(elapsed_)});
}

void QN_ExplosionConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  WriteScaled(stream, haze);
  WriteScaled(stream, temperature);
  WriteScaled(stream, colourBalance);
  WriteParamValue(stream, direction);
  WriteScaled(stream, rotation);
  WriteParamValue(stream, stageOne);
  WriteParamValue(stream, stageTwo);
  WriteParamValue(stream, stageThree);
  WriteParamValue(stream, delay);
  WriteParamValue(stream, pause);
  WriteParamValue(stream, seed);
  WriteFlag(stream, seedSwitch);
  // Written as an int, and read back the same way in ReadFields.
  stream.WriteInt(static_cast<int>(secondColour.Value()));
  QN_StatBaseFXCtrl::Write(stream);
}

void QN_ExplosionConstructor::ReadFields(QN_IOF_Virtual& stream, QN_ExplosionConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadScaled(stream, object.haze, kPercentRange);
  ReadScaled(stream, object.temperature, kPercentRange);
  ReadScaled(stream, object.colourBalance, kPercentRange);
  ReadAngle(stream, object.direction);
  ReadScaled(stream, object.rotation, kPercentRange);
  // The three stages share one range and are read in the order they were written.
  for (MediaParamT<unsigned int>* stage : {&object.stageOne, &object.stageTwo, &object.stageThree})
    ReadParamValue(stream, *stage, kStageRange);
  ReadParamValue(stream, object.delay, kWaitRange);
  ReadParamValue(stream, object.pause, kWaitRange);
  ReadParamValue(stream, object.seed, kSeedRange);
  ReadFlag(stream, object.seedSwitch);
  int colour = 0;
  stream.ReadInt(colour);
  object.secondColour.StoreQuietly(static_cast<unsigned long>(colour));
  QN_StatBaseFXCtrl::ReadBaseRecord(stream, object);
}

ENGINE_READER_ANCHOR(QN_ExplosionConstructor)
