// For tests only.
#pragma once

#include <windows.h>

using DXUTSleepFunction = void (*)(DWORD milliseconds);

// The render step's waits (100 ms paused or lost, 20 ms not active, 50 ms
// still lost) go through this function, so that a test can record them instead
// of waiting; nullptr sleeps again. It outlives DXUTShutdown.
void DXUTSetSleepFunctionForTesting(DXUTSleepFunction sleep);

// Marks the device lost as a Present that reported D3DERR_DEVICELOST would:
// a windowed device under Wine is never lost by itself.
void DXUTSimulateDeviceLostForTesting();
