// The pages of the explosion: size, speed, rotation, seed and direction
// (239), colours and noise (240), and its stages in milliseconds (241).
#pragma once

#include "PageBuilders.h"

class EnableDisableCtrl;
class QN_ExplosionConstructor;

// seedControls lets the seed be typed only while the seeded sequence replays.
void CreateExplosionPages(PropertyPagePanel& panel, QN_ExplosionConstructor& explosion,
                          EnableDisableCtrl& seedControls);
