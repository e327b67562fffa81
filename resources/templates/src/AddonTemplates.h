// The templates of the sample add-on libraries: particle kinds of the stock
// library in looks of their own, each showing the picture that its add-on
// carries.
#pragma once

#include <memory>

#include "objects/QN_ABObj.h"

std::unique_ptr<QN_ABObj_Constructor> MakeGoldfishTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeNightGhostsTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeMorningRaysTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeSwallowsTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeFirefliesTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeMistTemplate();
