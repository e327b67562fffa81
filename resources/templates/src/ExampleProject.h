// The example projects that the installer puts into the Examples folder, under
// the names the editor opens them by. Each shows its own 2D light over a
// picture drawn for it, with moving objects from the catalogue's templates and
// a sound from the sound library. Written with the engine's own project
// writer; every picture, mesh, effect source and sound that they name travels
// inside the file, so an example plays with no library beside it.
#pragma once

#include <array>
#include <filesystem>
#include <span>

#include "LibraryIds.h"

// The int a slide stores to say which 2D light it shows (the editor offers
// one light per kind).
enum class ExampleLight : int {
  Plain = 0,
  Underwater = 1,
  LakeMirror = 2,
  WaterRings = 4,
  FallingCode = 5,
};

struct ExampleSlide {
  const wchar_t* name;
  // Whole seconds.
  unsigned int fadeIn;
  unsigned int show;
  unsigned int fadeOut;
  // Raw camera settings (zoom 120 = 1.2 times, speed 50 = the clock's own rate).
  unsigned int cameraZoom;
  unsigned int cameraSpeed;
  ExampleLight light;
  // The background: a picture of Lorvask.dll.
  int picture;
  // Templates of the slide's drawn objects, top first.
  std::span<const int> objectTemplates;
  // Sound template of the slide's one sound object; 0 for none.
  int soundTemplate;
};

struct ExampleProject {
  const wchar_t* fileName;
  std::span<const ExampleSlide> slides;
  // The project's music (the synthesised tune); none when the name is null.
  const wchar_t* musicName;
  const wchar_t* musicFile;
};

inline constexpr int kAquariumObjects[] = {1102, 1105};
inline constexpr int kForestRainObjects[] = {1111, 1114};
inline constexpr int kForestEveningObjects[] = {1101};
inline constexpr int kMatrixObjects[] = {1105, 1113};
inline constexpr int kSeascapeObjects[] = {1101, 1112};

inline constexpr ExampleSlide kAquariumSlides[] = {
    {L"Reef", 2, 14, 2, 115, 30, ExampleLight::Underwater, LORVASK_PIC_EXAMPLE_AQUARIUM, kAquariumObjects,
     LORVASK_SOUND_CHIME},
};
inline constexpr ExampleSlide kForestSlides[] = {
    {L"Morning", 2, 12, 2, 120, 50, ExampleLight::WaterRings, LORVASK_PIC_EXAMPLE_FOREST, kForestRainObjects,
     LORVASK_SOUND_RAIN},
    {L"Evening", 2, 12, 2, 135, 35, ExampleLight::Plain, LORVASK_PIC_STOCK, kForestEveningObjects,
     LORVASK_SOUND_CHIRP},
};
inline constexpr ExampleSlide kMatrixSlides[] = {
    {L"Night city", 2, 14, 2, 110, 40, ExampleLight::FallingCode, LORVASK_PIC_EXAMPLE_MATRIX_CODE, kMatrixObjects,
     LORVASK_SOUND_CHIME},
};
inline constexpr ExampleSlide kSeascapeSlides[] = {
    {L"Bay", 2, 14, 2, 120, 40, ExampleLight::LakeMirror, LORVASK_PIC_EXAMPLE_SEASCAPE, kSeascapeObjects,
     LORVASK_SOUND_CHIRP},
};

// In the order of the editor's example list.
inline constexpr std::array kExampleProjects = {
    ExampleProject{L"Aquarium Example.kve", kAquariumSlides, nullptr, nullptr},
    ExampleProject{L"Forest Example.kve", kForestSlides, L"Forest walk", L"Forest walk.wav"},
    ExampleProject{L"Matrix Code Example.kve", kMatrixSlides, nullptr, nullptr},
    ExampleProject{L"Seascape Example.kve", kSeascapeSlides, nullptr, nullptr},
};

// Writes every example into the folder. Reads the pictures, meshes, effects
// and sounds from the libraries beside this program (as every program of the
// product finds them); fails when one of them cannot be read, rather than
// write an example that needs them at play time.
void WriteExampleProjects(const std::filesystem::path& folder, const std::filesystem::path& music);
