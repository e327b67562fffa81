// The templates of the animation-brush catalogue: one full-screen effect each,
// with the settings its entry suggests and no mask (the user paints it after
// adding the brush).
#pragma once

#include <memory>

#include "objects/QN_ABObj.h"

std::unique_ptr<QN_ABObj_Constructor> MakeWavesTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeRadialWaveTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeWaterTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeMoveTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeExpandTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeBlinkingLightTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeBackgroundCopyTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakePatternBrushTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeOwnPatternBrushTemplate();
