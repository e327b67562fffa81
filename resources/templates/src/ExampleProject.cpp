#include "ExampleProject.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "RecordFile.h"
#include "TemplateMakers.h"
#include "core/ProjectFile.h"
#include "core/QN_AudioFile.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_WAV_Constructor.h"
#include "render/QN_SlideShow_Light.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::byte> ReadWholeFile(const fs::path& path) {
  std::vector<std::byte> bytes(static_cast<std::size_t>(fs::file_size(path)));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in || bytes.empty()) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

// The data of a key as the document holds it for saving; an example must not
// depend on the libraries at play time.
void RequireStoredData(const QN_DocResManager& manager, const ResourceKey& key) {
  const auto records = manager.Table().workingSet.find(key);
  if (records == manager.Table().workingSet.end() || records->second.empty() ||
      records->second.front().blob.Size() == 0)
    throw std::runtime_error("no data for " + fs::path(key.name).string() + " " + std::to_string(key.stamp) +
                             ": the libraries must lie beside this program");
}

SharedRef<QN_2D_Light> MakeStockPictureLight(const ExampleSlide& setup, QN_DocResManager& manager) {
  auto light = MakeShared<QN_2D_Light>();
  light->picture.AssignKey(QN_2D_Light::DefaultPictureKey());
  light->picture.LoadIntoDocument(manager);
  RequireStoredData(manager, light->picture.Key());
  light->camera.enable.SetValue(1, nullptr);
  light->camera.zoom.SetValue(setup.cameraZoom, nullptr);
  light->camera.speed.SetValue(setup.cameraSpeed, nullptr);
  return light;
}

void AddTemplateSound(QN_SlideContainer& slide, int templateId, QN_DocResManager& manager) {
  const TemplateRecipe* recipe = FindTemplateRecipe(templateId);
  if (!recipe) throw std::runtime_error("no sound template " + std::to_string(templateId));
  SharedRef<QN_ABObj_Constructor> sound(recipe->make());
  if (const auto* wav = dynamic_cast<const QN_WAV_Constructor*>(sound.get())) {
    manager.GetLinkRecord(wav->soundLink.Key());
    RequireStoredData(manager, wav->soundLink.Key());
  }
  slide.soundRecords.push_back(std::move(sound));
}

SharedRef<QN_SlideContainer> MakeSlide(const ExampleSlide& setup, QN_DocResManager& manager) {
  auto slide = MakeShared<QN_SlideContainer>();
  slide->name.SetValue(setup.name, nullptr);
  slide->fadeIn.SetValue(setup.fadeIn, nullptr);
  slide->show.SetValue(setup.show, nullptr);
  slide->fadeOut.SetValue(setup.fadeOut, nullptr);
  slide->light = MakeStockPictureLight(setup, manager);
  if (setup.soundTemplate != 0) AddTemplateSound(*slide, setup.soundTemplate, manager);
  return slide;
}

}  // namespace

void WriteExampleProject(const fs::path& project, const fs::path& music) {
  QN_DocResManager manager;
  QN_SlideShow_Light show;
  for (const ExampleSlide& setup : kExampleSlides) show.slides.push_back(MakeSlide(setup, manager));
  show.audio.push_back(MakeShared<QN_AudioFile>(kExampleMusicName, QN_FileLink(kExampleMusicFile, ReadWholeFile(music))));
  WriteThroughEngineStream(project, [&](QN_IOF_Virtual& stream) { WriteProject(stream, show, manager); });
}
