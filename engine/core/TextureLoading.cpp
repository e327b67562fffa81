/*
 * Builds D3DX textures from picture bytes, from user-chosen files or from "KQB" resources, and
 * records each texture's size and height-to-width ratio in a TextureEntry. Document pictures from
 * memory and from disk use the same kDocumentPicture settings. Resource pictures choose their own
 * Filtering and share FromMemory. A missing device, refused data or a failed D3DX call gives an
 * empty entry, which the KQB loader reports as E_FAIL.
 */
#include "TextureLoading.h"

#include <d3dx9tex.h>

#include <climits>

#include "D3DDevice.h"
#include "PictureFrameSet.h"
#include "ResourceLibrary.h"
#include "UserChosenFiles.h"

namespace {

TextureEntry EntryOf(ComRef<IDirect3DTexture9> texture, const D3DXIMAGE_INFO& info) {
  TextureEntry entry;
  entry.texture = std::move(texture);
  entry.width = static_cast<int>(info.Width);
  entry.height = static_cast<int>(info.Height);
  // Aspect is height over width, so 800 by 600 gives 0.75; a zero width gives 1 instead of a
  // division by zero.
  entry.aspect = info.Width != 0 ? static_cast<float>(info.Height) / static_cast<float>(info.Width) : 1.0f;
  return entry;
}

struct Filtering {
  UINT mipLevels;
  DWORD filter;
  DWORD mipFilter;
};

constexpr Filtering kDocumentPicture{1, D3DX_FILTER_TRIANGLE, D3DX_FILTER_NONE};

TextureEntry FromMemory(std::span<const std::byte> bytes, const Filtering& filtering) {
  // D3DX takes the size as a UINT, so larger spans are refused rather than cut short by the cast.
  if (!g_D3DDevice || bytes.empty() || bytes.size() > UINT_MAX) return {};
  D3DXIMAGE_INFO info{};
  ComRef<IDirect3DTexture9> texture;
  if (FAILED(D3DXCreateTextureFromFileInMemoryEx(
          g_D3DDevice, bytes.data(), static_cast<UINT>(bytes.size()), D3DX_DEFAULT, D3DX_DEFAULT, filtering.mipLevels,
          0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, filtering.filter, filtering.mipFilter, 0, &info, nullptr,
          texture.Put()))) {
    return {};
  }
  return EntryOf(std::move(texture), info);
}

}  // namespace

TextureEntry MakeTextureFromBytes(std::span<const std::byte> bytes) { return FromMemory(bytes, kDocumentPicture); }

TextureEntry MakeTextureFromFile(const qn_string& path) {
  if (!g_D3DDevice || !MayReadNamedFile(path)) return {};
  D3DXIMAGE_INFO info{};
  ComRef<IDirect3DTexture9> texture;
  if (FAILED(D3DXCreateTextureFromFileExW(g_D3DDevice, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT,
                                          kDocumentPicture.mipLevels, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                          kDocumentPicture.filter, kDocumentPicture.mipFilter, 0, &info, nullptr,
                                          texture.Put()))) {
    return {};
  }
  return EntryOf(std::move(texture), info);
}

TextureEntry MakePictureResourceTexture(std::span<const std::byte> resource) {
  const auto frames = ReadPictureFrameSet(resource);
  if (!frames || frames->frames.empty()) return {};
  // Only the first frame becomes a texture; a set without frames gives an empty entry.
  return MakeTextureFromBytes(frames->frames.front().blob.Bytes());
}

HRESULT LoadKQBResourceTexture(int id, bool fullMipChain, TextureEntry& texture) {
  // Cleared first, so every E_FAIL return leaves the caller holding an empty entry.
  texture = {};
  const auto resource = FindModuleResource(GetModuleHandleW(nullptr), id, L"KQB");
  if (!resource) return E_FAIL;
  const auto frames = ReadPictureFrameSet(*resource);
  if (!frames || frames->frames.empty()) return E_FAIL;
  // D3DX counts 0 levels as the whole chain.
  const Filtering filtering = fullMipChain ? Filtering{0, D3DX_FILTER_NONE, D3DX_DEFAULT}
                                           : Filtering{1, D3DX_FILTER_NONE, D3DX_FILTER_NONE};
  // The resource bytes go through FromMemory with the filtering chosen above, in place of
  // kDocumentPicture.
  texture = FromMemory(frames->frames.front().blob.Bytes(), filtering);
  return texture ? S_OK : E_FAIL;
}
