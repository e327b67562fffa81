// The drifting camera of a 2D light: while its slide plays, the picture is
// zoomed a little and drifts between random offsets with eased motion, now and
// then holding still. Every frame it hands its zoom and offsets to the screen
// layout.
//
// Offsets are in units of the zoom's travel: -1 keeps the picture's left (top)
// edge in place, 1 its right (bottom) edge, 0 the centre. Times are on the
// camera's own clock: real seconds times the scaled speed.
#pragma once

#include "core/MediaParamT.h"
#include "core/MediaSpeedParam.h"
#include "core/QN_IOF_Item.h"
#include "core/StoredRange.h"
#include "core/UINTSclaleTo.h"

class QNM_Camera : public QN_IOF_Item {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QNM_Camera";
  static constexpr int kDrifting = 1;
  // Clock seconds of a hold segment, and the range of a move segment.
  static constexpr float kHoldTime = 0.5f;
  static constexpr float kMinMoveTime = 5.0f;
  static constexpr float kMaxMoveTime = 7.0f;

  QNM_Camera();
  QNM_Camera(const QNM_Camera& other);
  QNM_Camera& operator=(const QNM_Camera&) = delete;
  ~QNM_Camera() override = default;

  void Write(QN_IOF_Virtual& stream) const override;

  // t: the frame time in seconds.
  void FrameMove(double t);
  // Starts a new segment at camera-clock time c.
  void PickTarget(double c);
  // The settings, the mode and the drift state; changed parameters notify.
  void CopyFrom(const QNM_Camera& other);
  // Mode 1 with a cleared drift state, so the next frame picks a new segment.
  // Returns whether the mode was 1 already.
  bool StartDrift();
  // The camera clock as `seconds` of play leave it.
  void SetPlayedTime(double seconds);

  // The zoom and offsets handed to the layout by the last FrameMove.
  float Zoom() const { return lastZoom_; }
  float OffsetX() const { return lastX_; }
  float OffsetY() const { return lastY_; }

  // Reads the tag, the version (any value) and the three settings, the zoom
  // and speed held to the camera window's ranges.
  static void ReadFields(QN_IOF_Virtual& stream, QNM_Camera& camera, int version);

  MediaParamT<int> enable{0};
  // The camera window's ranges: percent of the picture's size (below 100
  // the picture would no longer cover the view as it drifts), and speed.
  static constexpr StoredRange<unsigned int> kZoomRange{100, 200};
  static constexpr StoredRange<unsigned int> kSpeedRange{0, 100};
  UINTSclaleTo<float> zoom{120, 0.01f, 0.0f};
  MediaSpeedParam speed{50, 0.02f, 0.0f};
  MediaParamTB<int> mode{0};
  float x0 = 0, x1 = 0;
  float y0 = 0, y1 = 0;
  // Camera-clock times, doubles like the clock itself.
  double t0 = 0, t1 = 0;

 private:
  float lastZoom_ = 1;
  float lastX_ = 0;
  float lastY_ = 0;
};

// A nested "QNM_Camera" record into an existing camera.
void ReadCameraRecord(QN_IOF_Virtual& stream, QNM_Camera& camera);
