/*
 * Converts the region between picture fractions and pixels, runs the object's clock, and writes
 * and reads the "QN_ViewObjCtrl" record. Both constructors bind the pixel edges first and then
 * sync them from the fractions. Each pixel-edge change then reaches one of the OnPixel*Changed
 * handlers, which sets that edge's fraction. Every conversion reads the picture size from the
 * published layout at the moment it is called.
 */
#include "QN_ViewObjCtrl.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Particle.h"
#include "core/NestedRecord.h"
#include "core/RandomRange.h"
#include "core/TruncateInto.h"
#include "render/PictureLayout.h"

namespace {

// The speed at which one second of scene time is one second of object time.
constexpr float kSpeedToRate = 0.02f;

// Without a picture there is nothing to divide by: the fraction keeps its
// value rather than becoming NaN.
void SetFraction(float& fraction, int pixels, float extent) {
  // Example: pixel 400 on a picture 1600 wide gives 0.25; a zero-wide picture leaves the fraction
  // as it was.
  if (extent != 0) fraction = static_cast<float>(pixels) / extent;
}

}  // namespace

QN_ViewObjCtrl::QN_ViewObjCtrl() {
  BindPixelEdges();
  SyncPixelRegion();
}

// binders_ is not copied, so it starts empty here; the binders made below observe the copy's own
// pixel edges, not those of other.
QN_ViewObjCtrl::QN_ViewObjCtrl(const QN_ViewObjCtrl& other)
    : QN_ABObj_Constructor(other),
      pixelRegion(other.pixelRegion),
      speed(other.speed),
      movementBounds(other.movementBounds),
      regionLeft(other.regionLeft),
      regionRight(other.regionRight),
      regionTop(other.regionTop),
      regionBottom(other.regionBottom),
      frameStep(other.frameStep),
      objectTime(other.objectTime),
      rawStep(other.rawStep),
      lastTime(other.lastTime) {
  BindPixelEdges();
  SyncPixelRegion();
}

QN_ViewObjCtrl::~QN_ViewObjCtrl() = default;

// The binders wait for the first change: made from the current (possibly
// still empty) pixel edges they would overwrite the fractions, which are the
// truth.
void QN_ViewObjCtrl::BindPixelEdges() {
  using Binder = QN_FunLightCtrl<int, QN_ViewObjCtrl>;
  // Each binder is owned by binders_ and observes one edge, calling the given member with that
  // edge's new value.
  const auto bind = [this](MediaParamT<int>& edge, Binder::Setter setter) {
    binders_.Adopt(std::make_unique<Binder>(this, setter))->Observe(&edge);
  };
  bind(pixelRegion.left, &QN_ViewObjCtrl::OnPixelLeftChanged);
  bind(pixelRegion.right, &QN_ViewObjCtrl::OnPixelRightChanged);
  bind(pixelRegion.top, &QN_ViewObjCtrl::OnPixelTopChanged);
  bind(pixelRegion.bottom, &QN_ViewObjCtrl::OnPixelBottomChanged);
}

void QN_ViewObjCtrl::OnPixelLeftChanged(int value) { SetFraction(regionLeft, value, PictureWidth()); }
void QN_ViewObjCtrl::OnPixelRightChanged(int value) { SetFraction(regionRight, value, PictureWidth()); }
void QN_ViewObjCtrl::OnPixelTopChanged(int value) { SetFraction(regionTop, value, PictureHeight()); }
void QN_ViewObjCtrl::OnPixelBottomChanged(int value) { SetFraction(regionBottom, value, PictureHeight()); }

float QN_ViewObjCtrl::PictureWidth() { return static_cast<float>(PublishedPictureLayout().pictureWidth); }
float QN_ViewObjCtrl::PictureHeight() { return static_cast<float>(PublishedPictureLayout().pictureHeight); }

// Example: regionRight 0.7555 on a picture 1000 wide gives 755.5 and stores 755; -0.0015 gives
// -1.5 and stores -1.
void QN_ViewObjCtrl::SyncPixelRegion() {
  pixelRegion.left.SetValue(TruncateInto<int>(RegionLeftInPixels()), nullptr);
  pixelRegion.right.SetValue(TruncateInto<int>(RegionRightInPixels()), nullptr);
  pixelRegion.top.SetValue(TruncateInto<int>(RegionTopInPixels()), nullptr);
  pixelRegion.bottom.SetValue(TruncateInto<int>(RegionBottomInPixels()), nullptr);
}

float QN_ViewObjCtrl::RegionLeftInPixels() const { return regionLeft * PictureWidth(); }
float QN_ViewObjCtrl::RegionRightInPixels() const { return regionRight * PictureWidth(); }
float QN_ViewObjCtrl::RegionTopInPixels() const { return regionTop * PictureHeight(); }
float QN_ViewObjCtrl::RegionBottomInPixels() const { return regionBottom * PictureHeight(); }

D3DXVECTOR3 QN_ViewObjCtrl::RandomPointInRegion() const {
  const float x = RandomRange(RegionLeftInPixels(), RegionRightInPixels());
  const float y = RandomRange(RegionTopInPixels(), RegionBottomInPixels());
  return {x, y, 0.0f};
}

// fabs makes a jump back in time count as a forward step of the same length. Example: t going from
// 10.0 to 10.5 gives rawStep 0.1, and frameStep 0.2 x 50 x 0.02 = 0.2 at speed 50, or 0.4 at speed
// 100.
void QN_ViewObjCtrl::AdvanceClock(double t) {
  const auto dt = static_cast<float>(std::fabs(t - lastTime));
  rawStep = std::min(dt, kMaxRawStep);
  frameStep = std::min(dt, kMaxFrameStep) * static_cast<float>(speed.Value()) * kSpeedToRate;
  objectTime += frameStep;
  lastTime = t;
}

// This step has no cap, unlike AdvanceClock: 10 s of play at speed 100 gives object time 20.
// lastTime is not touched, so the next advance still measures from the previous time argument.
void QN_ViewObjCtrl::SetPlayedTime(double seconds) {
  objectTime = seconds * static_cast<double>(speed.Value()) * static_cast<double>(kSpeedToRate);
}

// With lastTime 0, the first AdvanceClock(t) sees a step of |t|, which is cut to 0.2 s and 0.1 s.
void QN_ViewObjCtrl::ResetClock() {
  frameStep = 0;
  objectTime = 0;
  rawStep = 0;
  lastTime = 0;
}

void QN_ViewObjCtrl::GetScreenQuad(ScreenQuad& quad) const {
  quad.SetRect(RegionLeftInPixels(), RegionTopInPixels(), RegionRightInPixels(), RegionBottomInPixels());
}

bool QN_ViewObjCtrl::HitTest(float /*x*/, float /*y*/) const { return false; }

// Example, region left 100, particle x 103, halfWidth 5: CrossesLeft is true (100 > 98) and
// IsBeyondLeft is false (100 > 108 fails). A negative halfWidth turns the Crosses test around,
// while the Beyond test is unaffected.
bool QN_ViewObjCtrl::IsBeyondLeft(const Particle& p) const {
  return RegionLeftInPixels() > p.position.x + std::fabs(p.halfWidth);
}
bool QN_ViewObjCtrl::IsBeyondRight(const Particle& p) const {
  return RegionRightInPixels() < p.position.x - std::fabs(p.halfWidth);
}
bool QN_ViewObjCtrl::IsBeyondTop(const Particle& p) const {
  return RegionTopInPixels() > p.position.y + std::fabs(p.halfHeight);
}
bool QN_ViewObjCtrl::IsBeyondBottom(const Particle& p) const {
  return RegionBottomInPixels() < p.position.y - std::fabs(p.halfHeight);
}
bool QN_ViewObjCtrl::CrossesLeft(const Particle& p) const { return RegionLeftInPixels() > p.position.x - p.halfWidth; }
bool QN_ViewObjCtrl::CrossesRight(const Particle& p) const {
  return RegionRightInPixels() < p.position.x + p.halfWidth;
}
bool QN_ViewObjCtrl::CrossesTop(const Particle& p) const { return RegionTopInPixels() > p.position.y - p.halfHeight; }
bool QN_ViewObjCtrl::CrossesBottom(const Particle& p) const {
  return RegionBottomInPixels() < p.position.y + p.halfHeight;
}

// The field order here must match ReadBaseRecord. Speed is the last field before the base record,
// so version 1 records, which lack it, still line up.
void QN_ViewObjCtrl::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  pixelRegion.Write(stream);
  stream.WriteFloat(regionLeft);
  stream.WriteFloat(regionRight);
  stream.WriteFloat(regionTop);
  stream.WriteFloat(regionBottom);
  stream.WriteBool(movementBounds);
  stream.WriteUInt(speed.Value());
  QN_ABObj_Constructor::Write(stream);
}

// A version 1 record has no speed, so the speed keeps the value it had before the read: 50 on a
// newly made object.
void QN_ViewObjCtrl::ReadBaseRecord(QN_IOF_Virtual& stream, QN_ViewObjCtrl& object) {
  const int version = ReadNestedRecordHeader(stream, kTag, kVersion);
  object.pixelRegion.Read(stream);
  ReadHeldFloat(stream, object.regionLeft, kRegionEdgeRange, 0);
  ReadHeldFloat(stream, object.regionRight, kRegionEdgeRange, 1);
  ReadHeldFloat(stream, object.regionTop, kRegionEdgeRange, 0);
  ReadHeldFloat(stream, object.regionBottom, kRegionEdgeRange, 1);
  stream.ReadBool(object.movementBounds);
  if (version >= 2) object.speed.StoreQuietly(ReadHeldUInt(stream, kSpeedRange));
  QN_ABObj_Constructor::ReadBaseRecord(stream, object);
}
