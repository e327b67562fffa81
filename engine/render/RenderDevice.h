// The rendering layer draws through the program-wide device kept by the core.
#pragma once

#include "core/D3DDevice.h"
