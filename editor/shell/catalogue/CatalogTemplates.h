// Object templates of the resource libraries and the registered add-on
// libraries. A template is one object record in a "KQB" resource; reading it
// through the scene registry makes the editor wrapper registered for the
// record's class. Libraries are only ever mapped as data (ResourceLibrary.h).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ResourceLibrary.h"
#include "objects/QN_ABObj.h"

inline constexpr std::wstring_view kObjectLibrary = L"Lorvask.dll";
inline constexpr std::wstring_view kSoundLibrary = L"Lorvask_sound.dll";
inline constexpr std::wstring_view kFirstAddonLibrary = L"addon_001.dll";
inline constexpr std::wstring_view kSecondAddonLibrary = L"addon_002.dll";

// Read from the first library (in the order given) that holds template id;
// null when none holds it or its record does not read.
std::unique_ptr<QN_ABObj_Constructor> LoadTemplateObject(std::initializer_list<std::wstring_view> libraries,
                                                         int id);
// A sound template of the sound library.
std::unique_ptr<QN_ABObj_Constructor> LoadSoundTemplate(int id);

// HKCU\Software\Kelvarin\Addons: each value names an add-on library by path.
inline constexpr wchar_t kAddonsKeyPath[] = L"Software\\Kelvarin\\Addons";

// Every registered add-on in enumeration order (ResourceLibrary.h); the key is
// created when it is missing.
std::vector<AddonRegistration> RegisteredAddonLibraries();
