/*
 * Reads a project file the way players read it: the engine's readers are linked first, then the
 * show's fields go through the player light class's own reader.
 */
#include "ProjectReadBack.h"

#include "core/ProjectFile.h"
#include "render/EngineReaders.h"

std::unique_ptr<ProjectReadBack> ReadAsPlayersRead(const std::filesystem::path& path) {
  LinkEngineReaders();
  auto project = std::make_unique<ProjectReadBack>();
  project->resources = ReadProjectFromFile(path.wstring(), [&](QN_IOF_Virtual& stream, int version) {
    QN_SlideShow_Light::ReadFields(stream, project->show, version);
  });
  PublishDocResManager(nullptr);
  return project;
}
