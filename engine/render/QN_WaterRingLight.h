// The water-rings light: the slide's picture lies under a rippling water
// surface. Drops fall on random places at a set rate, a height field spreads
// and damps their rings, and every frame the surface becomes a lit, refracting
// mesh whose texture coordinates bend the picture as seen through water. In
// the whole-scene mode the slide draws picture and objects into the
// render-target pair first, and the finished image goes under the water.
//
// The water is seen by an orthographic camera 120 units above its surface;
// the screen layout's zoom and the drifting camera move and scale it like the
// plain picture.
#pragma once

#include <cstdint>
#include <memory>

#include <d3d9.h>
#include <d3dx9math.h>

#include "QN_2D_Light.h"
#include "RippleSimulation.h"
#include "core/MediaParamT.h"
#include "core/QN_String.h"
#include "core/StoredRange.h"
#include "core/UINTSclaleTo.h"

class QN_WaterRingLight : public QN_2D_Light {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"QN_WaterRingLight";
  static constexpr int kPictureOnly = 0;
  static constexpr int kWholeScene = 1;
  static constexpr int kModes = 2;
  // The water's height in world units; its width follows the picture.
  static constexpr float kWaterHeight = 30;
  static constexpr float kEyeHeight = 120;

  QN_WaterRingLight();
  ~QN_WaterRingLight() override;

  void Write(QN_IOF_Virtual& stream) const override;
  void CreateDeviceObjects() override;
  void DrawOverlay() override;
  // The picture under the water, or plainly in the whole-scene mode (the water
  // then comes with the overlay). clear is not read: the water always shows
  // the picture.
  void DrawBackground(bool clear) override;
  void FrameMove(double t) override;
  void Resize(std::uint32_t w, std::uint32_t h) override;
  void SetPicturePosition(int mode) override;
  bool NeedsSceneTexture() override;
  void ResetLightDeviceObjects() override;
  void LostLightDeviceObjects() override;

  // A fresh, level surface with one drop, on the grid that the density and the
  // rows factor give for the current picture.
  void ResetRipples();
  // Wave factor, drop strength, damping and refraction scale from their settings.
  void ApplySimulationSettings();
  // The water's material from the specular and shininess settings.
  void ApplyWaterMaterial();

  static void ReadFields(QN_IOF_Virtual& stream, QN_WaterRingLight& light, int version);

  // The settings' conversions.
  static float WaveFactorFor(unsigned int value);
  static float RowsScaleFor(unsigned int value);
  static float DensityFor(unsigned int value);
  static float DropStrengthFor(unsigned int value);
  static float DampingFor(unsigned int value);
  static float RefractionScaleFor(unsigned int value);

  RippleSimulation& Simulation() { return simulation_; }
  const D3DXMATRIX& WaterProjection() const { return waterProjection_; }
  const D3DXMATRIX& WaterView() const { return waterView_; }
  const D3DMATERIAL9& Material() const { return material_; }
  // The translation row of the water camera.
  WaterPoint EyePoint() const;
  float LastDrop() const { return lastDrop_; }

  MediaParamT<int> mode{kPictureOnly};
  MediaParamT<unsigned int> waveSpeed{0};
  MediaParamT<unsigned int> rowsFactor{0};
  MediaParamT<unsigned int> density{0};
  MediaParamT<unsigned int> dropStrength{50};
  MediaParamT<unsigned int> damping{50};
  MediaParamT<unsigned int> refraction{20};
  // Drops per second; the stored value is per minute, as the settings
  // window's box offers it.
  static constexpr StoredRange<unsigned int> kDropRateRange{0, 1000};
  UINTSclaleTo<float> dropRate{30, 1.0f / 60};
  UINTSclaleTo<float> specular{90, 0.01f};
  UINTSclaleTo<float> shininess{50, 0.8f};

 private:
  // The texture seen through the water, drawn with the water's own states and
  // transforms; the layout's transforms are on the device again afterwards.
  void DrawWater(IDirect3DTexture9* texture);
  void SetWaterStates() const;
  D3DXMATRIX WaterDrawView();

  RippleSimulation simulation_;
  D3DXVECTOR3 lightDirection_{0.5f, -1, 1};
  D3DXCOLOR lightColour_{1, 1, 1, 1};
  D3DXMATRIX world_;
  D3DXMATRIX waterView_;
  D3DXMATRIX cameraMatrix_;
  D3DXMATRIX waterProjection_;
  D3DMATERIAL9 material_{};
  double lastDrop_ = 0;
  std::uint32_t waterOutputWidth_ = 0;
  std::uint32_t waterOutputHeight_ = 0;
};

// A new water-rings light with its device objects made; the class name is
// not read.
std::unique_ptr<QN_WaterRingLight> CreateWaterRingLight(const qn_string& className);
