// The templates of the 3D objects: butterflies and falling leaves (moving
// catalogues) and the clock (stationary catalogue).
#pragma once

#include <memory>

#include "objects/QN_ABObj.h"

std::unique_ptr<QN_ABObj_Constructor> MakeButterfliesTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeClockTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeFallingLeavesTemplate();
