// Textures made with D3DX from picture files (PNG, JPEG, BMP, DDS, ...) in
// memory or on disk, over the program-wide device. Every picture of a document
// is made alike: D3DX's default width and height, one level, default usage and
// format, the managed pool (a lost device keeps it), triangle filtering and no
// mip filter. Without a device, or when D3DX refuses, the entry is empty.
#pragma once

#include <windows.h>

#include <cstddef>
#include <span>

#include "DeviceResources.h"
#include "QN_String.h"

TextureEntry MakeTextureFromBytes(std::span<const std::byte> bytes);

// Only a file that the user chose in this run is read (MayReadNamedFile,
// UserChosenFiles.h): a path that a project names stands for nothing, as a
// missing file does.
TextureEntry MakeTextureFromFile(const qn_string& path);

// The first frame of a "KQB" picture resource (PictureFrameSet.h).
TextureEntry MakePictureResourceTexture(std::span<const std::byte> resource);

// The picture under "KQB" id in the program's own file, unfiltered: with its
// full mip chain (default mip filter) when asked for, one level otherwise.
// E_FAIL when no texture was made.
HRESULT LoadKQBResourceTexture(int id, bool fullMipChain, TextureEntry& texture);
