// The built resource libraries, read the way the programs read them: mapped
// as data from the program's own folder, resources found by type and id.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "core/ProgramPath.h"

class MappedLibrary {
 public:
  // Maps the library from the program's folder; Handle() is null when that fails.
  explicit MappedLibrary(const wchar_t* fileName);
  ~MappedLibrary();
  MappedLibrary(const MappedLibrary&) = delete;
  MappedLibrary& operator=(const MappedLibrary&) = delete;

  HMODULE Handle() const { return module_; }
  // The bytes of resource (type, id), or none.
  std::optional<std::span<const std::byte>> Find(int id, const wchar_t* type) const;

 private:
  HMODULE module_;
};

// The two stock libraries and the two sample add-ons, mapped once for the
// whole test program.
const MappedLibrary& Lorvask();
const MappedLibrary& LorvaskSound();
const MappedLibrary& FirstAddon();
const MappedLibrary& SecondAddon();

inline constexpr const wchar_t* kKqb = L"KQB";
inline constexpr const wchar_t* kText = L"TEXT";
