/*
 * Routes picture loads and device-loss notices to one PictureSource. That is g_source when one is
 * registered, else a static DocumentPictures that asks the current document's resource manager.
 * Registration only stores the raw pointer, so the caller keeps ownership and must clear it before
 * that source is destroyed.
 */
#include "PictureSource.h"

#include "CoreConnection.h"
#include "core/DocPictures.h"
#include "core/QN_DocResManager.h"

namespace {

PictureSource* g_source = nullptr;

class DocumentPictures final : public PictureSource {
 public:
  TextureInfo PictureTexture(const ResourceKey& key) override {
    QN_DocResManager* manager = CurrentDocResManager();
    if (!manager || key.IsEmpty()) return {};
    const TextureList* list = LoadPictureIntoDocument(key, *manager);
    // A key that cannot be loaded into the document yields an empty TextureInfo as well.
    return list ? TextureInfo::FromTextureList(SummaryOf(*list)) : TextureInfo{};
  }
  void OnDeviceLost() override {
    if (QN_DocResManager* manager = CurrentDocResManager()) manager->OnDeviceLost();
  }
  void OnDeviceReset() override {
    if (QN_DocResManager* manager = CurrentDocResManager()) manager->OnDeviceReset();
  }
};

PictureSource& Source() {
  static DocumentPictures document;
  return g_source ? *g_source : document;
}

}  // namespace

void SetPictureSource(PictureSource* source) { g_source = source; }
PictureSource* CurrentPictureSource() { return g_source; }

TextureInfo LoadPictureTexture(const ResourceKey& key) { return Source().PictureTexture(key); }
void NotifyPicturesDeviceLost() { Source().OnDeviceLost(); }
void NotifyPicturesDeviceReset() { Source().OnDeviceReset(); }
