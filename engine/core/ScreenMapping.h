// What the parameter rectangles need of the program's screen layout: the
// mapping between picture pixels, back-buffer pixels and output (window)
// pixels. The render layer owns the layout and installs a mapping over it; until
// it does, every space is the same and nothing bounds the picture.
#pragma once

struct PointF {
  float x = 0;
  float y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

class ScreenMapping {
 public:
  virtual ~ScreenMapping() = default;
  // A picture point to the back buffer, over the fitted picture quad.
  virtual PointF ScreenToView(PointF picture) const = 0;
  // The inverse of ScreenToView, with the layout's zoom taken into account.
  virtual PointF ViewToScreen(PointF backBuffer) const = 0;
  // Back-buffer pixels per output pixel, in x and in y.
  virtual PointF OutputScale() const = 0;
  // The picture's width and height in pixels.
  virtual PointF PictureSize() const = 0;
};

// The mapping stays the caller's; null puts the default back.
void InstallScreenMapping(const ScreenMapping* mapping);
const ScreenMapping& CurrentScreenMapping();
