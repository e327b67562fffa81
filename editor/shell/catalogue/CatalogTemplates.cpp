/*
 * Reads object templates from "KQB" resources through ReadSceneObject. A record that throws a
 * stream error comes back as null. LoadTemplateObject stops at the first library holding the id,
 * even when that library's record fails to read. RegisteredAddonLibraries makes sure the add-ons
 * key exists, then returns RegisteredAddons.
 */
#include "CatalogTemplates.h"

#include "core/QN_IOF_BufferStream.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "core/ResourceBuffer.h"
#include "core/ResourceLibrary.h"

namespace {

std::unique_ptr<QN_ABObj_Constructor> ReadTemplate(std::span<const std::byte> bytes) {
  ResourceBuffer buffer(bytes);
  QN_IOF_R<ResourceBuffer> stream(&buffer);
  try {
    // ReadSceneObject hands back a raw pointer, whose ownership is taken here.
    return std::unique_ptr<QN_ABObj_Constructor>(ReadSceneObject(stream));
  } catch (const QN_StreamError&) {
    return nullptr;  // a damaged template adds nothing
  }
}

}  // namespace

std::unique_ptr<QN_ABObj_Constructor> LoadTemplateObject(std::initializer_list<std::wstring_view> libraries,
                                                         int id) {
  for (std::wstring_view library : libraries)
    if (const auto bytes = FindLibraryResource(library, id, L"KQB")) return ReadTemplate(*bytes);
  return nullptr;
}

std::unique_ptr<QN_ABObj_Constructor> LoadSoundTemplate(int id) { return LoadTemplateObject({kSoundLibrary}, id); }

std::vector<AddonRegistration> RegisteredAddonLibraries() {
  HKEY key = nullptr;
  // The key is opened only so that it exists; the handle is closed at once.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kAddonsKeyPath, 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr) ==
      ERROR_SUCCESS)
    RegCloseKey(key);
  return RegisteredAddons();
}
