// The pages of the fire effect: flame shape, speed, brightness, density,
// stretch and colours (234), and the corners of its drawing quad (235). They
// come after the mask brush page.
#pragma once

#include "PageBuilders.h"

class QN_FireFX;

// Returns the geometry page, which the preview's corner handles depend on.
ObjPropSheet* CreateFirePages(PropertyPagePanel& panel, QN_FireFX& fire);
