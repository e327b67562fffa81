// The lake-mirror light: the lower part of the picture becomes a lake that
// mirrors the band of the picture just above its waterline. The reflection is
// displaced by a rotating bump map so that it ripples, tinted with a water
// colour that fades towards the waterline, and softened by an edge band along
// the waterline.
//
// The bump map is the document's mask under the light's mask key, so that it
// is saved with the project and can be painted; a light made in the editor
// builds it from the program's own wave height picture (BuildMaskTexture).
// Until the device objects exist the bump map is pending and is not built.
//
// Record "FakeLake2D", version 2: wave scale, wave speed, water height, wave
// fade, tint opacity, tint fade, wave amplitude, edge size (unsigned ints),
// reflection detail (unsigned long), tint colour (int), the mask key (GUID
// text, name, flag), then the "QN_2D_Light" record. Version 1 has only the
// mask key and the base record. Writing first stores the bump map in the
// document under the mask key.
//
// Every device object of its own is managed (buffers and textures), so a lost
// device releases nothing beyond what the base light releases.
#pragma once

#include <array>
#include <memory>

#include "QN_2D_Light.h"
#include "core/MediaColor.h"
#include "core/MediaParamT.h"
#include "core/MediaSpeedParam.h"
#include "core/ResourceKey.h"
#include "core/UINTSclaleTo.h"

class FakeLake2D : public QN_2D_Light {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"FakeLake2D";
  // The program's own "KQB" picture of wave heights.
  static constexpr int kWaveHeightImageId = 2;
  // Radians per second of the wave clock by which the bump map turns.
  static constexpr float kTurnRate = 4.5f;
  // Length of the bump matrix's rows: how far one bump offset moves the
  // reflection, in texture coordinates.
  static constexpr float kBumpStrength = 0.04f;

  FakeLake2D();
  ~FakeLake2D() override;

  void Write(QN_IOF_Virtual& stream) const override;
  void CreateDeviceObjects() override;
  // Ignores clear: the lake is always drawn over its picture.
  void DrawBackground(bool clear) override;
  void FrameMove(double t) override;
  void SetPlayedTime(double seconds) override;
  void ReloadPicture() override;
  void ResetLightDeviceObjects() override;

  // What the editor calls when a parameter changes (the engine binds none).
  // Water height and edge size: where the water, the tint and the edge lie.
  void UpdateReflectionGeometry();
  void ApplyTintColour();
  void ApplyWaveScale();
  // The reflection: the picture resampled to a square of 128 x 2^k texels,
  // k the reflection detail held to 0..kMaxScaledCopyStep.
  void ApplyReflectionDetail();
  void ApplyTintAlphas();
  // A new bump map from the program's wave height picture, flattened by the
  // wave fade and scaled by the wave amplitude; none when the picture or the
  // device refuses. Nothing happens while the bump map is pending.
  void BuildMaskTexture();
  // Takes the other light's mask key and the document's bump map under it; a
  // key that the document holds nothing for gets a newly built bump map.
  void CopyMaskFrom(const FakeLake2D& other);

  static void ReadFields(QN_IOF_Virtual& stream, FakeLake2D& lake, int version);

  IDirect3DTexture9* BumpTexture() const { return bump_.Get(); }
  IDirect3DTexture9* ReflectionTexture() const { return reflection_.Get(); }
  // Entries 00, 01, 10, 11 of this frame's bump-environment matrix.
  const std::array<float, 4>& BumpMatrix() const { return bumpMatrix_; }
  const QN_SimpleMesh<DX_V::PC>& TintQuad() const { return tintQuad_; }
  const QN_SimpleMesh<DX_V::PC>& EdgeQuad() const { return edgeQuad_; }
  const QN_SimpleMesh<DX_V::PT2>& WaveMesh() const { return waveMesh_; }

  // Its clock turns the bump map; 1.0 at value 50.
  MediaSpeedParam waveSpeed{50, 0.02f, 0.0f};
  // s: how often the bump map spans the water (1.0).
  UINTSclaleTo<float> waveScale{100, 0.01f, 0.0f};
  // h: the fraction of the picture height under water (0.375; 0 at 100).
  UINTSclaleTo<float> waterHeight{25, -0.005f, 0.5f};
  // Alpha of the levelling gradient at the far edge of a built bump map (1.0).
  UINTSclaleTo<float> waveFade{100, 0.01f, 0.0f};
  // Tint alpha at the bottom of the picture (0.248).
  UINTSclaleTo<float> tintOpacity{31, 0.008f, 0.0f};
  // The tint alpha at the waterline is opacity x (1 - fade) (0.58).
  UINTSclaleTo<float> tintFade{58, 0.01f, 0.0f};
  // Normal-map amplitude of a built bump map.
  MediaParamT<unsigned int> waveAmplitude{25};
  // Height of the edge band in picture pixels.
  MediaParamT<unsigned int> edgeSize{7};
  // k of ApplyReflectionDetail, 0..kMaxReflectionDetail as the editor offers
  // it (each step quadruples the reflection's texels).
  static constexpr int kMaxReflectionDetail = 3;
  MediaParamT<int> reflectionDetail{1};
  // A Windows colour value (red in the low byte).
  MediaColor tintColour{0x408000};
  // A new GUID per light, no name, flag set.
  MaskKey maskKey;
  bool bumpPending = true;

 private:
  void SetWaveStages(bool withBump);
  void DrawWaves();
  void DrawTint();

  ComRef<IDirect3DTexture9> reflection_;
  QN_SimpleMesh<DX_V::PC> tintQuad_;
  QN_SimpleMesh<DX_V::PC> edgeQuad_;
  std::array<float, 4> bumpMatrix_{kBumpStrength, 0, 0, kBumpStrength};
  QN_SimpleMesh<DX_V::PT2> waveMesh_;
  ComRef<IDirect3DTexture9> bump_;
};

// A new lake light with its device objects made; the name is not read.
std::unique_ptr<FakeLake2D> CreateFakeLake2D(const qn_string& name);
