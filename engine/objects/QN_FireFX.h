// Flames inside a four-cornered area of the picture. Unlike the other effects
// the fire does not redraw the picture quad: it spreads its own 9 x 9 vertex
// grid over the area and draws that through the fire effect, which scrolls a
// noise picture up a flame pattern at three speeds and colours the result
// between two colours. The flame light draws the same effect on its own band
// (SetFlameParams with the light's quad, technique "AsEffect").
//
// Texture coordinates of the area: v runs from 0 on the edge of corners 0 and 2
// (the tips of the flames) to 1 on the edge of corners 1 and 3 (their foot); u
// from 0 on the edge of corners 0 and 1 to 1 / stretch on the other.
//
// Record "QN_FireFX", version 2: area (12 floats), int colour 1, int colour 2,
// ulong shape, pattern link key, noise link key, ulong quad mode, uint UI values
// of density, brightness and stretch, then the "QN_FX_Constructor" record.
// Version 1 holds only the "QN_FX_Constructor" record.
#pragma once

#include <d3d9.h>

#include <cstdint>
#include <memory>

#include "QN_FX_Constructor.h"
#include "core/MediaColor.h"
#include "core/MediaQuad.h"
#include "core/QN_ImageFileLink.h"
#include "render/QN_Frame.h"
#include "render/QN_SimpleMesh.h"
#include "render/VertexFormats.h"

class QN_FireFX : public QN_FX_Constructor {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"QN_FireFX";
  static constexpr int kEffectId = 92;
  static constexpr int kPatternId = 93;
  static constexpr int kNoiseId = 8;
  // The flame shapes the fire page offers, and the editor's three ways of
  // placing the drawing quad.
  static constexpr int kShapes = 2;
  static constexpr int kQuadModes = 3;
  // Cells of the grid along each side of the area.
  static constexpr std::uint32_t kGridCells = 8;

  // Picture pixels: top-left, bottom-left, top-right, bottom-right.
  MediaQuad area;
  // Windows colours (red in the low byte): the hottest flame, yellow...
  MediaColor color1{0x0000FFFFul};
  // ...and the coolest, red.
  MediaColor color2{0x000000FFul};
  // The editor's choice of flame shape; it switches the noise picture with it.
  MediaParamT<int> shape{0};
  QN_ImageFileLink patternLink{kPatternId, kEffectLibrary};
  QN_ImageFileLink noiseLink{kNoiseId, kEffectLibrary};
  // How the editor's mask painting treats the area: 0 not placed yet, 1 it
  // follows the painted area, 2 placed by the user. Drawing never reads it.
  MediaParamTB<int> quadMode{0};
  // -1 + 0.01 x UI: thins (below 0) or thickens the flames.
  // The flame page's ranges; a stretch of 0 would lay the textures over an
  // endless span.
  static constexpr StoredRange<unsigned int> kDensityRange{0, 200};
  static constexpr StoredRange<unsigned int> kBrightnessRange{0, 100};
  static constexpr StoredRange<unsigned int> kStretchRange{1, 200};
  UINTSclaleTo<float> density{100, 0.01f, -1.0f};
  UINTSclaleTo<float> brightness{15, 0.02f, 0.0f};
  // How often the textures repeat across the area.
  UINTSclaleTo<float> stretch{100, 0.01f, 0.0f};
  ComRef<IDirect3DTexture9> patternTexture;
  ComRef<IDirect3DTexture9> noiseTexture;
  QN_IndexedMesh<DX_V::PT> grid;

  QN_FireFX();
  // Shares the textures and the grid's buffers.
  QN_FireFX(const QN_FireFX&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  // The effect and the mask, then both pictures, then a new grid over the area.
  void AcquireResources(IDirect3DTexture9* documentMask) override;
  void Render(QN_ABRender* renderer) override;
  std::unique_ptr<QN_FX_Constructor> Clone() const override;

  // Spreads the grid over the area again (after the corners or the stretch
  // changed); nothing without a grid.
  void UpdateQuadTransform();
  // What the flames need wherever they are drawn: the transforms of the mesh
  // they are drawn on, both pictures and the scroll offsets of the three noise
  // layers at the effect's clock.
  void SetFlameParams(const QN_Frame& mesh);

  static void ReadFields(QN_IOF_Virtual& stream, QN_FireFX& fire, int version);

 private:
  void BuildGrid();
  void UploadColours();
};

// A nested "QN_FireFX" record (its own tag and version; any other tag fails the
// read) into an existing fire.
void ReadFireFXRecord(QN_IOF_Virtual& stream, QN_FireFX& fire);
