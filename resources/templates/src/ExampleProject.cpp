/*
 * Builds each example project in memory and writes it with the engine's project writer. A slide
 * gets a light of its kind aimed at its picture, drawn objects made from template recipes, and an
 * optional sound object. A project may also get music read from a file. LoadLinkedLibraryData then
 * fills the document manager with the data that the finished show's links name, and only after
 * that is the project written through that same manager.
 */
#include "ExampleProject.h"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LinkedData.h"
#include "RecordFile.h"
#include "TemplateMakers.h"
#include "core/ProjectFile.h"
#include "core/QN_AudioFile.h"
#include "core/QN_DocResManager.h"
#include "render/FakeLake2D.h"
#include "render/FakeUndervater.h"
#include "render/QN_MatrixCodeLight.h"
#include "render/QN_SlideShow_Light.h"
#include "render/QN_WaterRingLight.h"

namespace fs = std::filesystem;

namespace {

// The vector is sized from fs::file_size before the read. A short read or a zero-byte file throws,
// so an empty music file is rejected rather than embedded.
std::vector<std::byte> ReadWholeFile(const fs::path& path) {
  std::vector<std::byte> bytes(static_cast<std::size_t>(fs::file_size(path)));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in || bytes.empty()) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

// The engine class of each light a slide can show, with its own defaults:
// the settings the editor gives a new light of that kind.
std::unique_ptr<QN_2D_Light> MakeLight(ExampleLight kind) {
  // Every enumerator returns. The throw after the switch is reached only by an int cast to
  // ExampleLight that names none of them, such as 3, which the enum skips.
  switch (kind) {
    case ExampleLight::Plain:
      return std::make_unique<QN_2D_Light>();
    case ExampleLight::Underwater:
      return std::make_unique<FakeUndervater>();
    case ExampleLight::LakeMirror:
      return std::make_unique<FakeLake2D>();
    case ExampleLight::WaterRings:
      return std::make_unique<QN_WaterRingLight>();
    case ExampleLight::FallingCode:
      return std::make_unique<QN_MatrixCodeLight>();
  }
  throw std::runtime_error("no light of kind " + std::to_string(static_cast<int>(kind)));
}

SharedRef<QN_2D_Light> MakeSlideLight(const ExampleSlide& setup) {
  SharedRef<QN_2D_Light> light(MakeLight(setup.light));
  // The key names Lorvask.dll directly, with the slide's picture id as its stamp.
  light->picture.AssignKey(ResourceKey{L"Lorvask.dll", setup.picture});
  light->camera.enable.SetValue(1, nullptr);
  light->camera.zoom.SetValue(setup.cameraZoom, nullptr);
  light->camera.speed.SetValue(setup.cameraSpeed, nullptr);
  return light;
}

SharedRef<QN_ABObj_Constructor> MakeFromTemplate(int templateId) {
  const TemplateRecipe* recipe = FindTemplateRecipe(templateId);
  if (!recipe) throw std::runtime_error("no template " + std::to_string(templateId));
  return SharedRef<QN_ABObj_Constructor>(recipe->make());
}

SharedRef<QN_SlideContainer> MakeSlide(const ExampleSlide& setup) {
  auto slide = MakeShared<QN_SlideContainer>();
  slide->name.SetValue(setup.name, nullptr);
  slide->fadeIn.SetValue(setup.fadeIn, nullptr);
  slide->show.SetValue(setup.show, nullptr);
  slide->fadeOut.SetValue(setup.fadeOut, nullptr);
  // The enum's own int is stored, so a WaterRings slide stores 4, not its position in the enum.
  slide->lightKind.SetValue(static_cast<int>(setup.light), nullptr);
  slide->light = MakeSlideLight(setup);
  // Objects are added in the order of objectTemplates, which the slide struct documents as top
  // first.
  for (const int id : setup.objectTemplates) slide->objectRecords.push_back(MakeFromTemplate(id));
  // 0 marks a slide without a sound. Any other value must have a recipe, or MakeFromTemplate
  // throws.
  if (setup.soundTemplate != 0) slide->soundRecords.push_back(MakeFromTemplate(setup.soundTemplate));
  return slide;
}

void WriteExampleProject(const ExampleProject& example, const fs::path& path, const fs::path& music) {
  QN_DocResManager manager;
  QN_SlideShow_Light show;
  for (const ExampleSlide& setup : example.slides) show.slides.push_back(MakeSlide(setup));
  if (example.musicName)
    show.audio.push_back(
        MakeShared<QN_AudioFile>(example.musicName, QN_FileLink(example.musicFile, ReadWholeFile(music))));
  // This must come after every slide and the music are attached, because it loads only the keys
  // the show writes at this moment.
  LoadLinkedLibraryData(show, manager);
  WriteThroughEngineStream(path, [&](QN_IOF_Virtual& stream) { WriteProject(stream, show, manager); });
}

}  // namespace

// Each project goes to folder/fileName, and every call receives the same music path. The first
// throw stops the loop, leaving the later examples unwritten.
void WriteExampleProjects(const fs::path& folder, const fs::path& music) {
  for (const ExampleProject& example : kExampleProjects)
    WriteExampleProject(example, folder / example.fileName, music);
}
