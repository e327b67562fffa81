// The template of the fire effect in the brushes catalogue.
#pragma once

#include <memory>

#include "objects/QN_ABObj.h"

std::unique_ptr<QN_ABObj_Constructor> MakeFireTemplate();
