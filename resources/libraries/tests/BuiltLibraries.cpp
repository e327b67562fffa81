/*
 * Maps the built resource libraries as data and hands out their resources as byte spans. Each
 * accessor keeps one function-local static library, built on its first call and freed when the
 * program exits. Find looks a resource up by type and id, then loads and locks it; the span stays
 * valid only while that library is mapped.
 */
#include "BuiltLibraries.h"

MappedLibrary::MappedLibrary(const wchar_t* fileName)
    : module_(LoadLibraryExW((ProgramFolder() + fileName).c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}

MappedLibrary::~MappedLibrary() {
  if (module_) FreeLibrary(module_);
}

std::optional<std::span<const std::byte>> MappedLibrary::Find(int id, const wchar_t* type) const {
  // A library that failed to map, or any failed lookup, load or lock below, yields no value rather
  // than an error.
  if (!module_) return std::nullopt;
  const HRSRC resource = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
  if (!resource) return std::nullopt;
  const HGLOBAL loaded = LoadResource(module_, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return std::nullopt;
  return std::span(static_cast<const std::byte*>(bytes), SizeofResource(module_, resource));
}

const MappedLibrary& Lorvask() {
  static const MappedLibrary library(L"Lorvask.dll");
  return library;
}

const MappedLibrary& LorvaskSound() {
  static const MappedLibrary library(L"Lorvask_sound.dll");
  return library;
}

const MappedLibrary& FirstAddon() {
  static const MappedLibrary library(L"addon_001.dll");
  return library;
}

const MappedLibrary& SecondAddon() {
  static const MappedLibrary library(L"addon_002.dll");
  return library;
}
