// lorvask_templates: the build step that writes, with the engine's own
// classes and stream writer, what the resource libraries and the installer
// take from the engine rather than from drawing:
//
//   lorvask_templates templates <folder> [<asset folder>]
//       the object templates and the resource-script fragments that embed
//       them (TemplateFiles.h); templates that carry data take it from the
//       asset folder (TemplateMakers.h);
//   lorvask_templates examples <folder> <music WAV file>
//       the example projects (ExampleProject.h), with the stock libraries
//       beside this program.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "ExampleProject.h"
#include "TemplateMakers.h"
#include "TemplateFiles.h"

namespace {

int Usage() {
  std::fputs(
      "usage: lorvask_templates templates <folder> [<asset folder>]\n"
      "       lorvask_templates examples <folder> <music WAV file>\n",
      stderr);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring_view command = argc > 1 ? argv[1] : L"";
  try {
    if (command == L"templates" && (argc == 3 || argc == 4)) {
      if (argc == 4) SetTemplateAssetFolder(argv[3]);
      WriteTemplateFiles(argv[2]);
    } else if (command == L"examples" && argc == 4) {
      WriteExampleProjects(argv[2], argv[3]);
    } else {
      return Usage();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lorvask_templates: %s\n", error.what());
    return 1;
  }
  return 0;
}
