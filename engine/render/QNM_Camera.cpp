/*
 * Runs the camera's drift and its record I/O. Each FrameMove advances the speed clock and starts a
 * new segment through PickTarget once the clock reaches t1. It then eases the offsets from (x0,
 * y0) to (x1, y1) over [t0, t1] and hands the zoom and offsets to the screen layout. When the
 * camera is disabled or not drifting, it hands zoom 1 and offsets 0 instead. Write stores only
 * enable, zoom and speed, so the mode and the drift state never reach a record.
 */
#include "QNM_Camera.h"

#include <cmath>
#include <cstdlib>

#include "ScreenLayout.h"
#include "core/EngineMath.h"
#include "core/ObjectRecord.h"
#include "core/RandomRange.h"

QNM_Camera::QNM_Camera() = default;

// Parameters copy their values only; their observers stay with the original.
QNM_Camera::QNM_Camera(const QNM_Camera& other)
    : QN_IOF_Item(other),
      enable(other.enable),
      zoom(other.zoom),
      speed(other.speed),
      mode(other.mode),
      x0(other.x0), x1(other.x1),
      y0(other.y0), y1(other.y1),
      t0(other.t0), t1(other.t1) {}

void QNM_Camera::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  stream.WriteULong(static_cast<unsigned long>(enable.Value()));
  stream.WriteUInt(zoom.Value());
  stream.WriteUInt(speed.Value());
}

void QNM_Camera::ReadFields(QN_IOF_Virtual& stream, QNM_Camera& camera, int /*version*/) {
  unsigned long enabled = 0;
  unsigned int zoomValue = 0;
  unsigned int speedValue = 0;
  stream.ReadULong(enabled);
  stream.ReadUInt(zoomValue);
  stream.ReadUInt(speedValue);
  camera.enable.StoreQuietly(enabled != 0 ? 1 : 0);
  camera.zoom.SetValue(kZoomRange.Hold(zoomValue), nullptr);
  camera.speed.SetValue(kSpeedRange.Hold(speedValue), nullptr);
}

void ReadCameraRecord(QN_IOF_Virtual& stream, QNM_Camera& camera) {
  const RecordHeader header = ReadRecordHeader(stream);
  QNM_Camera::ReadFields(stream, camera, header.version);
}

void QNM_Camera::FrameMove(double t) {
  speed.Tick(t);
  const double c = speed.ClockTime();
  float z = 1, x = 0, y = 0;
  if (enable.Value() != 0 && mode.Value() == kDrifting) {
    // The new segment starts at c, so share is 0 on this frame and the offsets stay where the
    // previous segment ended.
    if (c >= t1) PickTarget(c);
    z = zoom.Scaled();
    // Taken apart in double: only the share of the segment goes on as a float.
    const double span = t1 - t0;
    // A span of zero or less jumps straight to s = 1, the target.
    const float share = span > 0 ? static_cast<float>((c - t0) / span) : 1.0f;
    // Cosine easing gives s from 0 to 1 with zero slope at both ends. At share 0.5, s = (1 -
    // cos(pi/2))/2 = 0.5; at share 0.25, s is about 0.146.
    const float s = span > 0 ? (1.0f - std::cos(kPi * share)) / 2.0f : 1.0f;
    x = x0 + s * (x1 - x0);
    y = y0 + s * (y1 - y0);
  }
  lastZoom_ = z;
  lastX_ = x;
  lastY_ = y;
  ScreenLayout::Instance().SetCamera(z, x, y);
}

// Half of the segments hold still: an even draw keeps the offsets where the
// last move ended.
void QNM_Camera::PickTarget(double c) {
  t0 = c;
  x0 = x1;
  y0 = y1;
  if (std::rand() % 2 == 0) {
    t1 = t0 + kHoldTime;
    return;
  }
  // Each axis target is drawn from [-1, 1], and a move lasts between 5 and 7 clock seconds.
  x1 = RandomRange(-1, 1);
  y1 = RandomRange(-1, 1);
  t1 = t0 + RandomRange(kMinMoveTime, kMaxMoveTime);
}

void QNM_Camera::CopyFrom(const QNM_Camera& other) {
  enable.SetValue(other.enable.Value(), nullptr);
  zoom.SetScale(other.zoom.Scale(), other.zoom.Offset());
  zoom.SetValue(other.zoom.Value(), nullptr);
  speed.SetScale(other.speed.Scale(), other.speed.Offset());
  speed.SetValue(other.speed.Value(), nullptr);
  mode.SetValue(other.mode.Value(), nullptr);
  x0 = other.x0;
  x1 = other.x1;
  y0 = other.y0;
  y1 = other.y1;
  t0 = other.t0;
  t1 = other.t1;
}

void QNM_Camera::SetPlayedTime(double seconds) { speed.SetPlayedTime(seconds); }

bool QNM_Camera::StartDrift() {
  const bool wasDrifting = mode.Value() == kDrifting;
  mode.SetValue(kDrifting, nullptr);
  // With t1 at 0, the next drifting FrameMove sees c >= t1 and picks a segment that starts from
  // offset 0.
  x0 = x1 = y0 = y1 = t0 = t1 = 0;
  return wasDrifting;
}
