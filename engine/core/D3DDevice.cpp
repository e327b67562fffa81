/*
 * The device pointer stays null until a creator stores one.
 */
#include "D3DDevice.h"

IDirect3DDevice9* g_D3DDevice = nullptr;
