// The templates of the particle kinds: each shows its stock picture from
// Lorvask.dll in a part of the picture where such things are seen, with the
// count, size and look its catalogue entry suggests.
#pragma once

#include <memory>

#include "objects/QN_ABObj.h"

std::unique_ptr<QN_ABObj_Constructor> MakeBirdsTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeFishTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeGhostsTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeSparklesTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeFogTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeLightningTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeLightRaysTemplate();
