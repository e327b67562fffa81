// Base of every scene object that lives in a rectangle of the picture (sprites,
// particles, effect-drawn sprites, 3D mesh objects): the region, a speed and
// the object's own clock.
//
// The region is held as fractions of the picture (W x H, the published picture
// layout's size at the moment of use), so an object keeps its place on any
// picture size. The pixel region mirrors it for the editor's bounds page and
// drag handles: a change of a pixel edge sets its fraction (value / W or / H),
// and SyncPixelRegion writes the fractions back into the pixel edges.
//
// The clock: every AdvanceClock(t) takes the time since the last call (at most
// 0.2 s, so a pause moves one short step) times speed x 0.02, so speed 50 is
// real time and 0 stands still. The unscaled step, at most 0.1 s, is kept
// beside it for the timelines that run on real time.
//
// Record "QN_ViewObjCtrl", version 2: the pixel region (as MediaRectangle
// writes it), region left, right, top, bottom (floats), movement bounds (bool),
// speed (uint; not in version 1), then the "QN_ABObj_Constructor" record. The
// clock is not stored.
#pragma once

#include <d3dx9math.h>

#include "QN_ABObj.h"
#include "core/MediaParamT.h"
#include "core/MediaRectangle.h"
#include "core/ParamBinders.h"
#include "core/StoredRange.h"
#include "render/ScreenQuad.h"

struct Particle;

class QN_ViewObjCtrl : public QN_ABObj_Constructor {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"QN_ViewObjCtrl";
  static constexpr unsigned int kRealTimeSpeed = 50;
  // The widest speed that a sprite page offers (the explosion's).
  static constexpr StoredRange<unsigned int> kSpeedRange{0, 200};
  // An edge of the region as a fraction of the picture: the bounds page reaches
  // a largest picture's side beyond either edge of the smallest picture.
  static constexpr StoredRange<float> kRegionEdgeRange{-static_cast<float>(kLargestPictureSide),
                                                       static_cast<float>(kLargestPictureSide)};
  // Longest clock steps, in seconds: scaled and raw.
  static constexpr float kMaxFrameStep = 0.2f;
  static constexpr float kMaxRawStep = 0.1f;

  // Picture pixels: left, right, top, bottom and a centre point (x, y) that
  // only stationary kinds use.
  MediaRectangle pixelRegion;
  MediaParamT<unsigned int> speed{kRealTimeSpeed};
  // Editor only: offer the movement-bounds page and handle.
  bool movementBounds = false;
  // The region as fractions of W and H: the truth that the pixels follow.
  float regionLeft = 0;
  float regionRight = 1;
  float regionTop = 0;
  float regionBottom = 1;
  // The clock (seconds): the scaled step of the last advance, the sum of all
  // scaled steps, the unscaled step (at most 0.1) and the last time argument.
  // The sum and the last time are doubles: a float would step in whole
  // fractions of a second after a few days of running.
  float frameStep = 0;
  double objectTime = 0;
  float rawStep = 0;
  double lastTime = 0;

  QN_ViewObjCtrl();
  // Copies every field; the copy's pixel edges drive the copy's fractions.
  QN_ViewObjCtrl(const QN_ViewObjCtrl& other);
  QN_ViewObjCtrl& operator=(const QN_ViewObjCtrl&) = delete;
  ~QN_ViewObjCtrl() override;

  void Write(QN_IOF_Virtual& stream) const override;

  // The region's rectangle in picture pixels: corners (left, bottom), (left,
  // top), (right, bottom), (right, top), z 1, the full texture.
  virtual void GetScreenQuad(ScreenQuad& quad) const;
  // Whether the picture point (x, y) hits the object; never here.
  virtual bool HitTest(float x, float y) const;

  // Advances the clock to t, the scene time in seconds.
  void AdvanceClock(double t);
  // A new runtime object's clock starts here.
  void ResetClock();
  // The object time as `seconds` of play at the object's speed leave it.
  void SetPlayedTime(double seconds) override;
  // Each pixel edge := its fraction x W or x H, truncated toward zero; only an
  // edge whose value changes is stored and notified.
  void SyncPixelRegion();

  float RegionLeftInPixels() const;
  float RegionRightInPixels() const;
  float RegionTopInPixels() const;
  float RegionBottomInPixels() const;
  // x uniform in [left, right], then y in [top, bottom] (picture pixels), z 0.
  D3DXVECTOR3 RandomPointInRegion() const;

  // Where a particle lies against the region's edges. "Beyond": wholly outside
  // that edge (half extents taken as absolute values); "Crosses": reaching
  // past it with the signed half extent.
  bool IsBeyondLeft(const Particle& particle) const;
  bool IsBeyondRight(const Particle& particle) const;
  bool IsBeyondTop(const Particle& particle) const;
  bool IsBeyondBottom(const Particle& particle) const;
  bool CrossesLeft(const Particle& particle) const;
  bool CrossesRight(const Particle& particle) const;
  bool CrossesTop(const Particle& particle) const;
  bool CrossesBottom(const Particle& particle) const;

  // The picture size that every region conversion uses now.
  static float PictureWidth();
  static float PictureHeight();

  // Reads a nested "QN_ViewObjCtrl" record (tag checked, versions 1-2).
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_ViewObjCtrl& object);

 private:
  void BindPixelEdges();
  void OnPixelLeftChanged(int value);
  void OnPixelRightChanged(int value);
  void OnPixelTopChanged(int value);
  void OnPixelBottomChanged(int value);

  // Declared last: the binders leave the pixel edges before these die.
  OwnedObjectList<QN_ViewObjCtrl> binders_{this};
};
