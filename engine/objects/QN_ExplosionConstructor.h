// The explosion: one quad at the object's position, drawn through the
// library's explosion effect as a ball of fire that waits (delay), grows
// (stage one), holds (stage two), fades (stage three), pauses and starts
// again, all timed in milliseconds of real time. Its look scrolls a noise
// picture over a colour gradient; the noise offset changes once per second of
// object time, either freely at random or, in the seeded mode, along the same
// sequence after every restart.
//
// Contract with the effect source: technique "Main"; textures "GradientTex"
// and "NoiseTex"; "color1", "color2", "noise_params" (float3), "noise_shift"
// (float4), "time", "phase_3rd" (float2), "phase_1st" (float).
//
// Record "QN_ExplosionConstructor", version 1: haze, temperature, colour
// balance, direction, rotation, stage one, stage two, stage three, delay,
// pause, seed (uint each), seed switch (ulong), second colour (int), then the
// "QN_StatBaseFXCtrl" record.
#pragma once

#include <d3d9.h>
#include <d3dx9math.h>

#include <memory>

#include "QN_StatBaseFXCtrl.h"
#include "core/MediaColor.h"
#include "core/MediaDirection.h"
#include "core/MediaSpeedParam.h"
#include "core/UINTSclaleTo.h"

// Where an explosion stands in its cycle, from the milliseconds since the
// cycle started and its five durations.
struct ExplosionTimeline {
  float delay = 0;
  float grow = 0;
  float hold = 0;
  float fade = 0;
  float pause = 0;

  // The cycle has run out and starts again.
  bool IsOver(float elapsed) const;
  // Whether the quad shows at all.
  bool IsVisible(float elapsed) const;
  // Before the end of stage one the values below run on the grown fraction
  // (elapsed - delay) / stage one, which is negative during the delay, when
  // the quad does not show; after it, and when stage one is empty, they hold
  // their end values.
  // Size factor: 0.25 when the delay ends, up to 1 at the end of stage one.
  float GrowScale(float elapsed) const;
  // The particle's phase: five times the grown fraction, at most 1.
  float GrowPhase(float elapsed) const;
  // 2 when the delay ends, falling to 0 at the end of stage one.
  float GrowFlash(float elapsed) const;
  // 0 until stage three starts, rising to 1 at its end (1 after it when
  // stage three is empty).
  float FadeFraction(float elapsed) const;
};

class QN_ExplosionConstructor : public QN_StatBaseFXCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_ExplosionConstructor";
  static constexpr int kEffectId = 96;

  // What the pages offer beside percentages: stage lengths and waits in
  // milliseconds, and the seed. Bounded waits keep the cycle, and with it the
  // replay of the seeded noise, short.
  static constexpr StoredRange<unsigned int> kStageRange{0, 2000};
  static constexpr StoredRange<unsigned int> kWaitRange{0, 10000};
  static constexpr StoredRange<unsigned int> kSeedRange{0, 1000};

  // "noise_params": 1 - 0.01 x haze, 0.01 x temperature, 0.01 x balance.
  UINTSclaleTo<float> haze{21, -0.01f, 1.0f};
  UINTSclaleTo<float> temperature{15, 0.01f, 0.0f};
  UINTSclaleTo<float> colourBalance{42, 0.01f, 0.0f};
  // The way the noise drifts, degrees.
  MediaDirection direction{0};
  // Speed of the noise drift; its clock is the noise time.
  MediaSpeedParam rotation{50, 0.005f, 0.0f};
  // Milliseconds.
  MediaParamT<unsigned int> stageOne{0};
  MediaParamT<unsigned int> stageTwo{0};
  MediaParamT<unsigned int> stageThree{0};
  MediaParamT<unsigned int> delay{0};
  MediaParamT<unsigned int> pause{0};
  // Seed of the replayed noise sequence, used while the seed switch is 0.
  MediaParamT<unsigned int> seed{0};
  MediaParamT<int> seedSwitch{0};
  // "color2"; "color1" is the object's colour.
  MediaColor secondColour{0};
  ComRef<IDirect3DTexture9> gradientTexture;
  ComRef<IDirect3DTexture9> noiseTexture;

  QN_ExplosionConstructor();
  QN_ExplosionConstructor(const QN_ExplosionConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  // The cycle, the noise sequence and the noise time start again.
  void ResetAnimation() override;
  // One frame of the cycle: position, size and colour of the quad.
  void UpdateParticle(Particle& particle) override;
  // The effect, the two pictures and the first noise offset.
  void AcquireResources() override;
  // Uploads the effect's values for this frame.
  void UpdateEffect(QN_ABRender* renderer) override;

  // Draws the next noise offset: freely, or the next pair of the seeded
  // sequence (reseeding the runtime library's generator).
  void PickNoiseOffset();

  ExplosionTimeline Timeline() const;
  float Elapsed() const { return elapsed_; }
  const D3DXVECTOR2& NoiseOffset() const { return noiseOffset_; }
  const D3DXVECTOR2& NextNoiseOffset() const { return nextNoiseOffset_; }
  // The first unit vector of the direction, (cos a, sin a).
  D3DXVECTOR2 DriftAxis() const;

  static void ReadFields(QN_IOF_Virtual& stream, QN_ExplosionConstructor& object, int version);

 private:
  void RestartCycle();
  void UploadEffectValues(ID3DXEffect& effect);

  D3DXVECTOR2 noiseOffset_{0, 0};
  D3DXVECTOR2 nextNoiseOffset_{0, 0};
  double lastSecond_ = 0;
  int pickCounter_ = 1;
  float elapsed_ = 0;
};
