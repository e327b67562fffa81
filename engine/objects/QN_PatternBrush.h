// Pattern brushes: a pattern picture, one frame at a time for an animated one,
// tiled over the painted area, sized, turned, mirrored and shifted.
// QN_PatternBrush keeps the pattern that its template names; QN_PatternBrushC
// is the same brush under its own tag, whose pattern the user picks in the
// editor.
//
// Record "QN_PatternBrush", version 1: the pattern link's key (string, int64),
// vertical and horizontal mirror flags (ulong each), angle (uint), UI values
// of zoom, x shift and y shift (uint each), then the "QN_FX_Constructor"
// record. Record "QN_PatternBrushC", version 1: no fields of its own, then the
// whole "QN_PatternBrush" record.
#pragma once

#include <d3d9.h>

#include <memory>
#include <vector>

#include "QN_FX_Constructor.h"
#include "core/ComRef.h"
#include "core/QN_ImageFileLink.h"

// The loaded pattern: one texture per frame and, for an animation, how long
// each frame shows. Copies share the textures.
struct PatternFrames {
  std::vector<ComRef<IDirect3DTexture9>> textures;
  // Seconds of effect time per frame.
  std::vector<float> times;
  // The pattern picture's own size in pixels; 0 while nothing is loaded.
  int width = 0;
  int height = 0;
  int count = 0;
};

class QN_PatternBrush : public QN_FX_Constructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_PatternBrush";
  static constexpr int kEffectId = 78;

  QN_ImageFileLink pattern;
  MediaParamT<int> flipVertical{0};
  MediaParamT<int> flipHorizontal{0};
  MediaParamT<unsigned int> directionDeg{0};
  // Pattern size factor; 1.0 shows the pattern at its own pixel size.
  // Percent of the pattern's own size, as the scale slider offers it; a
  // zoom of 0 would lay no tiles.
  static constexpr StoredRange<unsigned int> kZoomRange{1, 200};
  UINTSclaleTo<float> zoom{100, 0.01f, 0.0f};
  // Shift in tiles (the horizontal one runs the other way than its setting).
  UINTSclaleTo<float> offsetX{0, -0.01f, 0.0f};
  UINTSclaleTo<float> offsetY{0, 0.01f, 0.0f};

  PatternFrames frames;
  // Tiles across and down the picture, as the last drawing computed them.
  float texScaleX = 1.0f;
  float texScaleY = 1.0f;
  int frameIndex = 0;
  // Effect time at which the current frame began.
  double frameStart = 0;

  QN_PatternBrush();
  QN_PatternBrush(const QN_PatternBrush&) = default;

  // The effect and the mask, then the pattern.
  void AcquireResources(IDirect3DTexture9* documentMask) override;
  // Steps through the frames of an animated pattern.
  void Update(double t) override;
  void Render(QN_ABRender* renderer) override;
  std::unique_ptr<QN_FX_Constructor> Clone() const override;

  // Loads the linked picture into frames and starts at its first frame; a
  // picture that cannot be loaded leaves the brush without frames, and a
  // brush without frames draws nothing. A link into a library (a name ending
  // exactly in ".dll") takes the library's frame set, or, when the library
  // cannot give it, what the document holds for the key.
  void LoadPattern();

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_PatternBrush& brush, int version);
  // The record nested in a derived brush's record.
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_PatternBrush& brush);

 private:
  IDirect3DTexture9* CurrentFrame() const;
};

class QN_PatternBrushC : public QN_PatternBrush {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_PatternBrushC";

  QN_PatternBrushC() = default;
  QN_PatternBrushC(const QN_PatternBrushC&) = default;

  std::unique_ptr<QN_FX_Constructor> Clone() const override;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_PatternBrushC& brush, int version);
};
