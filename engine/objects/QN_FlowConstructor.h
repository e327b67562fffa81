// A flow of images: particles stream across the region in one direction at
// the flow speed, each drifting sideways by its own factor (which may change
// now and then), bigger particles faster. What a particle does at each edge of
// the region is set per edge (QN_BoundControl).
//
// Particle words: drive x, y multiply the motion along the flow (an edge may
// reverse them); velocity z is the particle's sideways factor in [-1, 1].
//
// Record "QN_FlowConstructor", version 4: direction, spread, change rate (uint
// each), flow speed (float), rotation mode (ulong), the four edge records
// (top, bottom, left, right), then the "QN_BaseSpriteProp" record. Version 1
// has no rotation mode; version 2 has in its place a flag (ulong) that turns
// sprites with the flow (rotation mode 1, else 0); versions 1 to 3 have no
// edge records.
#pragma once

#include <d3dx9math.h>

#include <array>
#include <memory>

#include "QN_BoundControl.h"
#include "QN_ParticleSystemCtrl.h"
#include "core/ParamBinders.h"

class QN_FlowConstructor : public QN_ParticleSystemCtrl {
 public:
  static constexpr int kVersion = 4;
  static constexpr const wchar_t* kTag = L"QN_FlowConstructor";
  // Rotation modes.
  static constexpr int kUpright = 0;
  static constexpr int kTurnedWithFlow = 1;
  static constexpr int kMirroredLeftRight = 2;
  static constexpr int kMirroredUpDown = 3;
  static constexpr int kRotationModes = 4;

  // Degrees; 0 moves right, 90 up, 270 down.
  MediaParamT<unsigned int> direction{0};
  // Sideways speed: value x 3 pixels per second.
  MediaFloat<unsigned int> spread{0, 3.0f};
  // How often a sideways factor may change: value x 0.25 times per second.
  MediaFloat<unsigned int> changeRate{0, 0.25f};
  // Pixels per second along the direction.
  float flowSpeed = 0;
  MediaParamT<int> rotationMode{kUpright};
  // Top, bottom, left, right.
  std::array<QN_BoundControl, 4> edges;
  // (flow speed, 0, 0, 1) and (0, 1, 0, 1) turned by the direction matrix,
  // RotationZ((360 - direction) degrees); kept up to date with the direction.
  D3DXVECTOR4 mainDirection{0, 0, 0, 1};
  D3DXVECTOR4 sideDirection{0, 1, 0, 1};
  D3DXMATRIX directionMatrix;

  QN_FlowConstructor();
  // The copy gets its own direction binder, which recomputes its vectors.
  QN_FlowConstructor(const QN_FlowConstructor& other);

  void Write(QN_IOF_Virtual& stream) const override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  void SpawnParticle(Particle& particle) override;
  void UpdateParticle(Particle& particle) override;

  // Recomputes the direction matrix and both direction vectors.
  void OnDirectionChanged(unsigned int degrees);
  // Half size, colour and (for upright and turned modes) the axes.
  void OrientParticle(Particle& particle);

  static void ReadFields(QN_IOF_Virtual& stream, QN_FlowConstructor& flow, int version);
  // Reads a nested "QN_FlowConstructor" record (tag checked, versions 1-4).
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_FlowConstructor& flow);

 protected:
  // The motion along the flow and sideways, the edges, the mirroring and the
  // timed change of the sideways factor.
  void MoveWithFlow(Particle& particle);

 private:
  void BindEdgesAndDirection();
  void ApplyEdgeRules(Particle& particle) const;
  void MirrorByMotion(Particle& particle, float vx, float vy) const;
  void MaybeChangeSideways(Particle& particle) const;

  // Declared last: the binder leaves the direction before these die.
  OwnedObjectList<QN_FlowConstructor> binders_{this};
};
