// The example project that the installer puts into the Examples folder (under
// the name the editor opens its forest example by): slides that show the
// stock picture of Lorvask.dll with the plain 2D light and its drifting
// camera, a bird from the sound library on the first slide, and a tune as the
// project's music. Written with the engine's own project writer; the picture,
// the bird's sound and the tune travel inside the file.
#pragma once

#include <array>
#include <filesystem>

#include "LibraryIds.h"

struct ExampleSlide {
  const wchar_t* name;
  // Whole seconds.
  unsigned int fadeIn;
  unsigned int show;
  unsigned int fadeOut;
  // Raw camera settings (zoom 120 = 1.2 times, speed 50 = the clock's own rate).
  unsigned int cameraZoom;
  unsigned int cameraSpeed;
  // Sound template of the slide's one sound object; 0 for none.
  int soundTemplate;
};

inline constexpr const wchar_t* kExampleFileName = L"Forest Example.kve";
inline constexpr std::array kExampleSlides = {
    ExampleSlide{L"Morning", 2, 12, 2, 120, 50, LORVASK_SOUND_CHIRP},
    ExampleSlide{L"Evening", 2, 12, 2, 135, 35, 0},
};
inline constexpr const wchar_t* kExampleMusicName = L"Forest walk";
inline constexpr const wchar_t* kExampleMusicFile = L"Forest walk.wav";

// Reads the stock picture and the sounds from the libraries beside this
// program (as every program of the product finds them); fails when one of them
// cannot be read, rather than write an example that needs them at play time.
void WriteExampleProject(const std::filesystem::path& project, const std::filesystem::path& music);
