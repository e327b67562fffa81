// Four free corners (picture pixels; z is carried along), each a parameter of
// its own with its own undo, all (0, 0, 0) at first. The flame area of the
// fire effect is one.
//
// Record (no tag): the four corners in order, each as three floats x, y, z.
#pragma once

#include <d3dx9math.h>

#include <array>
#include <span>

#include "MediaParam.h"
#include "MediaParamT.h"
#include "QN_IOF_Virtual.h"

class MediaQuad : public MediaParam {
 public:
  static constexpr std::size_t kCorners = 4;

  MediaQuad();
  MediaQuad(const MediaQuad& other);

  std::array<MediaParamT<D3DXVECTOR3>, kCorners> corners;

  void Write(QN_IOF_Virtual& stream) const;
  // Takes the corners without notifying; on a failed read nothing changes.
  void Read(QN_IOF_Virtual& stream);

  // Copies each corner's x and y into the vertex of the same index (the
  // vertices of a screen quad, or anything else with float x and y).
  template <class Vertex>
  void GetCorners(std::span<Vertex, kCorners> vertices) const {
    for (std::size_t i = 0; i < kCorners; ++i) {
      vertices[i].x = corners[i].Value().x;
      vertices[i].y = corners[i].Value().y;
    }
  }
};
