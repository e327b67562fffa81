// A scene that holds one object of every scene class: the catalogue templates
// of the resource library (TemplateMakers.h), in one slide under the light of
// any kind. Pictures, meshes and effects then come from the library beside the
// test program, as in the players.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/SharedRef.h"
#include "objects/QN_ABObj.h"
#include "render/QN_2D_Light.h"
#include "render/QN_SlideContainer.h"
#include "render/QN_SlideShow_Light.h"

// Light kinds as the slides store them: 0 plain picture, 1 underwater, 2 lake
// mirror, 3 flame, 4 water rings, 5 falling code, 6 glass ball.
inline constexpr int kEveryLightKind[] = {0, 1, 2, 3, 4, 5, 6};
const char* LightKindName(int kind);

// A new engine light of the kind, its device objects made.
std::unique_ptr<QN_2D_Light> MakeLightOfKind(int kind);

// One new object of every template; sounds only when asked for.
std::vector<std::unique_ptr<QN_ABObj_Constructor>> MakeEveryTemplate(bool withSounds);

// A slide of the kind holding every template as a record (sounds among the
// slide's sounds), not yet rebuilt.
SharedRef<QN_SlideContainer> MakeEveryClassSlide(int lightKind, bool withSounds);

// A show of one such slide, rebuilt (runtime objects made).
void FillWithEveryClass(QN_SlideShow_Light& show, int lightKind, bool withSounds);

// A whole project: one such slide under every light, the sounds in the first.
void WriteEveryClassProject(QN_IOF_Virtual& stream);

// The largest block that a read of a project of this size may ask for:
// generous for what a read keeps (objects, strings, vectors grown by
// doubling), far below what an unchecked count or size would ask for.
std::size_t ProjectReadAllocationLimit(std::size_t projectSize);
