// An object from the user's own picture or animated GIF: the editor wrapper T
// whose first realisation asks for the picture, imports it into the current
// document and only then realises as T does. Its clones are plain T objects
// (T's own clone), so runtime copies never ask again.
#pragma once

#include <windows.h>

#include <algorithm>

#include "core/DocPictures.h"
#include "core/ParamDialogs.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_ABObj.h"

// Imports path into the current document and gives object its picture, name
// and size; false when there is no current document.
template <class T>
bool ImportOwnPicture(T& object, const qn_string& path) {
  QN_DocResManager* manager = CurrentDocResManager();
  if (!manager) return false;
  const QN_ImageFileLink link = MakeImageLinkFromPath(path, *manager);
  object.image.AssignKey(link);
  object.name = link.GetFileName();
  if (const TextureList* textures = LoadPictureIntoDocument(link.Key(), *manager)) {
    const int side = std::max(textures->width, textures->height);
    if (side > 0) object.size.SetValue(static_cast<unsigned int>(side), nullptr);
  }
  return true;
}

template <class T>
class QN_GIFImport final : public T {
 public:
  QN_ABObj* CreateRuntimeObject() override {
    if (!imported_) {
      const qn_string path = PickFileToOpen(kPictureAndGifFiles);
      if (path.empty()) return nullptr;
      const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
      imported_ = ImportOwnPicture(static_cast<T&>(*this), path);
      SetCursor(previous ? previous : LoadCursorW(nullptr, IDC_ARROW));
      if (!imported_) return nullptr;
    }
    return T::CreateRuntimeObject();
  }

 private:
  bool imported_ = false;
};
