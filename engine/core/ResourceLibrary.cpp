#include "ResourceLibrary.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <map>

namespace {

constexpr std::array<std::wstring_view, 2> kKnownLibraries = {L"Lorvask.dll", L"Lorvask_sound.dll"};

bool SameNameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// Libraries stay mapped while the program runs; a failed load is not remembered,
// so a library installed later is found on the next request.
HMODULE MapLibrary(const std::wstring& path) {
  static std::map<std::wstring, HMODULE> mapped;
  if (const auto found = mapped.find(path); found != mapped.end()) return found->second;
  const HMODULE module =
      LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module) mapped.emplace(path, module);
  return module;
}

}  // namespace

std::optional<std::wstring> ResolveResourceLibrary(std::wstring_view moduleName) {
  const auto known = std::ranges::find_if(
      kKnownLibraries, [&](std::wstring_view library) { return SameNameIgnoringCase(library, moduleName); });
  if (known == kKnownLibraries.end()) return std::nullopt;
  return ProgramFolder() + std::wstring(*known);
}

std::optional<std::span<const std::byte>> FindLibraryResource(std::wstring_view moduleName, int id,
                                                              const wchar_t* type) {
  if (id <= 0 || id > 0xFFFF) return std::nullopt;  // not an integer resource id
  const auto path = ResolveResourceLibrary(moduleName);
  if (!path) return std::nullopt;
  const HMODULE module = MapLibrary(*path);
  if (!module) return std::nullopt;
  const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (!resource) return std::nullopt;
  const HGLOBAL loaded = LoadResource(module, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return std::nullopt;
  return std::span(static_cast<const std::byte*>(bytes), SizeofResource(module, resource));
}
