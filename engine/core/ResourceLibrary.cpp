/*
 * Decides which module names and paths may be mapped. A bare name that matches one of the four
 * fixed libraries resolves to the program folder. Any other name resolves to a registration under
 * the current user's key whose path is absolute and ends in that name. Resolved paths are mapped
 * as data and kept in a process-wide map; a failed load is not stored, so it is tried again.
 * Resource lookups go through these mappings and return spans over the mapped bytes.
 */
#include "ResourceLibrary.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "ProgramPath.h"

namespace {

// A match is found without regard to case, and the spelling in this list is what gets joined to
// the program folder.
constexpr std::array<std::wstring_view, 4> kKnownLibraries = {L"Lorvask.dll", L"Lorvask_sound.dll", L"addon_001.dll",
                                                              L"addon_002.dll"};
constexpr const wchar_t* kAddonsKey = L"Software\\Kelvarin\\Addons";
// Registry value names are at most this long.
constexpr DWORD kMaxValueName = 16383;

// Ordinal comparison ignoring case, so no locale rules apply; the length check is a quick
// rejection.
bool SameNameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

// Rejects any slash, backslash or colon, and the two dot names, so "sub\x.dll", "C:x.dll" and ".."
// never resolve.
bool IsBareFileName(std::wstring_view name) {
  return !name.empty() && name.find_first_of(L"\\/:") == std::wstring_view::npos && name != L"." && name != L"..";
}

// Everything after the last slash of either kind; a path with no slash is its own file name.
std::wstring_view FileNameOf(std::wstring_view path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

// The first call asks for the size in bytes, and the second fills a buffer one character larger.
// Trimming at the first null drops the terminator and any slack. A failure of either call,
// including a value that is not a string, gives none.
std::optional<std::wstring> ReadPathValue(HKEY key, const wchar_t* valueName) {
  DWORD bytes = 0;
  if (RegGetValueW(key, nullptr, valueName, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS) return {};
  std::wstring path(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(path.size() * sizeof(wchar_t));
  if (RegGetValueW(key, nullptr, valueName, RRF_RT_REG_SZ, nullptr, path.data(), &bytes) != ERROR_SUCCESS) return {};
  path.resize(path.find(L'\0'));
  return path;
}

// Takes the first registration in enumeration order whose path has at least three characters with
// a colon second, whose file name equals the module name, and which passes the local path rules.
// For example, "D:\x\addon_009.dll" answers "ADDON_009.DLL".
std::optional<std::wstring> RegisteredAddon(std::wstring_view moduleName) {
  for (AddonRegistration& addon : RegisteredAddons()) {
    std::wstring& path = addon.path;
    const bool absolute = path.size() >= 3 && path[1] == L':';
    if (absolute && SameNameIgnoringCase(FileNameOf(path), moduleName) && IsPlainLocalFilePath(path)) return path;
  }
  return std::nullopt;
}

// Maps each path as data, never running its code. The static map keeps one handle per exact path
// string for the rest of the run.
HMODULE MapLibrary(const std::wstring& path) {
  static std::map<std::wstring, HMODULE> mapped;
  if (const auto found = mapped.find(path); found != mapped.end()) return found->second;
  const HMODULE module =
      LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module) mapped.emplace(path, module);
  return module;
}

}  // namespace

// Returns an empty list when the key cannot be opened. A value whose name cannot be read is
// skipped, and enumeration goes on with the next index.
std::vector<AddonRegistration> RegisteredAddons() {
  std::vector<AddonRegistration> addons;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kAddonsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return addons;
  std::wstring name(kMaxValueName + 1, L'\0');
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    const LONG result = RegEnumValueW(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS) continue;
    AddonRegistration addon{name.substr(0, length), {}};
    // A value that is not a string keeps an empty path, which RegisteredAddon then passes over.
    addon.path = ReadPathValue(key, addon.valueName.c_str()).value_or(std::wstring());
    addons.push_back(std::move(addon));
  }
  RegCloseKey(key);
  return addons;
}

HMODULE LoadAddonLibrary(const std::wstring& registeredPath) {
  // Through the name, so that the registration and path rules decide; a name
  // that stands for another library (a stock one) is not this add-on.
  const std::wstring_view name = FileNameOf(registeredPath);
  const auto resolved = ResolveResourceLibrary(name);
  // A registration whose file name is one of the four fixed names resolves to the program folder
  // instead, so the paths differ and it yields null.
  if (!resolved || !SameNameIgnoringCase(*resolved, registeredPath)) return nullptr;
  return LoadResourceLibrary(name);
}

// Fixed names win over registrations: the known list is checked first, and only an unmatched name
// reaches the registry.
std::optional<std::wstring> ResolveResourceLibrary(std::wstring_view moduleName) {
  if (!IsBareFileName(moduleName)) return std::nullopt;
  const auto known = std::ranges::find_if(
      kKnownLibraries, [&](std::wstring_view library) { return SameNameIgnoringCase(library, moduleName); });
  if (known != kKnownLibraries.end()) return ProgramFolder() + std::wstring(*known);
  return RegisteredAddon(moduleName);
}

// Null for a name that does not resolve or a mapping that fails.
HMODULE LoadResourceLibrary(std::wstring_view moduleName) {
  const auto path = ResolveResourceLibrary(moduleName);
  return path ? MapLibrary(*path) : nullptr;
}

// An id outside 1 to 65535 is refused, because MAKEINTRESOURCEW can carry only a 16-bit value. The
// span covers SizeofResource bytes of the locked resource and stays valid while the module stays
// mapped.
std::optional<std::span<const std::byte>> FindModuleResource(HMODULE module, int id, const wchar_t* type) {
  if (!module || id <= 0 || id > 0xFFFF) return std::nullopt;  // not an integer resource id
  const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (!resource) return std::nullopt;
  const HGLOBAL loaded = LoadResource(module, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return std::nullopt;
  return std::span(static_cast<const std::byte*>(bytes), SizeofResource(module, resource));
}

std::optional<std::span<const std::byte>> FindLibraryResource(std::wstring_view moduleName, int id,
                                                              const wchar_t* type) {
  // The id is checked before the library is loaded, so a bad id maps nothing.
  if (id <= 0 || id > 0xFFFF) return std::nullopt;
  return FindModuleResource(LoadResourceLibrary(moduleName), id, type);
}
