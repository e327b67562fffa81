// Projects made by the tests with the engine's own writer: one slide whose
// plain light shows a one-colour picture carried in the project, and the
// places in those bytes that the damage tests change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "TestSupport.h"

// The picture is 32 x 24 pixels (4:3); the project has no music.
Bytes SolidPictureProject(std::uint32_t rgb, const std::wstring& magic = L"KVE v 4.0.0");
// The same with one music entry: music carried in the project, recorded as
// the file musicPath, which need not exist.
Bytes SolidPictureProjectWithMusic(std::uint32_t rgb, const std::wstring& musicPath, const Bytes& music);

// One music entry of a project: the path it is recorded as and its bytes.
struct CarriedMusic {
  std::wstring recordedPath;
  Bytes bytes;
};
// The same with a play list of several entries, in this order.
Bytes SolidPictureProjectWithMusic(std::uint32_t rgb, std::span<const CarriedMusic> music);

// One slide whose picture record names the file picturePath and holds no
// bytes, as only a crafted project has it.
Bytes PictureFileProject(const std::wstring& picturePath);

// Where the scene root's record (its tag string) begins: right after the magic.
std::size_t RootRecordOffset();
// Where the root's slide count begins: after its tag and version.
std::size_t SlideCountOffset();
