// The pages of the scene objects beyond the shared ones: orientation of the
// placed pictures, the ray angle, the motion of rain and flows, the clock.
#pragma once

#include "PageBuilders.h"

class QN_ClockConstructor;
class QN_FlowConstructor;
class QN_GodRayConstructor;
class QN_StatObjConstructor;

// Page 210: rotation (edit, arrow) and the two mirror boxes.
ObjPropSheet* CreateOrientationPage(PropertyPagePanel& panel, QN_StatObjConstructor& object);
// Page 207: the angle of the rays.
ObjPropSheet* CreateRayAnglePage(PropertyPagePanel& panel, QN_GodRayConstructor& object);
// Page 209. Rain binds the direction, the spread and change-rate sliders and
// the image turning; a flow also binds the edits of both rows and the mirror
// boxes.
enum class MotionControls { kRain, kFlow };
ObjPropSheet* CreateMotionPage(PropertyPagePanel& panel, QN_FlowConstructor& object, MotionControls controls);
// Page 203: the clock's size and dial picture.
ObjPropSheet* CreateClockPage(PropertyPagePanel& panel, QN_ClockConstructor& clock);
