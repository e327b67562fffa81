// The glass ball light: the whole slide (picture and objects) seen inside a
// glass ball that stands on a background of its own. The slide renders into
// the light's render-target pair; the overlay pass then draws the background
// (a vertical colour gradient or a picture), the ball, whose pixels refract
// the finished scene through a spherical bump map in a small 3D view, a
// highlight and a shade over it, the background again over the corners of the
// ball's square quad, and optionally a stand. The scene inside the ball can
// scroll sideways, as if the ball turned, or swing.
//
// Every glass ball of the process shares one turning phase, so the motion
// keeps running across slides.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <utility>

#include <d3dx9math.h>

#include "GlassBallMath.h"
#include "QN_2D_Light.h"
#include "QN_SimpleMesh.h"
#include "ScreenLayout.h"
#include "TextureInfo.h"
#include "VertexFormats.h"
#include "core/MediaColor.h"
#include "core/MediaParamT.h"
#include "core/QN_ImageFileLink.h"
#include "core/UINTSclaleTo.h"

class QN_GlassBallLight : public QN_2D_Light {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_GlassBallLight";

  // Motion of the scene inside the ball.
  static constexpr int kMotionStill = 0;
  static constexpr int kMotionSpinLeft = 1;
  static constexpr int kMotionSpinRight = 2;
  static constexpr int kMotionSwing = 3;
  // Background kinds: the light's own picture, or (any other value) the gradient.
  static constexpr int kGradientBackground = 0;
  static constexpr int kPictureBackground = 1;

  static ResourceKey LibraryImageKey(int id);

  QN_GlassBallLight();
  ~QN_GlassBallLight() override;

  void Write(QN_IOF_Virtual& stream) const override;
  void PushViewSize(const RenderTargetPair& target, int mode) override;
  void PopViewSize() override;
  void CreateDeviceObjects() override;
  void ResetLightDeviceObjects() override;
  void LostLightDeviceObjects() override;
  void DrawOverlay() override;
  // Always the slide's picture: the ball needs the scene, never a cleared target.
  void DrawBackground(bool clear) override;
  void FrameMove(double t) override;
  void Resize(std::uint32_t w, std::uint32_t h) override;
  void SetPicturePosition(int mode) override;
  // While the ball is shown, the slide renders through the render-target pair.
  bool NeedsSceneTexture() override;
  // The camera, and the turning phase shared by every ball.
  void SetPlayedTime(double seconds) override;

  // The position-mode handler: `value` (the ball-hidden flag, or a mode) is
  // the ball's picture position mode when it is 1 or the background is the
  // picture; otherwise the mode is fill. Then the base picture position.
  void SetBackgroundKind(int value);
  // The background quad shows the picture (fit mode) or the gradient (fill).
  void ApplyBackgroundKind();
  void LoadBackgroundPicture();
  void RefreshGradient();
  // Eye distance, magnification factor and swing amplitude from size and
  // magnification.
  void UpdateBallScale();

  static void ReadFields(QN_IOF_Virtual& stream, QN_GlassBallLight& light, int version);

  // The turning phase shared by every glass ball of the process, in [0, 2).
  static float TurningPhase();

  int BallMode() const { return ballMode_; }
  float Swing() const { return swing_; }
  const glass_ball::BallScale& Scale() const { return scale_; }
  // The background's zoom under camera and layout, and the share of the
  // output that it covers.
  float ZoomX() const { return fit_.sx; }
  float ZoomY() const { return fit_.sy; }
  float CoveredX() const { return fit_.fx; }
  float CoveredY() const { return fit_.fy; }
  const TextureInfo& BackgroundPicture() const { return background_; }
  bool HasBallQuad() const { return static_cast<bool>(ballQuad_.vertexBuffer); }

  QN_ImageFileLink highlightImage{LibraryImageKey(58)};
  QN_ImageFileLink shadeImage{LibraryImageKey(59)};
  QN_ImageFileLink standImage{LibraryImageKey(60)};
  QN_ImageFileLink backgroundPicture{DefaultPictureKey()};
  // Scaled 1.0 + 0.02 x value: the rate of the turning phase.
  UINTSclaleTo<float> turnSpeed{0, 0.02f, 1.0f};
  MediaParamTB<POINT> position{POINT{0, 0}};
  // Percent.
  MediaParamT<unsigned int> size{100};
  // Percent: magnifies the scene in the ball and widens the swing.
  MediaParamT<unsigned int> magnification{0};
  // The editor's scene edit mode: only the borders are drawn. Not stored.
  MediaParamT<int> ballHidden{0};
  MediaParamT<int> highlightOn{1};
  MediaParamT<int> shadeOn{1};
  MediaParamT<int> standOn{0};
  MediaParamT<int> backgroundKind{kGradientBackground};
  MediaParamT<int> motion{kMotionSwing};
  // Gradient colours of the first and the last row (Windows colours).
  MediaColor topColour{0ul};
  MediaColor bottomColour{0ul};

 private:
  // What Resize works out about the background picture on the output.
  struct BackgroundFit {
    float sx = 1, sy = 1;  // zoom under camera and layout
    float ox = 0, oy = 0;  // view offsets in back-buffer pixels
    float fx = 1, fy = 1;  // covered fractions
  };
  // The background picture fitted into the output, in back-buffer pixels (or
  // in the output's own while a view size is pushed).
  struct FittedRect {
    float left = 0, top = 0, width = 0, height = 0;
  };

  void FitBackgroundQuad(const FittedRect& rect);
  void PlaceBorders(const FittedRect& rect);
  void ScrollScene(float fraction);
  bool CreateBallQuads();
  void SetDefaultTransforms();

  // Drawing (QN_GlassBallDrawing.cpp).
  void SetBallView(bool bumpPass);
  void DrawBackgroundQuad();
  void DrawScrolledScene();
  void DrawRefractedScene(IDirect3DTexture9* scene);
  void DrawBallOverlays();
  void DrawBackgroundCorners();
  void DrawStand();
  // The output size while a view size is pushed, else the back buffer's.
  std::pair<float, float> ViewSize() const;
  float OutputAspect() const;

  ComRef<IDirect3DTexture9> discMask_;
  ComRef<IDirect3DTexture9> sphereBump_;
  ComRef<IDirect3DTexture9> gradient_;
  TextureInfo background_;
  ComRef<IDirect3DTexture9> highlight_;
  ComRef<IDirect3DTexture9> shade_;
  ComRef<IDirect3DTexture9> stand_;
  QN_SimpleMesh<DX_V::RHWPC> borders_[4];
  TexturedQuad<DX_V::RHWPCT> backgroundQuad_;
  TexturedQuad<DX_V::RHWPCT> scrollQuads_[2];
  QN_SimpleMesh<DX_V::PT2> ballQuad_;
  QN_SimpleMesh<DX_V::PT2> standQuad_;
  float swing_ = 0;
  int ballMode_ = kPictureFill;
  bool viewSizePushed_ = false;
  int savedBallMode_ = kPictureFill;
  std::uint32_t savedWidth_ = 0;
  std::uint32_t savedHeight_ = 0;
  BackgroundFit fit_;
  glass_ball::BallScale scale_;
  D3DXMATRIX textureMatrix_;
};

// A new glass ball light with its device objects made; the name is not read.
std::unique_ptr<QN_GlassBallLight> CreateGlassBallLight(const qn_string& name);
