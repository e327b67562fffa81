// The editor's flame light: moving the fire band up or down places its quad
// again at once.
#pragma once

#include "EditorLight.h"
#include "render/QN_FlameLight.h"

class FireLightMedia2 : public EditorLight<FireLightMedia2, QN_FlameLight> {
 public:
  FireLightMedia2();
};
