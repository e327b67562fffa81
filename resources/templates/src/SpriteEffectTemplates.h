// The templates of the stationary catalogue's effect-drawn objects: the
// explosion, the electric discharge and the text, each linking the library
// effect and pictures that its slot names.
#pragma once

#include <memory>

#include "objects/QN_ABObj.h"

std::unique_ptr<QN_ABObj_Constructor> MakeExplosionTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeDischargeTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeTextTemplate();
