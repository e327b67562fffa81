// The drift of the copies of a 3D-in-2D array (QN_3D_in_2D_array.h): every
// copy streams across the whole picture in the object's direction, swaying
// to the side, wrapping round at the edges (QN_SreamAnim), and tumbles and
// swings on its way (QN_LeafFallAnim).
//
// All copies of all arrays read one shared animation time, which the arrays
// set in their Update. Positions are picture pixels (y down); angles degrees.
#pragma once

#include <d3dx9math.h>

#include "core/MediaParamT.h"
#include "core/QN_AnimationBase.h"

// The motion settings that every copy of one object reads.
struct ArrayAnimParams {
  // A copy's size in pixels; half of it is the margin beyond the picture's
  // edge at which a copy wraps round.
  MediaParamT<unsigned int> size{0};
  unsigned int directionDeg = 0;
  // The drift direction (cos a, -sin a) and its perpendicular, from
  // directionDeg by InitAnimParams.
  D3DXVECTOR4 along{1, 0, 0, 0};
  D3DXVECTOR4 across{0, -1, 0, 0};
  MediaParamT<unsigned int> speed{50};
  MediaParamT<unsigned int> sway{0};
  // How often the side drift changes; 0: never.
  MediaParamT<unsigned int> changeRate{0};
  MediaParamT<unsigned int> spin{100};

  ArrayAnimParams() = default;
  ArrayAnimParams(const ArrayAnimParams& other);
  ArrayAnimParams& operator=(const ArrayAnimParams&) = delete;

  // along and across for a direction of degrees (directionDeg is the
  // caller's to set).
  void InitAnimParams(float degrees);
};

class QN_SreamAnim : public QN_AnimationBase {
 public:
  static void SetSharedTime(double t);
  static double SharedTime();

  // A random place in the picture, a random side drift and pace.
  explicit QN_SreamAnim(const ArrayAnimParams& params);

  // The position step alone, then world = local x the translation.
  void Apply(QN_Frame& frame) override;

  // Moves the copy by one step of the shared time, wrapping round at the
  // picture's edges.
  void StepPosition();

  float X() const { return translation._41; }
  float Y() const { return translation._42; }
  void SetPosition(float x, float y);

  D3DXMATRIX translation;
  // In [-1, 1]: how far the copy drifts to the side.
  float drift;
  double lastChange = 0;
  float pace;
  double lastTime = 0;
  // The last step in seconds, at most 0.2.
  float step = 0;

 protected:
  const ArrayAnimParams& params_;

 private:
  void Wrap(float dx, float dy);
  void MaybeChangeDrift(double t);
};

class QN_LeafFallAnim : public QN_SreamAnim {
 public:
  struct Turn {
    float rate;
    float angle;
  };

  explicit QN_LeafFallAnim(const ArrayAnimParams& params);
  // A turn repeats after this many degrees: the angles are kept within it,
  // so a copy still tumbles by the same step after months of play.
  static constexpr double kTurnPeriod = 360.0;

  // The angles as `seconds` of play at the present settings turn them on.
  void SetPlayedTime(double seconds);

  // The step, then the tumble and swing around the copy's place; the scale
  // makes the mesh (radius: the node's first bound value) size pixels across.
  void Apply(QN_Frame& frame) override;

  // Tumbling about x, y, z (spin), then the swing about y and x (sway).
  Turn turns[5];

 private:
  // Turn i moved on by `seconds` of its rate, wrapped to its period.
  void TurnBy(int i, double seconds);
};
