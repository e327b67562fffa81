/*
 * Reads the frame clock from the sample framework's global timer.
 */
#include "FrameSchedule.h"

#include "dxut/DXUT.h"

double FrameClock() { return DXUTGetGlobalTimer()->GetTime(); }
