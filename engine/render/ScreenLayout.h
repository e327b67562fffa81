// How the background picture maps onto the output, shared by every 2D light
// and scene object of the process: a fit matrix by picture position mode, a
// zoom that stretches or fills, the drifting camera's matrix, the view and the
// projection, and four black border quads for the letterboxed mode.
//
// An object point goes: object matrix, then camera, then zoom about the
// picture centre, then fit to the output (row-vector products, left factor
// first). Points are picture pixels (x right, y down); the projection maps
// output pixels onto the viewport.
#pragma once

#include <cstdint>

#include <d3dx9math.h>

#include "QN_SimpleMesh.h"
#include "VertexFormats.h"

class TextureInfo;

// Picture position modes.
inline constexpr int kPictureStretch = 0;       // covers the output, aspect not kept
inline constexpr int kPictureFit = 1;           // whole picture, aspect kept, black bars
inline constexpr int kPictureFill = 2;          // covers the output, aspect kept, overflow cut
inline constexpr int kRenderTargetStretch = 3;  // as stretch, without the camera

class ScreenLayout {
 public:
  enum Border { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

  // The one layout of the process (built before the entry point).
  static ScreenLayout& Instance();

  ScreenLayout();
  ~ScreenLayout() = default;
  ScreenLayout(const ScreenLayout&) = delete;
  ScreenLayout& operator=(const ScreenLayout&) = delete;

  // The device objects of the layout: the border quads (managed buffers, so a
  // reset keeps them). Made by the light's device-object creation; released
  // here, and only here, before the device goes away.
  bool CreateBorderQuads();
  void ReleaseDeviceObjects();

  // Refits to an output of w x h pixels. keepSize: w x h is also the target
  // size (rendering into a texture of that size) instead of the back buffer.
  void Fit(float w, float h, const TextureInfo& picture, int mode, bool keepSize);

  // World, view and projection to the device.
  void ApplyTransforms() const;
  // Device world := object x camera x zoom translation x zoom scaling x fit
  // (without the camera in render-target mode).
  void SetWorld(const D3DXMATRIX& object);
  D3DXMATRIX ComputeWorld(const D3DXMATRIX& object) const;
  D3DXMATRIX ComputeWorldViewProj(const D3DXMATRIX& object) const;
  D3DXMATRIX ComputeViewProj() const;

  // camera := translation((x + 1) ox, (y + 1) oy, 0) x scaling(z, z, 1) with
  // (ox, oy) = CentreOffsets(z, z): x, y in [-1, 1] slide a zoomed picture
  // between its edges; z = 1 gives identity.
  void SetCamera(float zoom, float x, float y);
  // The translation that makes a scaling act about the picture's centre.
  D3DXVECTOR2 CentreOffsets(float sx, float sy) const;
  // Picture-space offset of the view under the current camera and zoom.
  float GetViewOffsetX() const;
  float GetViewOffsetY() const;

  // The letterbox bars, opaque black; only in fit mode.
  void DrawBorders() const;

  int Mode() const { return mode_; }
  std::uint32_t PictureWidth() const { return pictureWidth_; }
  std::uint32_t PictureHeight() const { return pictureHeight_; }
  const D3DXMATRIX& FitMatrix() const { return fit_; }
  const D3DXMATRIX& World() const { return world_; }
  const D3DXMATRIX& View() const { return view_; }
  const D3DXMATRIX& Projection() const { return projection_; }
  const D3DXMATRIX& ZoomScaling() const { return zoomScaling_; }
  const D3DXMATRIX& ZoomTranslation() const { return zoomTranslation_; }
  const D3DXVECTOR2& InverseZoom() const { return inverseZoom_; }
  const D3DXVECTOR2& ZoomOffsets() const { return zoomOffsets_; }
  // The drifting camera writes its matrix here every frame.
  D3DXMATRIX& Camera() { return camera_; }
  const D3DXMATRIX& Camera() const { return camera_; }
  const QN_SimpleMesh<DX_V::RHWPC>& BorderQuad(Border which) const { return borders_[which]; }
  // Whether the bar has any area, and so is drawn in fit mode.
  bool BorderShown(Border which) const { return bordersShown_[which]; }
  const D3DXVECTOR2& OutputToPictureRatios() const { return outputToPicture_; }
  float PictureScaleRatio() const { return pictureScaleRatio_; }

 private:
  // camera x zoom translation x zoom scaling, or without the camera.
  D3DXMATRIX ZoomChain(bool withCamera) const;
  void PlaceBorders(float left, float top, float fittedWidth, float fittedHeight);
  void SetZoom(float sx, float sy);

  D3DXMATRIX fit_;
  D3DXMATRIX world_;
  D3DXMATRIX view_;
  D3DXMATRIX projection_;
  D3DXMATRIX zoomScaling_;
  D3DXMATRIX zoomTranslation_;
  D3DXVECTOR2 inverseZoom_{1, 1};
  D3DXVECTOR2 zoomOffsets_{0, 0};
  D3DXMATRIX camera_;
  QN_SimpleMesh<DX_V::RHWPC> borders_[4];
  bool bordersShown_[4] = {};
  int mode_ = kPictureFit;
  std::uint32_t pictureWidth_ = 0;
  std::uint32_t pictureHeight_ = 0;
  D3DXVECTOR2 outputToPicture_{1, 1};
  // Output pixels to picture pixels along the side that the picture fills.
  float pictureScaleRatio_ = 1;
};
