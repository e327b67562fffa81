// Numbers that a project stores are outside input: a reader holds each one to
// the range that the editor offers for it, so that a crafted or damaged file
// asks for no more memory, time or arithmetic range than the largest value the
// editor writes. The editor's number boxes take their ranges from the same
// constants. A stored float that is not finite takes the field's default.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "QN_IOF_Virtual.h"

template <class T>
struct StoredRange {
  T low;
  T high;

  constexpr T Hold(T value) const { return std::clamp(value, low, high); }
  constexpr bool Contains(T value) const { return low <= value && value <= high; }
};

// The finite value, or the field's default for NaN and the infinities.
inline float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// A finite value held to the range; NaN and the infinities take the default.
inline float HoldFinite(float value, const StoredRange<float>& range, float fallback) {
  return std::isfinite(value) ? range.Hold(value) : fallback;
}

// Percent settings: the sliders' (a trackbar's own range) and boxes' 0 to 100.
inline constexpr StoredRange<unsigned int> kPercentRange{0, 100};

// The largest picture side that the programs draw: the largest texture that
// Direct3D 9 devices are asked to take (D3DX scales larger pictures down to
// the device's limit, and no device of the target machines exceeds this).
inline constexpr std::uint32_t kLargestPictureSide = 8192;

// Positions and extents in picture pixels, as the editor's handles and number
// boxes give them: within a largest picture's side beyond either edge, so that
// sums and differences of two of them stay far inside int.
inline constexpr StoredRange<int> kPicturePixelRange{-2 * static_cast<int>(kLargestPictureSide),
                                                     2 * static_cast<int>(kLargestPictureSide)};
inline constexpr StoredRange<float> kPicturePixelRangeF{static_cast<float>(kPicturePixelRange.low),
                                                        static_cast<float>(kPicturePixelRange.high)};

// Speeds in picture pixels per second of object time: a largest picture's
// side beyond its width either way.
inline constexpr StoredRange<float> kPictureSpeedRange = kPicturePixelRangeF;
// A sway either way, in degrees.
inline constexpr StoredRange<float> kSwayDegreesRange{-360.0f, 360.0f};

// Reads a float field; NaN and the infinities give the field's default.
inline void ReadFiniteFloat(QN_IOF_Virtual& stream, float& field, float fallback) {
  float stored = fallback;
  stream.ReadFloat(stored);
  field = FiniteOr(stored, fallback);
}

// Reads a float field held to the range; NaN and the infinities give the
// field's default.
inline void ReadHeldFloat(QN_IOF_Virtual& stream, float& field, const StoredRange<float>& range, float fallback) {
  float stored = fallback;
  stream.ReadFloat(stored);
  field = HoldFinite(stored, range, fallback);
}

// Reads a point (floats x, y, z) in picture pixels; a coordinate that is not
// finite takes the fallback's.
template <class Vector3>
Vector3 ReadPicturePoint(QN_IOF_Virtual& stream, const Vector3& fallback) {
  Vector3 point = fallback;
  ReadHeldFloat(stream, point.x, kPicturePixelRangeF, fallback.x);
  ReadHeldFloat(stream, point.y, kPicturePixelRangeF, fallback.y);
  ReadHeldFloat(stream, point.z, kPicturePixelRangeF, fallback.z);
  return point;
}

// Reads an unsigned int field held to the range.
inline unsigned int ReadHeldUInt(QN_IOF_Virtual& stream, const StoredRange<unsigned int>& range) {
  unsigned int stored = 0;
  stream.ReadUInt(stored);
  return range.Hold(stored);
}
