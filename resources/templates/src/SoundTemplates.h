// The templates of the sound library: a WAV sound object each, linking one of
// the stock sounds that Lorvask_sound.dll carries beside its templates, with
// the settings its catalogue entry suggests (rain loops, a chime or a bird
// comes back now and then).
#pragma once

#include <memory>

#include "objects/QN_ABObj.h"

std::unique_ptr<QN_ABObj_Constructor> MakeChimeTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeRainTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeChirpTemplate();
