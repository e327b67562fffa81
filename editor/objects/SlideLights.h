// The 2D lights that the editor offers a slide, one per light kind, and the
// plain light of a picture.
#pragma once

#include <memory>

#include "core/QN_String.h"
#include "render/QN_2D_Light.h"

// The int every slide stores to say which light the editor shows for it.
enum LightKind : int {
  kPlainLight = 0,
  kUnderwaterLight = 1,
  kLakeMirrorLight = 2,
  kFlameLight = 3,
  kWaterRingsLight = 4,
  kFallingCodeLight = 5,
  kGlassBallLight = 6,
};
inline constexpr int kLightKindCount = 7;

inline bool IsLightKind(int kind) { return kind >= 0 && kind < kLightKindCount; }

// A new light of the kind with its device objects made: the editor's form of
// the kind's light, or a plain light for kind 0. Null for a value that names
// no kind.
std::unique_ptr<QN_2D_Light> CreateLightOfKind(int kind);
