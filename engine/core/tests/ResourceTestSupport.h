// Helpers of the tests of links and document resources: pictures and meshes
// made by the tests themselves (BMP, animated GIF, a text .x cube), temporary
// files with a chosen extension and modification time, the fixture libraries
// beside the test program, and the markers that the fixture libraries' code
// leaves when it runs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"

// --- pictures ----------------------------------------------------------------

// A 24-bit BMP file of width x height pixels, each 0xRRGGBB from colour(x, y)
// (y = 0 is the top row).
Bytes MakeBmp(int width, int height, std::uint32_t (*colour)(int x, int y));
Bytes MakeSolidBmp(int width, int height, std::uint32_t rgb);

// One image of an animated GIF: a palette index per pixel, row by row from the
// top, and its display time in hundredths of a second.
struct GifImage {
  std::vector<std::uint8_t> indices;
  int delayCentiseconds = 0;
};
// A GIF89a file with a global palette of four 0xRRGGBB colours; more than one
// image adds the looping extension. Every image covers the whole screen.
Bytes MakeGif(int width, int height, const std::uint32_t (&palette)[4], const std::vector<GifImage>& images);

// A cube with corners at +-1 on every axis: 8 vertices with texture
// coordinates, 12 faces, as a text .x file.
Bytes CubeXFile();

// --- files -------------------------------------------------------------------

// A file in the temporary folder with the given extension (".gif"), removed with
// the object.
class NamedTempFile {
 public:
  NamedTempFile(const std::wstring& extension, const Bytes& contents);
  ~NamedTempFile();
  NamedTempFile(const NamedTempFile&) = delete;
  NamedTempFile& operator=(const NamedTempFile&) = delete;

  const std::wstring& Path() const { return path_; }
  // Sets the last write time to seconds since 1970.
  void SetModificationTime(std::int64_t seconds) const;

 private:
  std::wstring path_;
};

// --- the fixture libraries ---------------------------------------------------

std::wstring TestProgramFolder();

// Resources of every fixture library (fixtures/library.rc).
inline constexpr int kNotAPicture = 5;        // "KQB": nine bytes "LORVASK-5"
inline constexpr int kTwoFramePicture = 20;   // "KQB" frame set: red, blue; 0.25 s, 0.5 s
inline constexpr int kBarePicture = 21;       // "KQB": a bare BMP file, magenta
inline constexpr int kFillEffect = 30;        // RT_RCDATA: compiled effect, "Main" fills with "Colour"
// The test program's own "KQB" frame set of one green frame (fixtures/own_pictures.rc).
inline constexpr int kOwnGreenPicture = 40;

inline constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kMagenta = 0xFF00FF, kGreen = 0x00FF00;

// Whether the code of the fixture library at this path ever ran in this
// process (it leaves a named event when it does).
bool FixtureCodeRan(const std::wstring& libraryPath);

// A "KQB" picture frame set: the times, then one file link record (id 0, no
// module, no name) per frame.
Bytes FrameSetBytes(const std::vector<float>& times, const std::vector<Bytes>& frames);
// Fixture picture 20 as the libraries hold it.
Bytes TwoFramePictureBytes();
