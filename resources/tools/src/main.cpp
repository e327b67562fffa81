// lorvask_assets: draws the stock pictures, builds the stock meshes and
// synthesises the stock sounds of the resource libraries, and writes them in
// the forms the libraries embed.
//
//   lorvask_assets <output folder>
//
// Writes pictures/picture_<id>.kqb (the frame set) with pictures/picture_<id>.png
// (the same picture, to look at), the same for the programs' own pictures
// under program/, meshes/mesh_<id>.x, sounds/sound_<id>.wav,
// music/example_music.wav (the example project's music) and install/arrow.png.
// Everything is drawn from fixed seeds: the same build makes the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "FrameSet.h"
#include "LibraryIds.h"
#include "ProgramPictureIds.h"
#include "Mesh.h"
#include "Pictures.h"
#include "Png.h"
#include "Sounds.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// One picture to write. The id names both output files. frameName is the name of the single frame
// inside the .kqb frame set. draw makes the image afresh on each call. channels goes to EncodePng,
// and those same PNG bytes fill both the loose .png and the frame.
struct PictureAsset {
  int id;
  const wchar_t* frameName;
  Image (*draw)();
  PngChannels channels;
};

// Pictures are written in this order. File names come from the id alone, so two entries with the
// same id would write the same two files, and the later entry's bytes would be the ones left.
const PictureAsset kPictures[] = {
    {LORVASK_PIC_STOCK, L"stock_landscape.png", DrawStockLandscape, PngChannels::Rgb},
    {LORVASK_PIC_BUTTERFLY_BODY, L"butterfly_body.png", DrawButterflyBody, PngChannels::Rgb},
    {LORVASK_PIC_FLAME_LIGHT_FIRE, L"flame_band.png", DrawFlameBand, PngChannels::Rgb},
    {LORVASK_PIC_FIRE_NOISE, L"fire_noise.png", DrawFireNoise, PngChannels::Rgb},
    {LORVASK_PIC_GLYPHS, L"code_glyphs.png", DrawGlyphStrip, PngChannels::Rgba},
    {LORVASK_PIC_GLASS_HIGHLIGHT, L"glass_highlight.png", DrawGlassHighlight, PngChannels::Rgba},
    {LORVASK_PIC_GLASS_SHADE, L"glass_shade.png", DrawGlassShade, PngChannels::Rgba},
    {LORVASK_PIC_GLASS_STAND, L"glass_stand.png", DrawGlassStand, PngChannels::Rgba},
    {LORVASK_PIC_FLAME_BUMP, L"flame_bump.png", DrawFlameBump, PngChannels::Rgb},
    {LORVASK_PIC_CLOCK_FACE, L"clock_face.png", DrawClockFace, PngChannels::Rgba},
    {LORVASK_PIC_CLOCK_HANDS, L"clock_hands.png", DrawClockHands, PngChannels::Rgba},
    {LORVASK_PIC_WATER_BUMP, L"water_bump.png", DrawWaterBump, PngChannels::Rgb},
    {LORVASK_PIC_FIRE_SHAPE, L"fire_shape.png", DrawFireShape, PngChannels::Rgb},
    {LORVASK_PIC_FIRE_NOISE_STREAKS, L"fire_streaks.png", DrawStreakNoise, PngChannels::Rgb},
    {LORVASK_PIC_PATTERN, L"flower_pattern.png", DrawPatternTile, PngChannels::Rgba},
    {LORVASK_PIC_BIRDS, L"birds.png", DrawBirdStrip, PngChannels::Rgba},
    {LORVASK_PIC_FISH, L"fish.png", DrawFish, PngChannels::Rgba},
    {LORVASK_PIC_GHOST, L"ghost.png", DrawGhost, PngChannels::Rgba},
    {LORVASK_PIC_SPARKLE, L"sparkle.png", DrawSparkle, PngChannels::Rgba},
    {LORVASK_PIC_FOG, L"fog.png", DrawFogCloud, PngChannels::Rgba},
    {LORVASK_PIC_LIGHTNING, L"lightning.png", DrawLightningBolt, PngChannels::Rgba},
    {LORVASK_PIC_LIGHT_RAY, L"light_ray.png", DrawLightRay, PngChannels::Rgba},
    {LORVASK_PIC_RAIN_DROP, L"rain_drop.png", DrawRainDrop, PngChannels::Rgba},
    {LORVASK_PIC_GRASS_BLADE, L"grass_blade.png", DrawGrassBlade, PngChannels::Rgba},
    {LORVASK_PIC_FLOWER, L"flower.png", DrawFlower, PngChannels::Rgba},
    {LORVASK_PIC_DISCHARGE, L"discharge.png", DrawDischargeStrip, PngChannels::Rgba},
    {LORVASK_PIC_BUTTERFLY_WING, L"butterfly_wing.png", DrawButterflyWing, PngChannels::Rgb},
    {LORVASK_PIC_LEAF, L"leaf.png", DrawLeaf, PngChannels::Rgba},
    {LORVASK_PIC_EXAMPLE_AQUARIUM, L"aquarium.png", DrawAquarium, PngChannels::Rgb},
    {LORVASK_PIC_EXAMPLE_FOREST, L"forest.png", DrawForest, PngChannels::Rgb},
    {LORVASK_PIC_EXAMPLE_MATRIX_CODE, L"night_city.png", DrawNightCity, PngChannels::Rgb},
    {LORVASK_PIC_EXAMPLE_SEASCAPE, L"seascape.png", DrawSeascape, PngChannels::Rgb},
};

// The programs' own pictures, written under program/ in the same form.
const PictureAsset kProgramPictures[] = {
    {PROGRAM_PIC_WAVE_HEIGHTS, L"wave_heights.png", DrawWaveHeights, PngChannels::Rgb},
    {PROGRAM_PIC_HANDLE_LEFT_TOP, L"handle_left_top.png", DrawHandleLeftTop, PngChannels::Rgba},
    {PROGRAM_PIC_HANDLE_RIGHT_TOP, L"handle_right_top.png", DrawHandleRightTop, PngChannels::Rgba},
    {PROGRAM_PIC_HANDLE_RIGHT_BOTTOM, L"handle_right_bottom.png", DrawHandleRightBottom, PngChannels::Rgba},
    {PROGRAM_PIC_HANDLE_LEFT_BOTTOM, L"handle_left_bottom.png", DrawHandleLeftBottom, PngChannels::Rgba},
    {PROGRAM_PIC_HANDLE_RING, L"handle_ring.png", DrawHandleRing, PngChannels::Rgba},
};

// One mesh to write: build makes it once per run, and name is handed to WriteXText along with it.
struct MeshAsset {
  int id;
  const char* name;
  Mesh (*build)();
};

// The id alone names the file, as meshes/mesh_<id>.x under the output root.
const MeshAsset kMeshes[] = {
    {LORVASK_MESH_BUTTERFLY_BODY, "ButterflyBody", BuildButterflyBody},
    {LORVASK_MESH_BUTTERFLY_WING, "ButterflyWing", BuildButterflyWing},
    {LORVASK_MESH_CLOCK, "Clock", BuildClock},
    {LORVASK_MESH_LEAF, "Leaf", BuildLeaf},
};

// One sound: synthesise returns samples in -1..1, which EncodeWav turns into the stock mono 16-bit
// format at kSampleRate.
struct SoundAsset {
  int id;
  std::vector<float> (*synthesise)();
};

// The example tune is not here: wmain writes it under music/ with a fixed name rather than a
// numbered one.
const SoundAsset kSounds[] = {
    {LORVASK_SOUND_WAV_CHIME, SynthesiseChime},
    {LORVASK_SOUND_WAV_RAIN, SynthesiseRain},
    {LORVASK_SOUND_WAV_CHIRP, SynthesiseChirp},
};

// Written beside and renamed into place, so that a failed run leaves no
// half-written file that looks finished.
void WriteFile(const fs::path& path, const void* data, std::size_t size) {
  // Folders are made on demand, so callers may name paths in folders that do not exist yet; a
  // failure here throws a std::exception that wmain reports.
  fs::create_directories(path.parent_path());
  fs::path partial = path;
  // For example, meshes/mesh_7.x is first written as meshes/mesh_7.x.partial.
  partial += L".partial";
  {
    // trunc makes a .partial left by an earlier failed run start empty rather than keep its old
    // tail.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open leaves the stream failed and the write does nothing, so this one test catches
    // both. The .partial then stays behind and the final name is not touched.
    if (!out) throw std::runtime_error("cannot write " + partial.string());
  }
  // The inner block has already closed the stream, so every byte is flushed before the file takes
  // its final name.
  fs::rename(partial, path);
}

void WriteFile(const fs::path& path, const Bytes& bytes) { WriteFile(path, bytes.data(), bytes.size()); }

// For example, Numbered(L"picture_", 12, L".png") gives picture_12.png.
std::wstring Numbered(const wchar_t* stem, int id, const wchar_t* extension) {
  return stem + std::to_wstring(id) + extension;
}

// Each picture is drawn and encoded once. Its PNG bytes go to picture_<id>.png and then, as the
// only frame, into picture_<id>.kqb, with an empty first argument to EncodeFrameSet.
void WritePictures(const fs::path& folder, std::span<const PictureAsset> pictures) {
  for (const PictureAsset& picture : pictures) {
    const Bytes png = EncodePng(picture.draw(), picture.channels);
    WriteFile(folder / Numbered(L"picture_", picture.id, L".png"), png);
    WriteFile(folder / Numbered(L"picture_", picture.id, L".kqb"), EncodeFrameSet({}, {Frame{picture.frameName, png}}));
  }
}

void WriteMeshes(const fs::path& root) {
  for (const MeshAsset& mesh : kMeshes) {
    // The text is written as its raw bytes, with no terminating zero.
    const std::string text = WriteXText(mesh.build(), mesh.name);
    WriteFile(root / L"meshes" / Numbered(L"mesh_", mesh.id, L".x"), text.data(), text.size());
  }
}

void WriteSounds(const fs::path& root) {
  for (const SoundAsset& sound : kSounds)
    WriteFile(root / L"sounds" / Numbered(L"sound_", sound.id, L".wav"), EncodeWav(sound.synthesise()));
}

}  // namespace

// The wide entry point gives the output folder as a wide path, so it may hold characters outside
// the narrow code page.
int wmain(int argc, wchar_t** argv) {
  // Exit codes: 2 for a wrong command line, 1 when any step throws, 0 once everything is written.
  if (argc != 2) {
    std::fputs("usage: lorvask_assets <output folder>\n", stderr);
    return 2;
  }
  // The first throw stops the run. Files finished before it stay in place, and the one being
  // written is left only under its .partial name.
  try {
    const fs::path root = argv[1];
    WritePictures(root / L"pictures", kPictures);
    WritePictures(root / L"program", kProgramPictures);
    WriteMeshes(root);
    WriteSounds(root);
    // The tune goes through the same WAV encoding as the stock sounds.
    WriteFile(root / L"music" / L"example_music.wav", EncodeWav(SynthesiseTune()));
    // The install arrow is written only as a PNG with alpha, without a frame set beside it.
    WriteFile(root / L"install" / L"arrow.png", EncodePng(DrawDirectionArrow(), PngChannels::Rgba));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lorvask_assets: %s\n", error.what());
    return 1;
  }
  return 0;
}
