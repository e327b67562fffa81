/*
 * Builds test scenes holding one object of every catalogue template under a chosen light.
 * MakeEveryTemplate makes the objects, and MakeEveryClassSlide sorts them into a slide's records
 * and attaches a light from MakeLightOfKind. FillWithEveryClass adds such a slide to a show and
 * rebuilds it, and WriteEveryClassProject writes one slide per light kind.
 * ProjectReadAllocationLimit gives the tests a ceiling for allocations made while reading a
 * project back.
 */
#include "EveryClassScene.h"

#include "TemplateMakers.h"
#include "core/ProjectFile.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_Sound.h"
#include "render/FakeLake2D.h"
#include "render/FakeUndervater.h"
#include "render/QN_FlameLight.h"
#include "render/QN_GlassBallLight.h"
#include "render/QN_MatrixCodeLight.h"
#include "render/QN_WaterRingLight.h"

const char* LightKindName(int kind) {
  static const char* const kNames[] = {"Plain", "Underwater", "LakeMirror", "Flame",
                                       "WaterRings", "FallingCode", "GlassBall"};
  // A kind outside 0..6 gives "Unknown" instead of indexing past the table.
  return kind >= 0 && kind < 7 ? kNames[kind] : "Unknown";
}

std::unique_ptr<QN_2D_Light> MakeLightOfKind(int kind) {
  switch (kind) {
    case 1: return CreateFakeUndervater(L"");
    case 2: return CreateFakeLake2D(L"");
    case 3: return CreateFlameLight(L"");
    case 4: return CreateWaterRingLight(L"");
    case 5: return CreateMatrixCodeLight(L"");
    case 6: return CreateGlassBallLight(L"");
    // Any kind other than 1 to 6, including the plain kind 0, gets the default light.
    default: return CreateDefault2DLight(qn_string());
  }
}

std::vector<std::unique_ptr<QN_ABObj_Constructor>> MakeEveryTemplate(bool withSounds) {
  std::vector<std::unique_ptr<QN_ABObj_Constructor>> objects;
  for (const TemplateRecipe& recipe : TemplateRecipes()) {
    auto object = recipe.make();
    // A recipe that makes nothing is skipped.
    if (!object) continue;
    if (!withSounds && dynamic_cast<QN_Sound_Ctrl*>(object.get())) continue;
    objects.push_back(std::move(object));
  }
  return objects;
}

SharedRef<QN_SlideContainer> MakeEveryClassSlide(int lightKind, bool withSounds) {
  SharedRef<QN_SlideContainer> slide(std::make_unique<QN_SlideContainer>());
  slide->lightKind.StoreQuietly(lightKind);
  slide->light = SharedRef<QN_2D_Light>(MakeLightOfKind(lightKind));
  for (auto& object : MakeEveryTemplate(withSounds)) {
    // Sound controls go into the sound records, and every other object into the object records.
    auto& list = dynamic_cast<QN_Sound_Ctrl*>(object.get()) ? slide->soundRecords : slide->objectRecords;
    list.emplace_back(std::move(object));
  }
  return slide;
}

void FillWithEveryClass(QN_SlideShow_Light& show, int lightKind, bool withSounds) {
  show.slides.push_back(MakeEveryClassSlide(lightKind, withSounds));
  show.RebuildSlides();
}

void WriteEveryClassProject(QN_IOF_Virtual& stream) {
  QN_SlideShow_Light show;
  // Only kind 0's slide gets sounds, so each sound template appears once in the project.
  for (int kind : kEveryLightKind) show.slides.push_back(MakeEveryClassSlide(kind, kind == 0));
  QN_DocResManager resources;
  WriteProject(stream, show, resources);
}

// For example, a 1 MiB project allows 32 MiB plus 1 MiB, which is 33 MiB.
std::size_t ProjectReadAllocationLimit(std::size_t projectSize) { return 32 * projectSize + (1u << 20); }
