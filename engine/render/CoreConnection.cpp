/*
 * Supplies the object-model layer with render-side services through function pointers: making,
 * releasing and remaking mask edit targets as RenderTargetPairs, and saving textures. It also
 * installs an own-texture source that asks the current document's resource cache on every call.
 * SummaryOf copies a texture list's first texture, size and aspect.
 */
#include "CoreConnection.h"

#include "OwnTextures.h"
#include "RenderTargetPair.h"
#include "TextureUtils.h"
#include "core/RenderServices.h"
#include "core/ResourceCache.h"

namespace {

void DestroyEditTarget(RenderTargetPair* target) { delete target; }

EditTargetPtr MakeEditTarget(IDirect3DTexture9* picture, std::uint32_t side) {
  // The deleter calls DestroyEditTarget, so the pair is deleted by this file's code.
  EditTargetPtr target(new RenderTargetPair, EditTargetDeleter{&DestroyEditTarget});
  // Null only when creation failed and the pair holds no current texture.
  if (!target->CreateFromTexture(picture, side, side) && !target->Current()) return nullptr;
  return target;
}

void ReleaseEditTarget(RenderTargetPair& target) { target.Invalidate(); }

void RemakeEditTarget(RenderTargetPair& target, IDirect3DTexture9* picture, std::uint32_t side) {
  target.CreateFromTexture(picture, side, side);
}

// The program's own pictures come from whichever document is current.
class CurrentCacheOwnTextures final : public OwnTextureSource {
 public:
  IDirect3DTexture9* GetOwnTexture(int id) override {
    ResourceCache* cache = CurrentResourceCache();
    // Null when no document is current.
    return cache ? cache->GetOwnTexture(id) : nullptr;
  }
};

}  // namespace

void ConnectRenderLayerToCore() {
  // Static, so the pointer passed to SetOwnTextureSource stays valid for the program's life.
  static CurrentCacheOwnTextures ownTextures;
  InstallRenderServices(RenderServices{&MakeEditTarget, &ReleaseEditTarget, &RemakeEditTarget,
                                       &SaveTextureToMemoryImage});
  SetOwnTextureSource(&ownTextures);
}

TextureListSummary SummaryOf(const TextureList& list) {
  return TextureListSummary{list.First(), static_cast<std::uint32_t>(list.width),
                            static_cast<std::uint32_t>(list.height), list.aspect};
}
