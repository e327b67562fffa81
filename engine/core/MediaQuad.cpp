/*
 * Writes the four corners as twelve floats, x, y, z per corner, and reads them back through
 * ReadPicturePoint (StoredRange.h) without notifying.
 */
#include "MediaQuad.h"

#include "StoredRange.h"

namespace {

using Corner = MediaParamT<D3DXVECTOR3>;

Corner Origin() { return Corner(D3DXVECTOR3(0, 0, 0)); }

}  // namespace

MediaQuad::MediaQuad() : corners{Origin(), Origin(), Origin(), Origin()} {}

// Copies values only: the base and each corner start without observers and with undo histories of
// their own.
MediaQuad::MediaQuad(const MediaQuad& other) : MediaParam(other), corners(other.corners) {}

void MediaQuad::Write(QN_IOF_Virtual& stream) const {
  for (const Corner& corner : corners) {
    const D3DXVECTOR3& point = corner.Value();
    stream.WriteFloat(point.x);
    stream.WriteFloat(point.y);
    stream.WriteFloat(point.z);
  }
}

void MediaQuad::Read(QN_IOF_Virtual& stream) {
  std::array<D3DXVECTOR3, kCorners> points;
  // A coordinate that is not a number goes to the picture's origin.
  for (D3DXVECTOR3& point : points) point = ReadPicturePoint(stream, D3DXVECTOR3(0, 0, 0));
  // All four points are read before any corner changes.
  for (std::size_t i = 0; i < kCorners; ++i) corners[i].StoreQuietly(points[i]);
}
