/*
 * Holds the installed mapping behind one pointer that starts at an identity mapping, so
 * CurrentScreenMapping always has an object to dereference; installing null puts the identity
 * back.
 */
#include "ScreenMapping.h"

#include <limits>

namespace {

class IdentityMapping final : public ScreenMapping {
 public:
  PointF ScreenToView(PointF picture) const override { return picture; }
  PointF ViewToScreen(PointF backBuffer) const override { return backBuffer; }
  PointF OutputScale() const override { return {1, 1}; }
  PointF PictureSize() const override {
    // The largest float stands for a picture with no bound.
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    return {kUnbounded, kUnbounded};
  }
};

const IdentityMapping kIdentity;
const ScreenMapping* installed = &kIdentity;

}  // namespace

void InstallScreenMapping(const ScreenMapping* mapping) { installed = mapping ? mapping : &kIdentity; }

const ScreenMapping& CurrentScreenMapping() { return *installed; }
