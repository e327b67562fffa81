// A sprite object of an older project, held as its generic description until
// the editor needs a runtime object: then the description becomes a new
// constructor of the matching particle kind, the common settings are copied
// into it, and that constructor makes the runtime object (over its own clone)
// before it is thrown away. Only the editor meets this class: projects are
// saved with the converted objects, so it has no reader and its record is the
// base's ("QN_ABObj_Constructor" with the name).
#pragma once

#include <memory>

#include "QN_SpriteDescription.h"
#include "core/MediaParamT.h"
#include "core/ParamBinders.h"
#include "core/QN_FileLink.h"
#include "core/ResourceTable.h"
#include "objects/QN_ABObj.h"

class QN_FishConstructor;
class QN_FlowConstructor;
class QN_ParticleSystemCtrl;
class QN_StatObjConstructor;

class QN_2D_Sprites_Constructor : public QN_ABObj_Constructor {
 public:
  // Description kinds.
  static constexpr int kFlow = 0;
  static constexpr int kSwimmers = 1;
  static constexpr int kLightRays = 2;
  static constexpr int kGrass = 3;
  static constexpr int kLightning = 4;
  static constexpr int kFog = 6;
  static constexpr int kPlacedPicture = 7;
  static constexpr int kFlower = 8;
  static constexpr int kSparkles = 9;
  static constexpr int kBoundedFlow = 10;
  static constexpr int kBoundedSwimmers = 11;
  static constexpr int kBirds = 12;

  ResourceFileLink firstPicture;
  ResourceFileLink secondPicture;
  // Frames of an animated picture; their times are the description's.
  FrameRecords frameList;
  QN_SpriteDescription description;
  // The region's edges in picture pixels; a change stores value / W or / H
  // into the description's fractions.
  MediaParamT<unsigned int> regionLeftPixels{0};
  MediaParamT<unsigned int> regionRightPixels{0};
  MediaParamT<unsigned int> regionTopPixels{0};
  MediaParamT<unsigned int> regionBottomPixels{0};

  QN_2D_Sprites_Constructor();
  QN_2D_Sprites_Constructor(const QN_2D_Sprites_Constructor&) = delete;
  QN_2D_Sprites_Constructor& operator=(const QN_2D_Sprites_Constructor&) = delete;
  ~QN_2D_Sprites_Constructor() override;

  // The particle kind's runtime object; null for a kind without one.
  QN_ABObj* CreateRuntimeObject() override;

  // The new constructor of the description's kind with its kind's own
  // settings and the common ones; null for a kind without one.
  std::unique_ptr<QN_ParticleSystemCtrl> MakeParticleKind() const;

  // Degrees of the velocity, 0 right and 90 up, 0 to 359.
  int GetDirectionDegrees() const;
  // Turns the velocity, keeping its length, to point that many degrees.
  void SetDirectionDegrees(int degrees);
  // The description's angle in whole degrees, counter-clockwise on the screen.
  int GetRotationDegrees() const;
  // Name, counts, sizes, colour, transparency, speed, region, pictures and
  // pulse into target, every write notified.
  void CopyParamsTo(QN_ParticleSystemCtrl& target) const;

 private:
  std::unique_ptr<QN_ParticleSystemCtrl> MakeByKind() const;
  std::unique_ptr<QN_FlowConstructor> MakeFlow() const;
  template <class Swimmer>
  std::unique_ptr<Swimmer> MakeSwimmer() const;
  template <class Placed>
  std::unique_ptr<Placed> MakePlaced() const;
  void CopyRegionTo(QN_ParticleSystemCtrl& target) const;
  void CopyPicturesTo(QN_ParticleSystemCtrl& target) const;
  void CopyPulseTo(QN_ParticleSystemCtrl& target) const;
  void BindRegionPixels();
  void OnLeftPixelsChanged(unsigned int value);
  void OnRightPixelsChanged(unsigned int value);
  void OnTopPixelsChanged(unsigned int value);
  void OnBottomPixelsChanged(unsigned int value);

  // Declared last: the binders leave the pixel parameters before these die.
  OwnedObjectList<QN_2D_Sprites_Constructor> binders_{this};
};
