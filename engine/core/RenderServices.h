// What the document resource manager needs of the rendering layer, which it
// cannot link: the mask edit targets (RenderTargetPair, one 512 x 512 pair per
// mask) and saving a texture as a DirectDraw Surface file in memory. The
// rendering layer installs its functions here (ConnectRenderLayerToCore in
// render/CoreConnection.h) before the first device is made.
//
// Without them a mask has no edit target, and a mask is saved with the picture
// it was loaded with; nothing else changes.
#pragma once

#include <d3d9.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class RenderTargetPair;

// Deletes a pair through the layer that made it; the function travels with the
// pointer, so a pair is always deleted by the code that knows its type.
struct EditTargetDeleter {
  void (*destroy)(RenderTargetPair*) = nullptr;
  void operator()(RenderTargetPair* target) const {
    if (target && destroy) destroy(target);
  }
};
using EditTargetPtr = std::unique_ptr<RenderTargetPair, EditTargetDeleter>;

struct RenderServices {
  // A new pair of side x side targets whose current target holds the picture's
  // top level (left as made without a picture); null when none could be made.
  EditTargetPtr (*makeEditTarget)(IDirect3DTexture9* picture, std::uint32_t side) = nullptr;
  // The device is lost: the pair releases its surfaces (it keeps its size).
  void (*releaseEditTarget)(RenderTargetPair& target) = nullptr;
  // The device is back: the pair's targets are made again from the picture.
  void (*remakeEditTarget)(RenderTargetPair& target, IDirect3DTexture9* picture, std::uint32_t side) = nullptr;
  // The texture as a DirectDraw Surface file in memory; empty on failure.
  std::vector<std::byte> (*saveTextureAsDds)(IDirect3DTexture9* texture) = nullptr;
};

void InstallRenderServices(const RenderServices& services);
const RenderServices& InstalledRenderServices();
