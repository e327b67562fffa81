// The electric discharge: a bolt of count segments from a start point to an
// end point, each segment one particle drawn with the bolt picture and
// bloomed through the glow effect. Every 0.1 s of object time a new random
// bolt is made, and in between every segment moves from the old bolt toward
// the new one at the stability's rate. The picture holds two bolt pictures one
// above the other; the segments flicker between them at the fizz speed.
//
// Record "QN_DischargeFXConstructor", version 1: start x, y, z, end x, y, z
// (floats), deviation UI value (uint), fizz switch (ulong), fizz speed UI
// value (uint), stability UI value (uint), then the "QN_GlowEffectCtrl"
// record.
#pragma once

#include <d3dx9math.h>

#include <memory>
#include <vector>

#include "QN_GlowEffectCtrl.h"
#include "core/MediaParamT.h"

// One segment of a bolt: its centre, unit direction and side, and length.
struct BoltSegment {
  D3DXVECTOR3 centre{0, 0, 0};
  D3DXVECTOR3 direction{1, 0, 0};
  D3DXVECTOR3 side{0, 1, 0};
  float length = 0;
};

using Bolt = std::vector<BoltSegment>;

// Lays out bolt.size() segments from start to end: each segment takes an equal
// share of the way that is left, turned sideways by up to deviation (uniform
// draws of the runtime library's generator); the last one is not turned and
// ends exactly at the end point.
void BuildBolt(Bolt& bolt, const D3DXVECTOR3& start, const D3DXVECTOR3& end, float deviation);
// a + (b - a) x m, field by field.
BoltSegment InterpolateSegment(const BoltSegment& a, const BoltSegment& b, float m);

class QN_DischargeFXConstructor : public QN_GlowEffectCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_DischargeFXConstructor";
  static constexpr int kEffectId = 97;
  static constexpr int kFizzEffectId = 95;
  static constexpr int kPlainEffectId = 98;
  // Object time between two bolts, seconds.
  static constexpr float kRebuildPeriod = 0.1f;
  // Texture u of the inner segments: the middle of the picture; the two ends
  // use its caps.
  static constexpr float kInnerU0 = 0.195f;
  static constexpr float kInnerU1 = 0.805f;

  MediaParamT<D3DXVECTOR3> startPoint{D3DXVECTOR3(0, 0, 0)};
  MediaParamT<D3DXVECTOR3> endPoint{D3DXVECTOR3(0, 0, 0)};
  // Sideways randomness of each segment.
  UINTSclaleTo<float> deviation{50, 0.01f, 0.0f};
  // Nonzero: the glow crackles (library effect 95); zero: plain glow (98).
  MediaParamT<int> fizz{1};
  // Seconds between two texture flickers: 0.1 - 0.001 x value.
  UINTSclaleTo<float> fizzSpeed{100, -0.001f, 0.1f};
  // How far a segment moves toward the new bolt per second, value x 0.1.
  UINTSclaleTo<float> stability{50, 0.1f, 0.0f};

  QN_DischargeFXConstructor();
  QN_DischargeFXConstructor(const QN_DischargeFXConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  // Both bolts, made anew for count segments.
  void SpawnParticle(Particle& particle) override;
  // Lays out the next segment of this frame.
  void UpdateParticle(Particle& particle) override;
  // The effect, the link of the next load, the pictures and, the first time,
  // the two end points.
  void AcquireResources() override;
  // Once per frame before the particles: a new bolt every 0.1 s.
  void UpdateEffect(QN_ABRender* renderer) override;

  const Bolt& OldBolt() const { return oldBolt_; }
  const Bolt& NewBolt() const { return newBolt_; }
  bool Rebuilt() const { return rebuilt_; }

  static void ReadFields(QN_IOF_Virtual& stream, QN_DischargeFXConstructor& object, int version);

 private:
  void RebuildBolts();
  void Flicker(Particle& particle) const;

  Bolt oldBolt_;
  Bolt newBolt_;
  D3DXVECTOR3 segmentOrigin_{0, 0, 0};
  unsigned int segmentCounter_ = 0;
  // Object time of the last rebuild; a double like the object time, so the
  // bolt keeps its pace after months of play.
  double rebuildTime_ = 0;
  bool rebuilt_ = true;
};
