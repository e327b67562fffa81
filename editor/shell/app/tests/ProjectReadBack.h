// A project file read as the players read it, through the engine's readers:
// what a test checks of what the editor saved.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "core/QN_DocResManager.h"
#include "render/QN_SlideShow_Light.h"

struct ProjectReadBack {
  QN_SlideShow_Light show;
  // Null when the file could not be read.
  std::unique_ptr<QN_DocResManager> resources;

  const QN_SlideContainer* Slide(std::size_t index) const {
    return index < show.slides.size() ? show.slides[index].get() : nullptr;
  }
  template <class Light>
  const Light* LightOf(std::size_t slide) const {
    return Slide(slide) ? dynamic_cast<const Light*>(Slide(slide)->light.get()) : nullptr;
  }
  // The slide's first object of the class, and of the name when one is given.
  template <class Object>
  const Object* FirstObject(std::size_t slide, const std::wstring& name = {}) const {
    if (!Slide(slide)) return nullptr;
    for (const auto& record : Slide(slide)->objectRecords) {
      const auto* object = dynamic_cast<const Object*>(record.get());
      if (object && (name.empty() || object->name == name)) return object;
    }
    return nullptr;
  }
};

std::unique_ptr<ProjectReadBack> ReadAsPlayersRead(const std::filesystem::path& path);
