// What names from outside bytes (a project, a template) may open: the one place
// that decides which modules are mapped and which file paths are read.
//
// Modules. A stored module name is only ever mapped as data, never run: it is
// loaded with LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE, and
// only when it names a known resource library:
//   - Lorvask.dll, Lorvask_sound.dll, addon_001.dll and addon_002.dll, taken
//     from the program's own folder;
//   - an add-on library registered under HKCU\Software\Kelvarin\Addons (each
//     value holds a library path), taken from its registered path, which must
//     itself be a plain local file path.
// The name is a bare file name compared without regard to case; a name with any
// path part, or any other name, is not loaded at all (its users fall back to the
// bytes stored with them).
//
// Files. A path is read only when it is a plain local file path: a drive letter
// path ("C:\...") or a path relative to a current folder that is one, on a drive
// that is not a network drive, with no device, UNC, network, "\\?\" or "\\.\"
// form, no alternate data stream and no reserved device name (CON, NUL, COM1,
// ...) in any of its parts. A file that the user chose may also be read from
// the network (MayReadNamedFile, UserChosenFiles.h): a plain share file path
// is "\\server\share\..." with a file below the share, no "\\?\" or "\\.\"
// form, no pipe or mailslot share, no colon (stream or device) and no reserved
// device name in any of its parts; a plain network drive file path is the
// same share reached through a mapped drive letter ("Z:\..." on a drive the
// system reports as a network drive), held to the rules of a local one.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The program's own library of stock pictures, meshes, sounds' names and effects.
inline constexpr const wchar_t* kStockLibrary = L"Lorvask.dll";

bool IsPlainLocalFilePath(std::wstring_view path);
bool IsPlainShareFilePath(std::wstring_view path);
bool IsPlainNetworkDriveFilePath(std::wstring_view path);

// The full path of the resource library that a stored module name stands for, or
// none when the name is not one of the known libraries.
std::optional<std::wstring> ResolveResourceLibrary(std::wstring_view moduleName);

// The known library mapped as data (it stays mapped for the rest of the run), or
// null when the name is unknown or the library is missing. A failed load is not
// remembered, so a library installed later is found on the next request.
HMODULE LoadResourceLibrary(std::wstring_view moduleName);

// The add-on registrations: every value under HKCU\Software\Kelvarin\Addons in
// enumeration order, with the path it holds (empty when it holds no string).
struct AddonRegistration {
  std::wstring valueName;
  std::wstring path;
};
std::vector<AddonRegistration> RegisteredAddons();

// The add-on library registered with that path, mapped as data; null when it
// is not a registered plain local file, its file name stands for another
// library, or it is missing.
HMODULE LoadAddonLibrary(const std::wstring& registeredPath);

// The bytes of resource (type, id) of a mapped module (a library or the program
// itself); none when the resource does not exist or the id is not an integer id.
std::optional<std::span<const std::byte>> FindModuleResource(HMODULE module, int id, const wchar_t* type);

// The bytes of resource (type, id) in the named library; none when the library is
// unknown or missing, or the resource does not exist.
std::optional<std::span<const std::byte>> FindLibraryResource(std::wstring_view moduleName, int id,
                                                              const wchar_t* type);
