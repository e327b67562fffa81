// The templates of the flowing and placed sprite objects: rain and a flow of
// images in the moving catalogue, a flower, grass and a sparking discharge in
// the stationary ones. They show the library's stock picture until the user
// picks one of their own.
#pragma once

#include <memory>

#include "objects/QN_ABObj.h"

std::unique_ptr<QN_ABObj_Constructor> MakeFallingRainTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeFlowOfImagesTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeFlowerTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeGrassTemplate();
std::unique_ptr<QN_ABObj_Constructor> MakeSparkingDischargeTemplate();
