/*
 * Fields live in picture pixels, while the handles work in output pixels and are converted through
 * the current screen mapping; setters round back to whole pixels and store with no source.
 */
#include "MediaRectangle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "StoredRange.h"

namespace {

// Ties go to the even neighbour, as everywhere the layout rounds.
int RoundToNearest(float value) { return static_cast<int>(std::lrint(value)); }

}  // namespace

// Both overloads list the fields in record order, which Write and Read rely on, so change them
// together.
std::array<const MediaParamTB<int>*, MediaRectangle::kFieldCount> MediaRectangle::Fields() const {
  return {&left, &right, &top, &bottom, &x, &y};
}

std::array<MediaParamTB<int>*, MediaRectangle::kFieldCount> MediaRectangle::Fields() {
  return {&left, &right, &top, &bottom, &x, &y};
}

void MediaRectangle::Write(QN_IOF_Virtual& stream) const {
  // A negative int goes out as its bits, so -1 is written as 4294967295 and cast back by Read.
  for (const MediaParamTB<int>* field : Fields()) stream.WriteULong(static_cast<unsigned long>(field->Value()));
}

void MediaRectangle::Read(QN_IOF_Virtual& stream) {
  std::array<unsigned long, kFieldCount> values{};
  for (unsigned long& value : values) stream.ReadULong(value);
  const auto fields = Fields();
  // All six are read before any field is stored, and StoreQuietly makes each one its field's undo
  // baseline without notifying.
  for (std::size_t i = 0; i < kFieldCount; ++i)
    fields[i]->StoreQuietly(kPicturePixelRange.Hold(static_cast<int>(values[i])));
}

// With output scale (2, 2), a view point (100, 40) from ScreenToView becomes (50, 20) in output
// pixels.
PointF MediaRectangle::ToOutput(int pictureX, int pictureY) {
  const ScreenMapping& mapping = CurrentScreenMapping();
  const PointF view = mapping.ScreenToView({static_cast<float>(pictureX), static_cast<float>(pictureY)});
  const PointF scale = mapping.OutputScale();
  return {view.x / scale.x, view.y / scale.y};
}

MediaRectangle::PixelPoint MediaRectangle::ToPicture(float outX, float outY, bool clampToPicture) {
  const ScreenMapping& mapping = CurrentScreenMapping();
  const PointF scale = mapping.OutputScale();
  PointF picture = mapping.ViewToScreen({outX * scale.x, outY * scale.y});
  if (clampToPicture) {
    const PointF size = mapping.PictureSize();
    // A handle dragged to picture x = -12.3 is held at 0, so corners stay inside the picture.
    picture = {std::clamp(picture.x, 0.0f, size.x), std::clamp(picture.y, 0.0f, size.y)};
  }
  return {RoundToNearest(picture.x), RoundToNearest(picture.y)};
}

PointF MediaRectangle::GetScreenPosition() const { return ToOutput(x.Value(), y.Value()); }
PointF MediaRectangle::GetTopLeft() const { return ToOutput(left.Value(), top.Value()); }
PointF MediaRectangle::GetBottomRight() const { return ToOutput(right.Value(), bottom.Value()); }
PointF MediaRectangle::GetBottomLeft() const { return ToOutput(left.Value(), bottom.Value()); }
PointF MediaRectangle::GetTopRight() const { return ToOutput(right.Value(), top.Value()); }

// Each edge notifies only if it changed, and with no source its undo controller records no step.
void MediaRectangle::SetCorner(MediaParamT<int>& horizontal, MediaParamT<int>& vertical, float outX, float outY) {
  const PixelPoint pixel = ToPicture(outX, outY, true);
  horizontal.SetValue(pixel.x, nullptr);
  vertical.SetValue(pixel.y, nullptr);
}

void MediaRectangle::SetTopLeft(float outX, float outY) { SetCorner(left, top, outX, outY); }
void MediaRectangle::SetBottomRight(float outX, float outY) { SetCorner(right, bottom, outX, outY); }
void MediaRectangle::SetBottomLeft(float outX, float outY) { SetCorner(left, bottom, outX, outY); }
void MediaRectangle::SetTopRight(float outX, float outY) { SetCorner(right, top, outX, outY); }

void MediaRectangle::SetPositionFromScreen(float outX, float outY) {
  const PixelPoint pixel = ToPicture(outX, outY, false);
  x.SetValue(pixel.x, nullptr);
  y.SetValue(pixel.y, nullptr);
  // The rectangle's observers are told once, even when neither x nor y changed.
  NotifyObservers(nullptr);
}

bool MediaRectangle::ContainsScreenPoint(float outX, float outY) const {
  // Edges count as inside, and clamping first puts a point beyond the picture on its nearest edge.
  const PixelPoint pixel = ToPicture(outX, outY, true);
  return left.Value() <= pixel.x && pixel.x <= right.Value() && top.Value() <= pixel.y && pixel.y <= bottom.Value();
}
