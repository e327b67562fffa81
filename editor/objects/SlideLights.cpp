/*
 * Turns a light kind into a new light by calling the factory stored at that kind's index in a
 * fixed table, so the table's order must follow the kind numbers exactly.
 */
#include "SlideLights.h"

#include "FireLightMedia2.h"
#include "GlobeMedia.h"
#include "MatrixMedia.h"
#include "UnderwaterLightMedia.h"
#include "WaterMirrorLightMedia.h"
#include "WaterRingsLightMedia.h"

namespace {

std::unique_ptr<QN_2D_Light> CreatePlainLight() { return CreateDefault2DLight(qn_string()); }

using LightFactory = std::unique_ptr<QN_2D_Light> (*)();

// Indexed by light kind.
constexpr LightFactory kFactories[kLightKindCount] = {
    &CreatePlainLight,
    &UnderwaterLightMedia::Create,
    &WaterMirrorLightMedia::Create,
    &FireLightMedia2::Create,
    &WaterRingsLightMedia::Create,
    &MatrixMedia::Create,
    &GlobeMedia::Create,
};

}  // namespace

std::unique_ptr<QN_2D_Light> CreateLightOfKind(int kind) {
  // Kinds outside 0..6, such as -1 or 7, return null without reading the table.
  return IsLightKind(kind) ? kFactories[kind]() : nullptr;
}
