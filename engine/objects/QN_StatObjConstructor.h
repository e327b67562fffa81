// A placed picture: one particle standing at the placement's centre, turned
// by the rotation, with the placement's box fitted around it. The first time
// it becomes a runtime object while not yet positioned it moves to the middle
// of the picture. It does not move; only its image frames animate.
//
// Record "QN_StatObjConstructor", version 2: placement (as MediaRectangle
// writes it), rotation (uint), then the "QN_BaseSpriteProp" record. Version 1
// has after the rotation two ulongs, the flip vertical and flip horizontal
// flags of the sprite settings.
#pragma once

#include <d3dx9math.h>

#include <memory>

#include "QN_ParticleSystemCtrl.h"
#include "core/MediaRectangle.h"

class QN_StatObjConstructor : public QN_ParticleSystemCtrl {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"QN_StatObjConstructor";

  // The picture's bounding box and centre, in picture pixels.
  MediaRectangle placement;
  // Degrees, counter-clockwise on the screen.
  MediaParamT<unsigned int> rotation{0};
  // RotationZ(-rotation), made when the particle is placed.
  D3DXMATRIX rotationMatrix;

  QN_StatObjConstructor();
  QN_StatObjConstructor(const QN_StatObjConstructor&) = default;

  QN_ABObj* CreateRuntimeObject() override;
  void GetScreenQuad(ScreenQuad& quad) const override;
  bool HitTest(float x, float y) const override;
  void Write(QN_IOF_Virtual& stream) const override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  void SpawnParticle(Particle& particle) override;

  // At the placement's centre, sized, coloured and turned; the placement's
  // box then fits it.
  void PlaceParticle(Particle& particle);
  // The placement's four edges around the particle's turned extents.
  void FitPlacementToParticle(const Particle& particle);

  static void ReadFields(QN_IOF_Virtual& stream, QN_StatObjConstructor& object, int version);
  // Reads a nested "QN_StatObjConstructor" record (tag checked, versions 1-2).
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_StatObjConstructor& object);
};
