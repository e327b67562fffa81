// The pages of the full-screen effects (waves, blinking light, water, move,
// expand, radial wave, background copy). Each comes after the mask brush
// page, under tab buttons 1077 and on.
#pragma once

#include "PageBuilders.h"

class QN_BackgroundCopy;
class QN_CentralBased;
class QN_ExpandFX;
class QN_LightFX;
class QN_MoveFX;
class QN_RadialWaveFX;
class QN_WaterFX;
class QN_WavesFX;

void CreateWavesPages(PropertyPagePanel& panel, QN_WavesFX& waves);
void CreateBlinkingLightPages(PropertyPagePanel& panel, QN_LightFX& light);
void CreateWaterPages(PropertyPagePanel& panel, QN_WaterFX& water);
void CreateMovePages(PropertyPagePanel& panel, QN_MoveFX& move);
// Each returns the centre page (249), which the preview's centre handle
// depends on.
ObjPropSheet* CreateExpandPages(PropertyPagePanel& panel, QN_ExpandFX& expand);
ObjPropSheet* CreateRadialWavePages(PropertyPagePanel& panel, QN_RadialWaveFX& wave);
// Page 216, which the preview's region drag depends on.
ObjPropSheet* CreateBackgroundCopyPage(PropertyPagePanel& panel, QN_BackgroundCopy& copy);
