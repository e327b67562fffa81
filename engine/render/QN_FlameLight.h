// The light that sets the picture on fire: a band of flames along the bottom
// of the picture (a fire effect drawn on a quad with the technique "AsEffect")
// and, optionally, a heat haze over the whole finished scene. The haze needs
// the image drawn so far: the slide then renders into the light's render-target
// pair, and the overlay pass ends that chain by drawing the image through the
// bump map onto the target the chain began on.
//
// Record "QN_FlameLight", version 2: ulong fire on, ulong distortion on, uint
// fire offset, bump image key, effect key, uint UI values of bump speed,
// strength and bump scale, the "QN_FireFX" record, the "QN_2D_Light" record.
// Version 1 has the fire's speed UI value (uint) after the offset and two
// picture keys of an older fire after the bump scale, and no fire record.
#pragma once

#include <cstdint>
#include <memory>

#include "BumpDistortLayer.h"
#include "QN_2D_Light.h"
#include "QN_SimpleMesh.h"
#include "VertexFormats.h"
#include "core/MediaParamT.h"
#include "objects/QN_FireFX.h"

class QN_FlameLight : public QN_2D_Light {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"QN_FlameLight";
  // The band's flame shape and noise in the resource library.
  static constexpr int kFirePatternId = 7;
  static constexpr int kFireNoiseId = 8;
  // The band's height as a fraction of the picture's.
  static constexpr float kBandHeight = 0.65f;
  // Each unit of the fire offset moves the band down by this fraction of the
  // picture's height.
  static constexpr float kOffsetStep = 0.005f;

  MediaParamT<int> fireOn{1};
  // The user's choice of the haze. It stays as chosen (and is saved so) when
  // the haze effect cannot be loaded; the haze is then simply not drawn.
  MediaParamT<int> distortionOn{1};
  MediaParamT<unsigned int> fireOffset{0};
  QN_FireFX fire;
  BumpDistortLayer bumpLayer;
  QN_SimpleMesh<DX_V::PT> fireQuad;

  QN_FlameLight();

  void Write(QN_IOF_Virtual& stream) const override;
  void CreateDeviceObjects() override;
  // The picture and, when fire on is set, the fire band; a flame light never
  // only clears.
  void DrawBackground(bool clear) override;
  // The haze (ending the render-to-texture chain), then the borders.
  void DrawOverlay() override;
  void FrameMove(double t) override;
  void SetPlayedTime(double seconds) override;
  // Only while the haze is chosen and its effect is loaded: the haze pass is
  // what ends the chain, so the two must never disagree.
  bool NeedsSceneTexture() override;
  void ReloadPicture() override;
  void SetPicture(const ResourceFileLink& record) override;
  // The fixed-function states the light draws with, and its layout at the
  // output size.
  void ResetLightDeviceObjects() override;

  // Places the fire band on the picture: kBandHeight of its height, its lower
  // edge on the picture's bottom moved down by the fire offset.
  void LayoutFireQuad();
  void FitToPicture();

  static void ReadFields(QN_IOF_Virtual& stream, QN_FlameLight& light, int version);

 private:
  bool FireOn() const { return fireOn.Value() != 0; }
  bool HazeDrawn() const { return distortionOn.Value() != 0 && bumpLayer.effect; }
};

// A new flame light with its device objects made (the name is not read).
std::unique_ptr<QN_FlameLight> CreateFlameLight(const qn_string& name);
