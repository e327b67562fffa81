#include "CatalogTemplates.h"

#include "core/QN_IOF_BufferStream.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "core/ResourceBuffer.h"
#include "core/ResourceLibrary.h"

namespace {

// REG_SZ data of an add-on value, terminator included.
constexpr DWORD kMaxAddonPathBytes = 520;
constexpr DWORD kMaxValueName = 16383;

std::unique_ptr<QN_ABObj_Constructor> ReadTemplate(std::span<const std::byte> bytes) {
  ResourceBuffer buffer(bytes);
  QN_IOF_R<ResourceBuffer> stream(&buffer);
  try {
    return std::unique_ptr<QN_ABObj_Constructor>(ReadSceneObject(stream));
  } catch (const QN_StreamError&) {
    return nullptr;  // a damaged template adds nothing
  }
}

std::wstring AddonPath(HKEY key, const wchar_t* valueName) {
  wchar_t path[kMaxAddonPathBytes / sizeof(wchar_t) + 1] = {};
  DWORD bytes = kMaxAddonPathBytes;
  if (RegGetValueW(key, nullptr, valueName, RRF_RT_REG_SZ, nullptr, path, &bytes) != ERROR_SUCCESS) return {};
  return path;
}

std::wstring_view FileNameOf(std::wstring_view path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::unique_ptr<QN_ABObj_Constructor> LoadTemplateObject(std::initializer_list<std::wstring_view> libraries,
                                                         int id) {
  for (std::wstring_view library : libraries)
    if (const auto bytes = FindLibraryResource(library, id, L"KQB")) return ReadTemplate(*bytes);
  return nullptr;
}

std::unique_ptr<QN_ABObj_Constructor> LoadSoundTemplate(int id) { return LoadTemplateObject({kSoundLibrary}, id); }

std::vector<AddonLibrary> RegisteredAddonLibraries() {
  std::vector<AddonLibrary> addons;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kAddonsKeyPath, 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return addons;
  std::wstring name(kMaxValueName + 1, L'\0');
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    const LONG result = RegEnumValueW(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS) continue;
    const std::wstring valueName(name.data(), length);
    addons.push_back({valueName, AddonPath(key, valueName.c_str())});
  }
  RegCloseKey(key);
  return addons;
}

HMODULE MapAddonLibrary(const AddonLibrary& addon) {
  // The resource-library rules find a registered add-on by its file name and
  // check its registered path; nothing here maps a path of its own.
  // An add-on that shares its file name with a stock library is not that
  // library: only a name that resolves to the add-on's own path is mapped.
  if (addon.path.empty()) return nullptr;
  const std::wstring_view name = FileNameOf(addon.path);
  const auto resolved = ResolveResourceLibrary(name);
  if (!resolved || CompareStringOrdinal(resolved->c_str(), -1, addon.path.c_str(), -1, TRUE) != CSTR_EQUAL)
    return nullptr;
  return LoadResourceLibrary(name);
}
