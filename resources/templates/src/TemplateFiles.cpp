/*
 * Writes one record file per recipe into the folder's templates subfolder, and one resource-script
 * fragment per library listing that library's records. The map is seeded with four libraries, so
 * each of them gets a fragment even without entries. Records go through WriteThroughEngineStream.
 * Fragments use their own partial-then-rename write, so neither kind appears under its final name
 * half written.
 */
#include "TemplateFiles.h"

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "RecordFile.h"
#include "TemplateMakers.h"

namespace fs = std::filesystem;

namespace {

// Slot 1101 gives "template_1101.kqb".
std::string TemplateFileName(int id) { return "template_" + std::to_string(id) + ".kqb"; }

// "Lorvask_sound.dll" -> "Lorvask_sound_templates.rc".
fs::path FragmentName(std::wstring_view library) {
  return fs::path(library).stem().wstring() + L"_templates.rc";
}

void WriteFragment(const fs::path& path, std::wstring_view library, const std::string& entries) {
  fs::path partial = path;
  partial += L".partial";
  {
    std::ofstream out(partial, std::ios::trunc);
    out << "// The object templates of " << fs::path(library).string()
        << ", written by the template step of the build.\n"
        << entries;
    // The check comes after all output, so a failure in any insertion is caught. The block closes
    // the stream before the rename.
    if (!out) throw std::runtime_error("cannot write " + partial.string());
  }
  fs::rename(partial, path);
}

}  // namespace

void WriteTemplateFiles(const fs::path& folder) {
  const fs::path templates = folder / L"templates";
  std::map<std::wstring_view, std::string> fragments = {{LibraryOf(Catalogue::Moving), ""},
                                                        {LibraryOf(Catalogue::Sounds), ""},
                                                        {LibraryOf(Catalogue::FirstAddonMoving), ""},
                                                        {LibraryOf(Catalogue::SecondAddonMoving), ""}};
  for (const TemplateRecipe& recipe : TemplateRecipes()) {
    const auto object = recipe.make();
    WriteThroughEngineStream(templates / TemplateFileName(recipe.slotId),
                             [&](QN_IOF_Virtual& stream) { object->Write(stream); });
    // A library outside the four seeded ones is added by operator[] and still gets a fragment.
    // Each line reads like: 1101 KQB "templates/template_1101.kqb".
    fragments[LibraryOf(SlotById(recipe.slotId).catalogue)] +=
        std::to_string(recipe.slotId) + " KQB \"templates/" + TemplateFileName(recipe.slotId) + "\"\n";
  }
  for (const auto& [library, entries] : fragments) WriteFragment(templates / FragmentName(library), library, entries);
}
