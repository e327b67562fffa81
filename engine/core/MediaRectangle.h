// A rectangle in picture pixels: four edges (left, right, top, bottom) and a
// position (x, y), each with its own undo, so that a page's edit of any of
// them is one step. The preview's drag handles move and resize it in output
// pixels through the screen mapping (ScreenMapping.h); they record their own
// steps and set the values with no source.
//
// Record (no tag): left, right, top, bottom, x, y, each as an unsigned long
// holding the int's bits.
#pragma once

#include <array>
#include <cstddef>

#include "MediaParam.h"
#include "MediaParamT.h"
#include "QN_IOF_Virtual.h"
#include "ScreenMapping.h"

class MediaRectangle : public MediaParam {
 public:
  MediaParamT<int> left{0};
  MediaParamT<int> right{0};
  MediaParamT<int> top{0};
  MediaParamT<int> bottom{0};
  MediaParamT<int> x{0};
  MediaParamT<int> y{0};

  void Write(QN_IOF_Virtual& stream) const;
  // Takes the six values without notifying; on a failed read nothing changes.
  void Read(QN_IOF_Virtual& stream);

  // In output pixels.
  PointF GetScreenPosition() const;
  PointF GetTopLeft() const;
  PointF GetBottomRight() const;
  PointF GetBottomLeft() const;
  PointF GetTopRight() const;

  // The point (output pixels) is clamped to the picture; the two edges of the
  // corner take it, each notified with no source when it changed.
  void SetTopLeft(float outX, float outY);
  void SetBottomRight(float outX, float outY);
  void SetBottomLeft(float outX, float outY);
  void SetTopRight(float outX, float outY);

  // Not clamped: an object may be placed partly outside the picture. The
  // rectangle's own observers are told afterwards (no source).
  void SetPositionFromScreen(float outX, float outY);
  bool ContainsScreenPoint(float outX, float outY) const;

 private:
  static constexpr std::size_t kFieldCount = 6;  // in record order

  struct PixelPoint {
    int x;
    int y;
  };

  std::array<const MediaParamTB<int>*, kFieldCount> Fields() const;
  std::array<MediaParamTB<int>*, kFieldCount> Fields();

  static PointF ToOutput(int pictureX, int pictureY);
  static PixelPoint ToPicture(float outX, float outY, bool clampToPicture);
  static void SetCorner(MediaParamT<int>& horizontal, MediaParamT<int>& vertical, float outX, float outY);
};
