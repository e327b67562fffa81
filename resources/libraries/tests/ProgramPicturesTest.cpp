// The pictures that the editor and both players carry in their own resources:
// each built program holds the wave heights and the five edit handles as
// "KQB" frame sets of one PNG, at the sizes the lake and the handles expect,
// and a program that carries them (this test) gets their textures through the
// device-resource cache.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "ProgramPictureIds.h"
#include "TestDevice.h"
#include "core/PictureFrameSet.h"
#include "core/ProgramPath.h"
#include "core/QN_DocResManager.h"
#include "core/ResourceCache.h"
#include "core/ResourceLibrary.h"

namespace {

struct ProgramPicture {
  int id;
  std::uint32_t side;  // the PNG is a square of this side
};

const ProgramPicture kProgramPictures[] = {
    {PROGRAM_PIC_WAVE_HEIGHTS, 256},      {PROGRAM_PIC_HANDLE_LEFT_TOP, 64},  {PROGRAM_PIC_HANDLE_RIGHT_TOP, 64},
    {PROGRAM_PIC_HANDLE_RIGHT_BOTTOM, 64}, {PROGRAM_PIC_HANDLE_LEFT_BOTTOM, 64}, {PROGRAM_PIC_HANDLE_RING, 64},
};

std::uint32_t BigEndian(const std::byte* p) {
  return (std::to_integer<std::uint32_t>(p[0]) << 24) | (std::to_integer<std::uint32_t>(p[1]) << 16) |
         (std::to_integer<std::uint32_t>(p[2]) << 8) | std::to_integer<std::uint32_t>(p[3]);
}

// The size in a PNG's header, or 0 x 0 when the bytes are no PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(std::span<const std::byte> png) {
  if (png.size() < 24 || std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return {0, 0};
  return {BigEndian(png.data() + 16), BigEndian(png.data() + 20)};
}

struct FreeLibraryDeleter {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using MappedProgram = std::unique_ptr<std::remove_pointer_t<HMODULE>, FreeLibraryDeleter>;

class ProgramResources : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(ProgramResources, CarryTheWaveHeightsAndEditHandles) {
  const std::wstring path = ProgramFolder() + GetParam();
  const MappedProgram program(
      LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  ASSERT_NE(program, nullptr) << "the built program lies beside the test";
  for (const ProgramPicture& picture : kProgramPictures) {
    SCOPED_TRACE(picture.id);
    const auto bytes = FindModuleResource(program.get(), picture.id, L"KQB");
    ASSERT_TRUE(bytes.has_value());
    const auto frames = ReadPictureFrameSet(*bytes);
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->frames.size(), 1u);
    EXPECT_TRUE(frames->frameTimes.empty()) << "a still picture";
    EXPECT_EQ(PngSize(frames->frames.front().blob.Bytes()), std::make_pair(picture.side, picture.side));
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramResources, ::testing::Values(L"Orvendel.exe", L"Brontalu.exe", L"zuvex.exe"),
                         [](const auto& info) {
                           std::string name;
                           for (const wchar_t* c = info.param; *c && *c != L'.'; ++c) name += static_cast<char>(*c);
                           return name;
                         });

TEST(OwnPictures, ComeFromTheDeviceResourceCache) {
  TestDevice device(64, 64);
  ASSERT_TRUE(device.Ok()) << "no Direct3D 9 HAL device";
  ResourceCache cache;
  for (const ProgramPicture& picture : kProgramPictures) {
    SCOPED_TRACE(picture.id);
    IDirect3DTexture9* texture = cache.GetOwnTexture(picture.id);
    ASSERT_NE(texture, nullptr);
    D3DSURFACE_DESC level{};
    ASSERT_EQ(texture->GetLevelDesc(0, &level), D3D_OK);
    EXPECT_EQ(level.Width, picture.side);
    EXPECT_EQ(level.Height, picture.side);
  }
}

}  // namespace
