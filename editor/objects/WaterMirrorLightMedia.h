// The editor's lake mirror: each setting rebuilds the part of the lake that
// depends on it (geometry, bump map, wave scale, tint, reflection texture).
#pragma once

#include "EditorLight.h"
#include "render/FakeLake2D.h"

class WaterMirrorLightMedia : public EditorLight<WaterMirrorLightMedia, FakeLake2D> {
 public:
  WaterMirrorLightMedia();

  // A new lake also gets its bump map and reflection geometry at once.
  void AfterCreate();
};
